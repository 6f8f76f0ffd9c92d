#pragma once
// Page.HorizontalGuides / Page.VerticalGuides: guide positions in the
// current units (y for horizontal guides, x for vertical ones).
#include <QPointer>

class Canvas;

class Guides {
public:
    Guides() = default;
    Guides(Canvas* canvas, bool horizontal);
    int Count() const;
    // Position of guide i (from 1); 0 out of range.
    double Item(int i) const;
    void Add(double position) const;
    bool Remove(int i) const;

private:
    QPointer<Canvas> c_;
    bool horizontal_ = true;
};
