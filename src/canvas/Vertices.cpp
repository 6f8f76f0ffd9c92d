#include "canvas/Canvas.h"

#include "canvas/model/ShapeGeometry.h"

Vertices::Vertices(Canvas* canvas, int32_t id) : c_(canvas), id_(id) {}

int Vertices::Count() const
{
    const ShapeData* d = c_ ? c_->Document().Find(id_) : nullptr;
    return d ? static_cast<int>(ShapeGeometry::VerticesOf(*d).points.size()) : 0;
}

Vertex Vertices::Item(int i) const
{
    if (i < 1 || i > Count())
        return {};
    return Vertex(c_.data(), id_, i - 1);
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
        auto o = std::make_shared<OutlinePoints>(*s.outline);
        o->closed = on;
        s.outline = std::move(o);
    });
}
