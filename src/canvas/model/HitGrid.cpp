/*
 * Indexes the visible shapes by grid cell for hit tests. Build takes each shape's reach (geometry
 * bounds widened by its line margin) and sizes a square grid from the shape count. It then files
 * each shape's index into every cell its reach covers, or into big_ when the reach covers too many
 * cells. Indices go in by ascending i, so every list stays sorted, which the topmost-first merge
 * in FindTopmost relies on.
 */
#include "canvas/model/HitGrid.h"

#include <algorithm>
#include <cmath>

#include "canvas/model/ShapeGeometry.h"

void HitGrid::Build(const std::vector<ShapePtr>& shapes)
{
    cells_.clear();
    big_.clear();
    std::vector<QRectF> reach(shapes.size());
    bool first = true;
    for (size_t i = 0; i < shapes.size(); ++i) {
        if (shapes[i]->hidden)
            continue;
        const ShapeGeometry& g = ShapeGeometry::Of(*shapes[i]);
        reach[i] = g.bounds.adjusted(-g.lineMargin, -g.lineMargin, g.lineMargin, g.lineMargin);
        bounds_ = first ? reach[i] : bounds_.united(reach[i]);
        first = false;
    }
    built_ = true;
    if (first) {
        nx_ = ny_ = 0;
        return;
    }
    // Side is sqrt(count / 2) clamped to 1..256, and hidden shapes still count: 200 shapes give
    // sqrt(100) = 10, a 10 x 10 grid.
    const int side = std::clamp(static_cast<int>(std::sqrt(static_cast<double>(shapes.size()) / 2.0)), 1, 256);
    nx_ = ny_ = side;
    cw_ = bounds_.width() > 0.0 ? bounds_.width() / nx_ : 1.0;
    ch_ = bounds_.height() > 0.0 ? bounds_.height() / ny_ : 1.0;
    cells_.assign(static_cast<size_t>(nx_) * static_cast<size_t>(ny_), {});
    // With a 10 x 10 grid, 100 / 16 = 6, so a reach over more than 6 cells goes to big_; grids
    // under 64 cells use the floor of 4.
    const long long bigCells = std::max(4LL, static_cast<long long>(nx_) * ny_ / 16);
    for (size_t i = 0; i < shapes.size(); ++i) {
        if (shapes[i]->hidden)
            continue;
        const QRectF& r = reach[i];
        const int x0 = std::clamp(static_cast<int>((r.left() - bounds_.left()) / cw_), 0, nx_ - 1);
        const int x1 = std::clamp(static_cast<int>((r.right() - bounds_.left()) / cw_), 0, nx_ - 1);
        const int y0 = std::clamp(static_cast<int>((r.top() - bounds_.top()) / ch_), 0, ny_ - 1);
        const int y1 = std::clamp(static_cast<int>((r.bottom() - bounds_.top()) / ch_), 0, ny_ - 1);
        if (static_cast<long long>(x1 - x0 + 1) * (y1 - y0 + 1) > bigCells) {
            big_.push_back(static_cast<int>(i));
            continue;
        }
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                cells_[static_cast<size_t>(y) * static_cast<size_t>(nx_) + static_cast<size_t>(x)].push_back(
                    static_cast<int>(i));
    }
}

const std::vector<int>* HitGrid::CellAt(QPointF p) const
{
    // An empty grid or a point outside every reach has no cell, so FindTopmost then walks big_
    // alone.
    if (nx_ == 0 || !bounds_.contains(p))
        return nullptr;
    const int x = std::clamp(static_cast<int>((p.x() - bounds_.left()) / cw_), 0, nx_ - 1);
    const int y = std::clamp(static_cast<int>((p.y() - bounds_.top()) / ch_), 0, ny_ - 1);
    return &cells_[static_cast<size_t>(y) * static_cast<size_t>(nx_) + static_cast<size_t>(x)];
}
