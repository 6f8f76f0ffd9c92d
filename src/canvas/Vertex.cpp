/*
 * One vertex addressed by canvas, shape ID and 0-based index. Every read checks validity again
 * against the shape's current list from ShapeGeometry::VerticesOf, so a handle whose index has
 * fallen off a shorter list reads 0 and ignores writes.
 */
#include "canvas/Canvas.h"

#include "canvas/model/ShapeGeometry.h"

Vertex::Vertex(Canvas* canvas, int32_t id, int index) : c_(canvas), id_(id), index_(index) {}

bool Vertex::IsValid() const
{
    const ShapeData* d = c_ ? c_->Document().Find(id_) : nullptr;
    return d && index_ >= 0 && static_cast<size_t>(index_) < ShapeGeometry::VerticesOf(*d).points.size();
}

int32_t Vertex::X() const
{
    if (!IsValid())
        return 0;
    return ShapeGeometry::VerticesOf(*c_->Document().Find(id_)).points[static_cast<size_t>(index_)].x;
}

int32_t Vertex::Y() const
{
    if (!IsValid())
        return 0;
    return ShapeGeometry::VerticesOf(*c_->Document().Find(id_)).points[static_cast<size_t>(index_)].y;
}

void Vertex::SetX(int32_t v) const { Set(true, v); }
void Vertex::SetY(int32_t v) const { Set(false, v); }

// Values beyond ±2^30 are ignored, and only a freeform shape with its own outline is written.
void Vertex::Set(bool isX, int32_t v) const
{
    if (!IsValid() || v < -(1 << 30) || v > (1 << 30))
        return;
    const ShapeData* d = c_->Document().Find(id_);
    if (d->type != ShapeTypes::kFreeform || !d->outline)
        return;
    const int index = index_;
    c_->Document().Update(id_, [&](ShapeData& s) {
        // Copies the shared outline and swaps the copy in, so anyone holding the old points still
        // sees them unchanged.
        auto o = std::make_shared<OutlinePoints>(*s.outline);
        OutlinePoint& p = o->points[static_cast<size_t>(index)];
        (isX ? p.x : p.y) = v;
        s.outline = std::move(o);
    });
}
