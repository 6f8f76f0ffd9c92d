#pragma once
// The box of a drawn element as its corners, signed size and turn read once
// from the canvas, so that geometry done for many points of one element (the
// outline cutter walks every vertex against every edge) reads the canvas
// once per element rather than once per point.
#include <optional>

#include "foundation/DynArray.h"
#include "core/zlVerticesClass.h"

class Shape;

struct ShapeBox {
    double X1 = 0.0;
    double Y1 = 0.0;
    double X2 = 0.0;
    double Y2 = 0.0;
    double Width = 0.0;   // X2 - X1: negative for a box mirrored in x
    double Height = 0.0;  // Y2 - Y1
    double Rotation = 0.0;

    // The box of a shape in the canvas's current units; nothing for a
    // handle that names no shape.
    static std::optional<ShapeBox> Of(const Shape& shape);
    // The same, every value rounded to the canvas's resolution
    // (CanvasUnits::Resolve): free of the noise of the unit conversion, for
    // arithmetic whose exact halves must stay halves.
    static std::optional<ShapeBox> Resolved(const Shape& shape);
    // The shape's outline vertices (Vertex.X, Vertex.Y) into Vertices 0..n,
    // element 0 unused; false (Vertices untouched) for a handle that names
    // no shape.
    static bool ReadVertices(const Shape& shape, DynArray<zlVerticesClass>& Vertices);
};
