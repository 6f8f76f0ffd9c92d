#pragma once
// The vertices of a freeform shape, in 1/65536 of the shape's box measured
// from (X1, Y1): 0 .. 65536 across the box. A vertex list may hold several
// contours (the outlines of a glyph, a ring); `starts` gives the index of
// each contour's first vertex. A closed contour of a converted shape ends
// with a repeat of its first vertex.
#include <cstdint>
#include <vector>

struct OutlinePoint {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const OutlinePoint&) const = default;
};

struct OutlinePoints {
    std::vector<OutlinePoint> points;
    std::vector<int32_t> starts{0};  // first vertex of each contour, ascending, starts[0] == 0
    bool closed = false;
    bool windingFill = false;        // glyph outlines fill by the winding rule, others even-odd

    // Index one past the last vertex of contour c.
    size_t ContourEnd(size_t c) const
    {
        return c + 1 < starts.size() ? static_cast<size_t>(starts[c + 1]) : points.size();
    }
    bool operator==(const OutlinePoints&) const = default;
};
