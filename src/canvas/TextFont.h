#pragma once
// TextFrame.Font: name, size (points on the sign: 1 point = 35.28 mm of
// page), bold and italic.
#include <QPointer>
#include <QString>
#include <cstdint>
#include <vector>

class Canvas;
struct TextStyle;

class TextFont {
public:
    TextFont() = default;
    TextFont(Canvas* canvas, std::vector<int32_t> ids);
    QString Name() const;
    void SetName(const QString& name) const;
    double Size() const;
    void SetSize(double points) const;
    bool Bold() const;
    void SetBold(bool on) const;
    bool Italic() const;
    void SetItalic(bool on) const;

private:
    const TextStyle* First() const;
    QPointer<Canvas> c_;
    std::vector<int32_t> ids_;
};
