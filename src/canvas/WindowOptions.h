#pragma once
// Window.Options: named settings of the view, kept and read back
// ("MeasurementUnits", "AllowErrorReporting", "ShowConnectors").
#include <QPointer>
#include <QString>
#include <QVariant>

class Canvas;

class WindowOptions {
public:
    WindowOptions() = default;
    explicit WindowOptions(Canvas* canvas);
    QVariant Item(const QString& name) const;
    void SetItem(const QString& name, const QVariant& value) const;

private:
    QPointer<Canvas> c_;
};
