#pragma once
// Lamp placement along drawn paths, in 32-bit floats: the first vertex of a
// contour is its first lamp, then one lamp every Spacing / 2.323 pixels of
// path length, measured along the polyline through the contour's vertices in
// order (a closed contour repeats its first vertex, so it is lit all round).
// Each contour of a shape is a path of its own: a lamp line never jumps from
// one outline of a glyph to the next.
//
// Vertices are in 1/65536 of the shape's box; a vertex maps to picture
// pixels at 100 % as the canvas draws it (its box corner, mirroring and turn),
// so the lamps lie on the shape's captured pixels.
#include <QTransform>
#include <cstdint>
#include <optional>
#include <vector>

#include "anidesign/FlowRecord.h"

class Canvas;

// How one shape's vertices map to picture pixels at 100 % zoom.
struct FlowShapeFrame {
    float X1 = 0.0f;   // the box's first corner in pixels
    float Y1 = 0.0f;
    float sx = 1.0f;   // pixels per vertex unit across and down the box
    float sy = 1.0f;
    float signX = 1.0f;  // -1 when the box runs right to left (X2 < X1)
    float signY = 1.0f;
    // For a turned shape: pixels of the unturned box from its first corner
    // to picture pixels.
    std::optional<QTransform> turn;

    FlowPoint Map(float u, float v) const;
};

class FlowPlacement {
public:
    // The spacing unit: a lamp every Spacing / kSpacingDivisor pixels.
    static constexpr double kSpacingDivisor = 2.323;

    // The lamps of one contour of n vertices (x, y in vertex units). No
    // vertex gives no lamp; one vertex gives that vertex; a spacing of 0 or
    // less gives the first vertex alone.
    static FlowPath PlaceContour(const int32_t* xs, const int32_t* ys, size_t n, const FlowShapeFrame& frame,
                                 int32_t spacing);

    // The frame of a shape of the canvas, at the canvas's present view: its
    // box and turn with the view's top-left corner as pixel (0, 0).
    static std::optional<FlowShapeFrame> FrameOf(const Canvas& canvas, int32_t id);

    // Appends one path per contour with vertices of the shape to paths.
    static void PlaceShape(Canvas& canvas, int32_t id, int32_t spacing, std::vector<FlowPath>& paths);
};
