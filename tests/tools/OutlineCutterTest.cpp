// The cutter's geometry on small outlines (a square, a ring), the order of
// crossings on one segment, the distance, and the numbers a numbering answer
// gives the cut elements.
#include <gtest/gtest.h>

#include <QPoint>
#include <limits>
#include <optional>
#include <vector>

#include "core/zlToolsClass.h"
#include "tools/CutNumbering.h"
#include "tools/OutlineCutter.h"
#include "tools/OutlineFill.h"

namespace {

using Points = std::vector<QPoint>;

// A closed contour as the converted outline gives it: its first point
// repeated at its end.
Points Square(int x1, int y1, int x2, int y2) { return {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}}; }

std::vector<CutPoint> Edges(const std::vector<Points>& contours)
{
    std::vector<CutPoint> edges;
    for (const Points& c : contours)
        for (size_t i = 0; i < c.size(); ++i)
            edges.push_back({c[i].x(), c[i].y(), i + 1 == c.size()});
    return edges;
}

// The points of every piece that makes an element (two points or more).
std::vector<Points> Cut(const std::vector<Points>& outline, const Points& element, bool closed)
{
    const OutlineFill fill(outline);
    OutlineCutter cutter(Edges(outline), [&fill](int32_t x, int32_t y) { return fill.Contains(x, y); });
    std::vector<Points> made;
    for (const CutPiece& p : cutter.Cut(element, closed)) {
        if (p.Points.size() < 2)
            continue;
        Points pts;
        for (const CutPoint& pt : p.Points)
            pts.emplace_back(pt.X, pt.Y);
        made.push_back(pts);
    }
    return made;
}

struct CutCase {
    const char* name;
    std::vector<Points> outline;
    Points element;
    bool closed;
    std::vector<Points> pieces;
};

const std::vector<Points> kSquare{Square(0, 0, 1000, 1000)};
const std::vector<Points> kRing{Square(0, 0, 1000, 1000), Square(400, 400, 600, 600)};

class OutlineCutterCases : public testing::TestWithParam<CutCase> {};

TEST_P(OutlineCutterCases, GivesThePieces)
{
    const CutCase& c = GetParam();
    EXPECT_EQ(Cut(c.outline, c.element, c.closed), c.pieces);
}

INSTANTIATE_TEST_SUITE_P(
    Geometries, OutlineCutterCases,
    testing::Values(
        // Both crossings of one segment, in the order of the outline's edges.
        CutCase{"LineCrossingTwice", kSquare, {{-100, 500}, {1100, 500}}, false, {{{1000, 500}, {0, 500}}}},
        // The crossing first, then the start inside.
        CutCase{"LineStartingInside", kSquare, {{500, 500}, {1500, 500}}, false, {{{1000, 500}, {500, 500}}}},
        // A vertex 5 units inside the edge is the crossing next to it.
        CutCase{"VertexNearTheEdge",
                kSquare,
                {{-300, 400}, {5, 500}, {500, 600}, {1500, 600}},
                false,
                {{{0, 498}, {500, 600}, {1000, 600}}}},
        // A vertex on the edge is taken once.
        CutCase{"VertexOnTheEdge",
                kSquare,
                {{-300, 500}, {0, 500}, {500, 600}, {1500, 600}},
                false,
                {{{0, 500}, {500, 600}, {1000, 600}}}},
        // A closed element round the ring's hole lies inside: one open
        // polyline through all its vertices.
        CutCase{"ClosedAroundTheHole", kRing, Square(300, 300, 700, 700), true, {Square(300, 300, 700, 700)}},
        // Four crossings on one segment, ordered from its start: two pieces.
        CutCase{"LineAcrossTheRing",
                kRing,
                {{-100, 500}, {1100, 500}},
                false,
                {{{0, 500}, {400, 500}}, {{600, 500}, {1000, 500}}}},
        // No edge joins the two contours: a line past the hole crosses two.
        CutCase{"LinePastTheHole", kRing, {{-100, 200}, {1100, 200}}, false, {{{1000, 200}, {0, 200}}}},
        // A closed element with a vertex outside is walked from it, once
        // round: the part inside is one piece (its corner at the closing
        // vertex, which repeats the first, comes twice).
        CutCase{"ClosedFromItsVertexOutside",
                kSquare,
                {{500, 500}, {1500, 500}, {1500, 700}, {500, 700}, {500, 500}},
                true,
                {{{1000, 700}, {500, 700}, {500, 500}, {500, 500}, {1000, 500}}}},
        CutCase{"WhollyOutside", kSquare, {{2000, 2000}, {3000, 2500}}, false, {}}),
    [](const testing::TestParamInfo<CutCase>& info) { return info.param.name; });

