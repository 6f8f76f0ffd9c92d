#pragma once
// Shape.Text: the text of a text shape. A new value or font lays the text
// out again: the box keeps its corner (X1, Y1) and its stretch.
#include <QPointer>
#include <QString>
#include <cstdint>
#include <vector>

class Canvas;
class TextFont;

class TextFrame {
public:
    TextFrame() = default;
    TextFrame(Canvas* canvas, std::vector<int32_t> ids);
    QString Value() const;
    void SetValue(const QString& text) const;
    TextFont Font() const;
    // Asks the view to edit the text in place (EditInPlaceRequested).
    void EditInPlace() const;

private:
    QPointer<Canvas> c_;
    std::vector<int32_t> ids_;
};
