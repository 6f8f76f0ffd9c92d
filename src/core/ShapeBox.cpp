/*
 * Copies a shape's box values, optionally rounded to the canvas resolution, and its outline
 * vertices into plain values. Every call returns nothing or false for a shape that is not valid.
 */
#include "core/ShapeBox.h"

#include "canvas/Shape.h"
#include "canvas/Vertex.h"
#include "canvas/Vertices.h"
#include "canvas/model/CanvasUnits.h"

std::optional<ShapeBox> ShapeBox::Of(const Shape& shape)
{
    if (!shape.IsValid())
        return std::nullopt;
    ShapeBox b;
    b.X1 = shape.X1();
    b.Y1 = shape.Y1();
    b.X2 = shape.X2();
    b.Y2 = shape.Y2();
    b.Width = shape.Width();
    b.Height = shape.Height();
    b.Rotation = shape.Rotation();
    return b;
}

std::optional<ShapeBox> ShapeBox::Resolved(const Shape& shape)
{
    std::optional<ShapeBox> b = Of(shape);
    if (b) {
        for (double* v : {&b->X1, &b->Y1, &b->X2, &b->Y2, &b->Width, &b->Height, &b->Rotation})
            *v = CanvasUnits::Resolve(*v);
    }
    return b;
}

bool ShapeBox::ReadVertices(const Shape& shape, DynArray<zlVerticesClass>& Vertices)
{
    if (!shape.IsValid())
        return false;
    const ::Vertices vs = shape.Vertices();
    const int n = vs.Count();
    DynArray<zlVerticesClass> out;
    // ReDim(0, n) gives n+1 slots. Vertex i is read from 1 and stored at slot i, so slot 0 keeps
    // its default value.
    out.ReDim(0, n);
    for (int i = 1; i <= n; ++i) {
        const Vertex v = vs.Item(i);
        out(i) = zlVerticesClass{v.X(), v.Y()};
    }
    // The vertices are built aside and moved in once, so the caller's array is replaced whole.
    Vertices = std::move(out);
    return true;
}
