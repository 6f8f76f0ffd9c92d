#pragma once
// A grid over the page that lists, per cell, the shapes whose reach (outline
// and line) meets the cell, so that a hit test looks at a few shapes instead
// of all. Shapes that span a large part of the grid are kept in one list
// that every query looks at.
#include <QPointF>
#include <QRectF>
#include <vector>

#include "canvas/model/ShapeData.h"

class HitGrid {
public:
    // Lists the visible shapes (by their place in the stacking order).
    void Build(const std::vector<ShapePtr>& shapes);
    void Clear() { built_ = false; }
    bool IsBuilt() const { return built_; }
    // Calls f(slot) for the shapes that may hold p, topmost first, until f
    // returns true. Returns that slot, or -1.
    template <class F>
    int FindTopmost(QPointF p, F&& f) const
    {
        const std::vector<int>* cell = CellAt(p);
        static const std::vector<int> none;
        const std::vector<int>& a = cell ? *cell : none;
        size_t i = a.size(), j = big_.size();
        while (i > 0 || j > 0) {
            int slot;
            if (j == 0 || (i > 0 && a[i - 1] > big_[j - 1]))
                slot = a[--i];
            else
                slot = big_[--j];
            if (f(slot))
                return slot;
        }
        return -1;
    }

private:
    const std::vector<int>* CellAt(QPointF p) const;

    bool built_ = false;
    QRectF bounds_;
    int nx_ = 0, ny_ = 0;
    double cw_ = 1.0, ch_ = 1.0;
    std::vector<std::vector<int>> cells_;
    std::vector<int> big_;
};
