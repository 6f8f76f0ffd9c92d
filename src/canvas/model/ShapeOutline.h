#pragma once
// The outline of every shape type as a path in the shape's local frame
// [0, |W|] x [0, |H|] (millimetres), and the vertex list that converting a
// shape to curves gives. Painting, hit tests, conversion and the pixel
// capture all take their geometry from here, so they agree.
#include <QPainterPath>
#include <QSizeF>
#include <vector>

#include "canvas/model/OutlinePoints.h"
#include "canvas/model/ShapeData.h"

class ShapeOutline {
public:
    // The outline of a shape that is not a group, in its local frame.
    static QPainterPath LocalPath(const ShapeData& s);
    // True when the outline encloses an area (fill and inside tests apply).
    static bool IsClosed(const ShapeData& s);
    // The vertex list of the shape converted to straight segments: curves
    // are flattened, every closed contour ends with a repeat of its first
    // vertex. For a freeform shape with straight segments whose contours are
    // already closed so, the list comes back unchanged.
    static OutlinePoints Flatten(const ShapeData& s);

    // Glyph outlines of a text at its natural size, in millimetres, the top
    // left of the first line at (0, 0); size receives the box the text
    // takes (widest line by the line count).
    static QPainterPath TextPath(const TextStyle& text, QSizeF* size = nullptr);
    static QSizeF TextSize(const TextStyle& text);

    // After a text shape's text or font changed from `before`: the box keeps
    // its corner (X1, Y1) and its stretch over the text's natural size.
    static void FitTextBox(ShapeData& s, const TextStyle& before);

    // A freeform shape through page points (millimetres): its box is the
    // points' bounding box, its vertices their places in it.
    static ShapeData FreeformThrough(const std::vector<QPointF>& points, int32_t polygonKind, bool closed);

    // The path through the vertices of an outline scaled to a local frame.
    static QPainterPath PathOfPoints(const OutlinePoints& o, int32_t polygonKind, double w, double h);
};
