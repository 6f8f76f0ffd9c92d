/*
 * Gives the vertex list of one shape by ID. Count, 1-based Item, Closed and ContourStarts all read
 * ShapeGeometry::VerticesOf, which serves freeform outlines and the lists of other shapes alike.
 * Only SetClosed writes, and only to a freeform shape's own outline.
 */
#include "canvas/Canvas.h"

#include "canvas/model/ShapeGeometry.h"

Vertices::Vertices(Canvas* canvas, int32_t id) : c_(canvas), id_(id) {}

int Vertices::Count() const
{
    const ShapeData* d = c_ ? c_->Document().Find(id_) : nullptr;
    return d ? static_cast<int>(ShapeGeometry::VerticesOf(*d).points.size()) : 0;
}

// Item(i) maps to the 0-based index i - 1; an i out of range gives an invalid Vertex.
Vertex Vertices::Item(int i) const
{
    if (i < 1 || i > Count())
        return {};
    return Vertex(c_.data(), id_, i - 1);
}

// Turns 0-based starts into 1-based ones, keeping only those that fall inside the list and rise
// strictly. For example, starts {0, 4, 4, 9} on 6 points give {1, 5}.
std::vector<int> Vertices::ContourStarts() const
{
    const ShapeData* d = c_ ? c_->Document().Find(id_) : nullptr;
    std::vector<int> starts;
    if (!d)
        return starts;
    const OutlinePoints& o = ShapeGeometry::VerticesOf(*d);
    const int n = static_cast<int>(o.points.size());
    for (int32_t at : o.starts) {
        // A contour without vertices (or a start past the end) is none.
        if (at >= 0 && at < n && (starts.empty() || at + 1 > starts.back()))
            starts.push_back(at + 1);
    }
    return starts;
}

bool Vertices::Closed() const
{
    const ShapeData* d = c_ ? c_->Document().Find(id_) : nullptr;
    return d && ShapeGeometry::VerticesOf(*d).closed;
}

void Vertices::SetClosed(bool on) const
{
    if (!c_)
        return;
    c_->Document().Update(id_, [on](ShapeData& s) {
        if (s.type != ShapeTypes::kFreeform || !s.outline)
            return;
        // Copies before changing so the shared outline is never modified in place.
        auto o = std::make_shared<OutlinePoints>(*s.outline);
        o->closed = on;
        s.outline = std::move(o);
    });
}
