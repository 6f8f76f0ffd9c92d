#pragma once
// Shape.Line: the line of one or several shapes. Reads give the first
// shape's line; writes go to every shape (and every member of a group).
#include <QPointer>
#include <cstdint>
#include <vector>

class Canvas;

class LineFormat {
public:
    LineFormat() = default;
    LineFormat(Canvas* canvas, std::vector<int32_t> ids);
    int32_t Color() const;
    void SetColor(int32_t c) const;
    // In the current units; 0 draws the thinnest line.
    double Width() const;
    void SetWidth(double v) const;
    // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot.
    int32_t DashStyle() const;
    void SetDashStyle(int32_t d) const;
    // Arrow heads: 0 none, 1 open, 2 filled.
    int32_t BeginArrow() const;
    void SetBeginArrow(int32_t a) const;
    int32_t EndArrow() const;
    void SetEndArrow(int32_t a) const;

private:
    QPointer<Canvas> c_;
    std::vector<int32_t> ids_;
};
