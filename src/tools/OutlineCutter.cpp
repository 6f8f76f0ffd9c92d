/*
 * Splits drawn elements into the pieces that lie inside a cutting outline, working only on point
 * lists. The constructor stores the outline's edge list along with each edge's x span. Cut walks
 * one element's segments and tests each against those edges through calc_. It appends crossings
 * and inside vertices to the current piece, and starts a new piece after every second crossing.
 * The last crossing is the only state carried between steps, and Cut resets it on entry, so calls
 * on one cutter do not affect each other. MakeOutlineEdges builds the edge list the constructor
 * takes, and SortCrossingsByDistance reorders the points that one segment recorded.
 */
#include "tools/OutlineCutter.h"

#include <algorithm>
#include <cstdlib>

#include "core/zlDrawClass.h"
#include "core/zlToolsClass.h"

namespace {

// More than kMergeUnits apart in x or in y.
bool Apart(int64_t ax, int64_t ay, int64_t bx, int64_t by)
{
    // The test is strictly greater, so a gap of exactly kMergeUnits still counts as one point:
    // (0,0) and (20,5) are not apart, but (0,0) and (21,0) are.
    return std::llabs(ax - bx) > OutlineCutter::kMergeUnits || std::llabs(ay - by) > OutlineCutter::kMergeUnits;
}

} // namespace

OutlineCutter::OutlineCutter(std::vector<CutPoint> outlineEdges, InsideTest inside)
    : edges_(std::move(outlineEdges)), inside_(std::move(inside))
{
    // spans_[k] belongs to the edge from point k to point k+1, so spans_ holds one entry fewer
    // than edges_; an edge list of 0 or 1 points leaves it empty, and Cut then finds no crossings.
    for (size_t k = 0; k + 1 < edges_.size(); ++k) {
        const CutPoint& a = edges_[k];
        const CutPoint& b = edges_[k + 1];
        spans_.push_back({std::min(a.X, b.X), std::max(a.X, b.X)});
    }
}

bool OutlineCutter::Far(const QPoint& p) const
{
    return Apart(p.x(), p.y(), lastCrossX_, lastCrossY_);
}

