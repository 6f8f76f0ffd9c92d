#pragma once
// Page.Selection: the selected shapes in the order they were selected.
#include <QPointer>

class Canvas;
class ShapeRange;

class Selection {
public:
    Selection() = default;
    explicit Selection(Canvas* canvas);
    // The selected shapes (Count 0 when nothing is selected).
    ::ShapeRange ShapeRange() const;
    int Count() const;
    void Delete() const;
    void Clear() const;

private:
    QPointer<Canvas> c_;
};
