#pragma once
// Whether a page point lies inside the cutting outline: the outline's
// contours filled by the odd-even rule, as the canvas fills the outline
// while it is cut by. The contours are closed polygons (the last point
// joins the first). The edges are kept in horizontal bands, so a test looks
// only at the few edges that reach the point's height.
#include <QPoint>

#include <cstdint>
#include <vector>

class OutlineFill {
public:
    explicit OutlineFill(const std::vector<std::vector<QPoint>>& contours);

    // A ray to the right of (x, y) crosses an odd number of edges.
    bool Contains(int32_t x, int32_t y) const;

private:
    struct Edge {
        double x1, y1, x2, y2;
    };
    static constexpr int kBands = 64;
    int BandOf(double y) const;

    std::vector<Edge> edges_;
    std::vector<std::vector<int>> bands_;
    double minX_ = 0, minY_ = 0, maxX_ = -1, maxY_ = -1;
    double bandHeight_ = 1;
};