std::vector<CutPiece> OutlineCutter::Cut(const std::vector<QPoint>& vertices, bool closed)
{
    std::vector<CutPiece> pieces(1);
    // Each element starts afresh: a crossing of the element before must not
    // keep a segment end of this one from its inside test.
    lastCrossX_ = 0;
    lastCrossY_ = 0;
    const int64_t n = static_cast<int64_t>(vertices.size());
    if (n == 0)
        return pieces;
    // P is 1-based and wraps once: with n = 5, P(6) is the first vertex and P(8) the third, which
    // lets a closed walk run past the last vertex.
    const auto P = [&](int64_t j) { return vertices[static_cast<size_t>((j > n ? j - n : j) - 1)]; };
    const auto inside = [&](const QPoint& p) { return inside_ && inside_(p.x(), p.y()); };

    // The walk: a closed element from its first vertex outside, once round.
    int64_t first = 1, last = n - 1;
    // Example with n = 5 and vertex 3 the first one outside: first = 3 and last = 7, so the
    // segments are 3-4, 4-5, 5-1, 1-2 and 2-3. If every vertex is inside, first and last keep the
    // open walk's values 1 and n-1.
    if (closed) {
        for (int64_t j = 1; j <= n; ++j) {
            if (!inside(P(j))) {
                first = j;
                last = j + n - 1;
                break;
            }
        }
    }

    // pointCount is the 1-based slot the next put fills in the current piece; crossCount counts
    // the crossings since that piece began.
    int32_t pointCount = 0;
    int32_t crossCount = 0;
    int32_t currentPiece = 1;
    bool pastFirst = false;
    std::vector<CrossPoint> crossings;
    const auto piece = [&]() -> CutPiece& { return pieces[static_cast<size_t>(currentPiece - 1)]; };
    // put writes slot pointCount-1 and grows the list when needed; when pointCount was not raised,
    // it overwrites the last point instead of appending.
    const auto put = [&](const QPoint& p) {
        std::vector<CutPoint>& pts = piece().Points;
        if (static_cast<int32_t>(pts.size()) < pointCount)
            pts.resize(static_cast<size_t>(pointCount));
        pts[static_cast<size_t>(pointCount - 1)] = CutPoint{p.x(), p.y(), false};
    };
    // Each recorded point notes its piece and slot, so a later reorder can write its coordinates
    // back in place.
    const auto slot = [&](const QPoint& p) {
        crossings.push_back(CrossPoint{p.x(), p.y(), false, currentPiece, pointCount});
    };

    for (int64_t j = first; j <= last; ++j) {
        const QPoint P1 = P(j);
        const QPoint P2 = P(j + 1);
        crossings.clear();
        piece().Points.resize(static_cast<size_t>(pointCount));

        // Crossings with the outline's edges, in edge order.
        const int32_t segMin = std::min(P1.x(), P2.x());
        const int32_t segMax = std::max(P1.x(), P2.x());
        for (size_t k = 0; k < spans_.size(); ++k) {
            // ContourEnd marks the last point of a sub-contour, and the pair from it to the next
            // point joins two sub-contours, so it is not an edge.
            if (edges_[k].ContourEnd || spans_[k].maxX < segMin || spans_[k].minX > segMax)
                continue;
            const CutPoint& e1 = edges_[k];
            const CutPoint& e2 = edges_[k + 1];
            int32_t cx = 0, cy = 0;
            if (calc_.GetLineCrossoverPoint(P1.x(), P1.y(), P2.x(), P2.y(), e1.X, e1.Y, e2.X, e2.Y, cx, cy) == 0)
                continue;
            // A crossing next to the segment's start takes the place of the
            // point recorded there.
            if (pointCount == 0 || Apart(cx, cy, P1.x(), P1.y()))
                ++pointCount;
            if (j != first)
                pastFirst = true;
            ++crossCount;
            lastCrossX_ = cx;
            lastCrossY_ = cy;
            put(QPoint(cx, cy));
            slot(QPoint(cx, cy));
            // pieces may reallocate here; piece() looks the current piece up afresh on every call,
            // so no reference to an older piece survives.
            if (crossCount >= 2) {
                ++currentPiece;
                pieces.emplace_back();
                pointCount = 0;
                crossCount = 0;
            }
        }
        // The segment's start, once per walk, unless it was a crossing.
        if (!pastFirst && Far(P1) && inside(P1)) {
            ++pointCount;
            put(P1);
            pastFirst = true;
            slot(P1);
        }
        // The segment's end.
        if (Far(P2) && inside(P2)) {
            ++pointCount;
            put(P2);
            if (j == n - 1)
                slot(P2);
        }
        // With three or more points on one segment, the slots are refilled nearest-first from P1;
        // with one or two, the edge order stands.
        if (crossings.size() >= 3) {
            SortCrossingsByDistance(P1.x(), P1.y(), crossings);
            for (const CrossPoint& c : crossings) {
                CutPoint& pt = pieces[static_cast<size_t>(c.PieceNo - 1)].Points[static_cast<size_t>(c.PointNo - 1)];
                pt.X = c.X;
                pt.Y = c.Y;
            }
        }
    }
    return pieces;
}

// Sub-contours are numbered from 1, and one reported as 0 is skipped; a vertex whose page
// conversion fails is left out while the rest of its contour stays.
std::vector<CutPoint> OutlineCutter::MakeOutlineEdges(const DynArray<zlVerticesClass>& vertices, const ShapeBox& box)
{
    std::vector<CutPoint> edges;
    const int32_t c = zlDrawClass::GetSnpInsideCount(vertices);
    for (int32_t k = 1; k <= c; ++k) {
        int32_t st = 0, ed = 0;
        if (zlDrawClass::GetSnpInsideVertices(vertices, k, st, ed) == 0)
            continue;
        for (int32_t j = st; j <= ed; ++j) {
            CutPoint p;
            if (!zlDrawClass::GetShapePointXY(box, vertices(j).X, vertices(j).Y, p.X, p.Y))
                continue;
            p.ContourEnd = j == ed;
            edges.push_back(p);
        }
    }
    return edges;
}

void OutlineCutter::SortCrossingsByDistance(int32_t x, int32_t y, std::vector<CrossPoint>& crossings)
{
    // work is a copy, so the entries can be overwritten while all candidates are still read; Free
    // marks the candidates not yet handed out.
    std::vector<CrossPoint> work = crossings;
    std::vector<int32_t> d(work.size());
    for (size_t i = 0; i < work.size(); ++i) {
        d[i] = zlToolsClass::SumLineLong(x, y, work[i].X, work[i].Y);
        work[i].Free = true;
    }
    // Every position gets the nearest entry still free (the lowest index
    // on equal distances), however far it lies.
    for (CrossPoint& target : crossings) {
        size_t best = work.size();
        for (size_t k = 0; k < work.size(); ++k)
            if (work[k].Free && (best == work.size() || d[k] < d[best]))
                best = k;
        work[best].Free = false;
        target.X = work[best].X;
        target.Y = work[best].Y;
    }
}
