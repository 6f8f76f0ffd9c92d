#pragma once
// Shape.Vertices: the vertices of a shape in 1/65536 of its box from
// (X1, Y1), in drawing order. A freeform shape (also every shape converted
// to curves) has its own; for other shapes the list is what converting would
// give, read-only. Closed contours of converted shapes end with a repeat of
// their first vertex.
#include <QPointer>
#include <cstdint>
#include <vector>

class Canvas;
class Vertex;

class Vertices {
public:
    Vertices() = default;
    Vertices(Canvas* canvas, int32_t id);
    int Count() const;
    Vertex Item(int i) const;  // from 1
    bool Closed() const;
    // Where each contour begins: the 1-based index of its first vertex, in
    // order (1 first; one entry for a single contour, none without
    // vertices). Text and compound shapes have several contours.
    std::vector<int> ContourStarts() const;
    void SetClosed(bool on) const;

private:
    QPointer<Canvas> c_;
    int32_t id_ = 0;
};