TEST(OutlineCutterTest, EachElementStartsWithoutTheLastCrossing)
{
    // The first element's last crossing lies at (1000, 400); the second
    // element starts inside 10 units from it, and its start still counts.
    const OutlineFill fill(kSquare);
    OutlineCutter cutter(Edges(kSquare), [&fill](int32_t x, int32_t y) { return fill.Contains(x, y); });
    cutter.Cut({{500, 300}, {1500, 500}}, false);
    const std::vector<CutPiece> pieces = cutter.Cut({{990, 410}, {990, 800}}, false);
    ASSERT_FALSE(pieces.empty());
    ASSERT_EQ(pieces[0].Points.size(), 2u);
    EXPECT_EQ(pieces[0].Points[0].X, 990);
    EXPECT_EQ(pieces[0].Points[0].Y, 410);
}

TEST(OutlineCutterTest, SortFillsEverySlotHoweverFar)
{
    std::vector<CrossPoint> list{{20000000, 0, false, 1, 1}, {30000000, 0, false, 1, 2}, {15000000, 0, false, 2, 1}};
    OutlineCutter::SortCrossingsByDistance(0, 0, list);
    EXPECT_EQ(list[0].X, 15000000);
    EXPECT_EQ(list[1].X, 20000000);
    EXPECT_EQ(list[2].X, 30000000);
    // The slots stay where they were recorded.
    EXPECT_EQ(list[2].PieceNo, 2);
    EXPECT_EQ(list[1].PointNo, 2);
}

TEST(OutlineCutterTest, DistanceDoesNotOverflow)
{
    EXPECT_EQ(zlToolsClass::SumLineLong(0, 0, 3, 4), 5);
    EXPECT_EQ(zlToolsClass::SumLineLong(0, 0, 60000, 80000), 100000);
    EXPECT_EQ(zlToolsClass::SumLineLong(-2000000000, 0, 2000000000, 0), std::numeric_limits<int32_t>::max());
}

TEST(OutlineCutterTest, RingHoleIsOutside)
{
    const OutlineFill fill(kRing);
    EXPECT_TRUE(fill.Contains(200, 500));
    EXPECT_FALSE(fill.Contains(500, 500));
    EXPECT_FALSE(fill.Contains(1200, 500));
}

// ---- numbering

using Numbers = std::vector<std::optional<int32_t>>;

TEST(CutNumberingTest, StepsShareNumbersAndCountDown)
{
    const std::vector<bool> six(6, true);
    const CutNumbering::Result forward = CutNumbering::Number(six, true, 5, -2);
    EXPECT_EQ(forward.numbers, (Numbers{5, 5, 4, 4, 3, 3}));
    EXPECT_EQ(forward.counted, 6);
    // Reversed, the last selected element is counted first.
    EXPECT_EQ(CutNumbering::Number(six, false, 5, -2).numbers, (Numbers{3, 3, 4, 4, 5, 5}));
    EXPECT_EQ(CutNumbering::Number(six, true, 10, 2).numbers, (Numbers{10, 10, 11, 11, 12, 12}));
}

TEST(CutNumberingTest, ElementsWithoutPiecesUseNoNumber)
{
    const CutNumbering::Result r = CutNumbering::Number({true, false, true}, true, 1, 1);
    EXPECT_EQ(r.numbers, (Numbers{1, std::nullopt, 2}));
    EXPECT_EQ(r.counted, 2);
    EXPECT_EQ(CutNumbering::Number({false, false}, true, 1, 1).counted, 0);
}

} // namespace
