#pragma once
// One point of an outline, as the sub-contour members of the canvas wrapper
// take it: the raw Vertex.X and Vertex.Y of a shape's outline.
#include <cstdint>

struct zlVerticesClass {
    int32_t X = 0;
    int32_t Y = 0;
    bool operator==(const zlVerticesClass&) const = default;
};
