/*
 * Answers point-in-outline queries by casting a ray to the right and counting the edges it
 * crosses. The constructor drops level edges and takes the bounding box. It then files each
 * remaining edge under every one of the kBands horizontal bands that its y range touches. Contains
 * scans only the band holding the point's y.
 */
#include "tools/OutlineFill.h"

#include <algorithm>
#include <cmath>

OutlineFill::OutlineFill(const std::vector<std::vector<QPoint>>& contours)
{
    bool any = false;
    for (const std::vector<QPoint>& c : contours) {
        const size_t n = c.size();
        if (n < 2)
            continue;
        for (size_t i = 0; i < n; ++i) {
            const QPoint& a = c[i];
            const QPoint& b = c[(i + 1) % n];
            if (a.y() == b.y())
                continue;  // a level edge never crosses the ray
            edges_.push_back({double(a.x()), double(a.y()), double(b.x()), double(b.y())});
        }
        for (const QPoint& p : c) {
            if (!any) {
                minX_ = maxX_ = p.x();
                minY_ = maxY_ = p.y();
                any = true;
            }
            minX_ = std::min<double>(minX_, p.x());
            maxX_ = std::max<double>(maxX_, p.x());
            minY_ = std::min<double>(minY_, p.y());
            maxY_ = std::max<double>(maxY_, p.y());
        }
    }
    bands_.assign(kBands, {});
    // The band height never drops below 1, which also covers an outline with no edges, whose box
    // stays 0 to -1. Example: y from 0 to 100 gives 100/64 = 1.5625 per band.
    bandHeight_ = std::max(1.0, (maxY_ - minY_) / kBands);
    for (int i = 0; i < static_cast<int>(edges_.size()); ++i) {
        const Edge& e = edges_[static_cast<size_t>(i)];
        const int b0 = BandOf(std::min(e.y1, e.y2));
        const int b1 = BandOf(std::max(e.y1, e.y2));
        for (int b = b0; b <= b1; ++b)
            bands_[static_cast<size_t>(b)].push_back(i);
    }
}

int OutlineFill::BandOf(double y) const
{
    const int b = static_cast<int>(std::floor((y - minY_) / bandHeight_));
    return std::clamp(b, 0, kBands - 1);
}

bool OutlineFill::Contains(int32_t x, int32_t y) const
{
    const double px = x, py = y;
    if (edges_.empty() || px < minX_ || px > maxX_ || py < minY_ || py > maxY_)
        return false;
    bool inside = false;
    for (int i : bands_[static_cast<size_t>(BandOf(py))]) {
        const Edge& e = edges_[static_cast<size_t>(i)];
        // Half-open in y, so a ray through a vertex counts it once.
        if ((e.y1 > py) == (e.y2 > py))
            continue;
        // xc is where the edge meets the ray's height. For the edge from (100,0) to (100,100) and
        // the point (50,50), xc = 100 lies to the right and flips inside.
        const double xc = e.x1 + (py - e.y1) * (e.x2 - e.x1) / (e.y2 - e.y1);
        if (px < xc)
            inside = !inside;
    }
    return inside;
}
