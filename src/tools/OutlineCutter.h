#pragma once
// The cutter's geometry: which parts of a drawn element lie inside the
// cutting outline. It works on plain lists, so it runs without a canvas:
//  - the outline as an edge list (one sub-contour after the other, each
//    closing on its own first point, the closing point flagged ContourEnd),
//  - each element as its flattened vertices in page units, in drawing order
//    (a closed element repeats its first vertex at its end),
//  - an inside test for single points (the outline's fill).
//
// An element is walked segment by segment. Where a segment crosses an edge
// a piece point is recorded; two crossings close a piece. A segment's ends
// that lie inside and more than 20 units (in x or in y) from the last
// crossing become piece points too, so that a vertex lying on or near the
// outline is not taken twice. A closed element with a vertex outside is
// walked once round from that vertex; otherwise the walk runs from the first
// vertex to the last. Several points recorded on one segment are put in
// order of distance from the segment's start.
//
// The crossing test is the plane geometry's own (single precision); an edge
// is asked only when its x range meets the segment's, which cannot change
// an answer, since a crossing lies within both x ranges.
#include <QPoint>

#include <cstdint>
#include <functional>
#include <vector>

#include "core/ShapeBox.h"
#include "core/zlCalculateClass.h"
#include "foundation/DynArray.h"
#include "tools/CutRecords.h"

class OutlineCutter {
public:
    using InsideTest = std::function<bool(int32_t x, int32_t y)>;

    // The distance within which a crossing and a segment end are one point.
    static constexpr int32_t kMergeUnits = 20;

    OutlineCutter(std::vector<CutPoint> outlineEdges, InsideTest inside);

    // The pieces of one element (vertices in page units): the list always
    // holds at least one piece; pieces of fewer than two points make
    // nothing.
    std::vector<CutPiece> Cut(const std::vector<QPoint>& vertices, bool closed);

    // The outline's edge list from its raw vertices (entries 1..v) and its
    // box: every sub-contour that closes, from its first vertex to the one
    // that repeats it, turned into page points.
    static std::vector<CutPoint> MakeOutlineEdges(const DynArray<zlVerticesClass>& vertices, const ShapeBox& box);

    // Hands the points of the list their coordinates in order of distance
    // from (x, y): the first entry gets the nearest point, and so on; each
    // entry keeps its piece slot. Equal distances keep the list's order.
    static void SortCrossingsByDistance(int32_t x, int32_t y, std::vector<CrossPoint>& crossings);

private:
    struct EdgeSpan {
        int32_t minX, maxX;
    };
    bool Far(const QPoint& p) const;

    std::vector<CutPoint> edges_;
    std::vector<EdgeSpan> spans_;
    InsideTest inside_;
    zlCalculateClass calc_;
    int32_t lastCrossX_ = 0;
    int32_t lastCrossY_ = 0;
};
