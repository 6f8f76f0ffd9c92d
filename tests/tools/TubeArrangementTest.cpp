// The arrangement's geometry: the straight, concentric and oblique types on
// small borders, their rounding (halves to even), the names and positions of
// the tube list, and the allocation of free groups.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "canvas/Canvas.h"
#include "canvas/model/ShapeTypes.h"
#include "core/zlGroupingClass.h"
#include "foundation/ScriptedPrompts.h"
#include "foundation/Session.h"
#include "tools/ObliqueArrangement.h"
#include "tools/TubeArrangement.h"

namespace {

ArrangementInput Border(int32_t type, int32_t l, int32_t t, int32_t w, int32_t h, int32_t perRow,
                        int32_t rows = 1, int32_t gap = 0)
{
    ArrangementInput in;
    in.Type = type;
    in.BorderLeft = l;
    in.BorderTop = t;
    in.BorderRight = l + w;
    in.BorderBottom = t + h;
    in.BorderWidth = w;
    in.BorderHeight = h;
    in.PerRow = perRow;
    in.RowCount = rows;
    in.RowGap = gap;
    return in;
}

std::vector<int32_t> Groups(int32_t n, int32_t first = 1)
{
    std::vector<int32_t> g;
    for (int32_t i = 0; i < n; ++i)
        g.push_back(first + i);
    return g;
}

struct Box {
    double x1, y1, x2, y2;
};

void ExpectBox(const TubeSpec& t, Box b)
{
    EXPECT_DOUBLE_EQ(t.X1, b.x1) << t.Entry.Name.toStdString();
    EXPECT_DOUBLE_EQ(t.Y1, b.y1) << t.Entry.Name.toStdString();
    EXPECT_DOUBLE_EQ(t.X2, b.x2) << t.Entry.Name.toStdString();
    EXPECT_DOUBLE_EQ(t.Y2, b.y2) << t.Entry.Name.toStdString();
}

// The tube lies on the square's diagonal, rising or falling as its rotation says.
void ExpectSquare(const TubeSpec& t, DiagonalSquare sq)
{
    TubeSpec want;
    ObliqueArrangement::LayOnSquare(want, sq, t.Rotation == ObliqueArrangement::kRising);
    ExpectBox(t, {want.X1, want.Y1, want.X2, want.Y2});
}

}  // namespace

TEST(TubeArrangement, NamesCarryTheGroupWithAtLeastTwoDigits)
{
    EXPECT_EQ(TubeArrangement::TubeName(QLatin1Char('A'), 7, 12), QStringLiteral("A0712"));
    EXPECT_EQ(TubeArrangement::TubeName(QLatin1Char('A'), 120, 5), QStringLiteral("A1205"));
    EXPECT_EQ(TubeArrangement::TubeName(QLatin1Char('D'), 2, 1), QStringLiteral("D021"));
    // The format cannot tell these apart; the tubes are held by their shapes.
    EXPECT_EQ(TubeArrangement::TubeName(QLatin1Char('A'), 10, 35),
              TubeArrangement::TubeName(QLatin1Char('A'), 103, 5));
}

TEST(TubeArrangement, VerticalRowsSplitTheHeightAndLeaveTheGapAfterEachRow)
{
    // 1000 x 900, 3 per row, 2 rows, gap 50: step 500, rows 450 high.
    const auto tubes = TubeArrangement::Generate(Border(1, 100, 200, 1000, 900, 3, 2, 50), Groups(2, 4));
    ASSERT_EQ(tubes.size(), 6u);
    ExpectBox(tubes[0], {100, 200, 100, 600});
    ExpectBox(tubes[2], {1100, 200, 1100, 600});
    ExpectBox(tubes[3], {100, 650, 100, 1050});
    EXPECT_EQ(tubes[3].Entry.Name, QStringLiteral("A051"));
    EXPECT_EQ(tubes[3].Entry.Zu, 5);
    EXPECT_EQ(tubes[3].Position, 4);
    EXPECT_FALSE(tubes[0].HasRotation);  // the template's rotation stays

    // One row spans the whole height whatever the gap; 7 per row on 1000
    // gives the step 167 and the last tube 2 beyond the right edge.
    const auto one = TubeArrangement::Generate(Border(1, 0, 0, 1000, 300, 7, 1, 80), Groups(1));
    ASSERT_EQ(one.size(), 7u);
    ExpectBox(one[6], {1002, 0, 1002, 300});
    // Rows of a height with a half: y1 rounded, y2 from the rounded y1.
    const auto halves = TubeArrangement::Generate(Border(1, 0, 1, 100, 5, 2, 2, 0), Groups(2));
    ExpectBox(halves[2], {0, 4, 0, 6});  // h = 2.5: y1 = round(3.5) = 4, y2 = round(6.5) = 6
}

TEST(TubeArrangement, HorizontalColumnsExchangeTheAxes)
{
    const auto tubes = TubeArrangement::Generate(Border(2, 100, 200, 900, 1000, 3, 2, 50), Groups(2, 8));
    ASSERT_EQ(tubes.size(), 6u);
    ExpectBox(tubes[0], {100, 200, 500, 200});
    ExpectBox(tubes[1], {100, 700, 500, 700});
    ExpectBox(tubes[5], {550, 1200, 950, 1200});
    EXPECT_EQ(tubes[5].Entry.Name, QStringLiteral("A093"));
}

TEST(TubeArrangement, ConcentricCopiesInsetTheBorder)
{
    const auto tubes = TubeArrangement::Generate(Border(7, 0, 0, 1200, 600, 3), Groups(1, 3));
    ASSERT_EQ(tubes.size(), 3u);
    ExpectBox(tubes[0], {0, 0, 1200, 600});
    ExpectBox(tubes[1], {200, 100, 1000, 500});
    ExpectBox(tubes[2], {400, 200, 800, 400});
    EXPECT_TRUE(tubes[2].FromBorder);
    EXPECT_EQ(tubes[2].Entry.Name, QStringLiteral("A033"));
    EXPECT_TRUE(TubeArrangement::Generate(Border(7, 0, 0, 1200, 600, 2), Groups(1)).empty());
}

TEST(ObliqueArrangement, ATubeLiesOnItsSquaresDiagonal)
{
    struct Case {
        DiagonalSquare sq;
        bool rising;
        Box box;
    };
    const Case cases[] = {
        {{100, 200, 1000}, false, {600, -7, 600, 1407}},
        // A 500 square: G 707, y1 = round(300 - 103.5) = 196 (half to even).
        {{0, 300, 500}, true, {250, 196, 250, 904}},
        {{0, 0, 0}, true, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        TubeSpec t;
        ObliqueArrangement::LayOnSquare(t, c.sq, c.rising);
        ExpectBox(t, c.box);
        EXPECT_EQ(t.Rotation, c.rising ? 135.0 : 45.0);
    }
}

TEST(ObliqueArrangement, SquaresFollowTheCasesOfTheOffset)
{
    // Rising on a wide box 3000 x 1000 with 3 tubes: step 1000.
    const auto wide = TubeArrangement::Generate(Border(4, 0, 0, 3000, 1000, 3), Groups(1));
    ASSERT_EQ(wide.size(), 3u);
    for (int i = 0; i < 3; ++i)
        ExpectSquare(wide[static_cast<size_t>(i)], {1000 * i, 0, 1000});
    // A square border: corner, whole diagonal, far corner.
    const TubeBox square{0, 0, 1000, 1000, 1000, 1000};
    EXPECT_EQ(ObliqueArrangement::RisingSquare(square, 500).S, 500);
    EXPECT_EQ(ObliqueArrangement::RisingSquare(square, 1000).S, 1000);
    const DiagonalSquare far = ObliqueArrangement::RisingSquare(square, 1500);
    EXPECT_EQ(far.X0, 500);
    EXPECT_EQ(far.Y0, 500);
    EXPECT_EQ(far.S, 500);
    // High box: across; falling on a wide box from the bottom left.
    const DiagonalSquare high = ObliqueArrangement::RisingSquare({0, 0, 1000, 3000, 1000, 3000}, 1800);
    EXPECT_EQ(high.Y0, 800);
    EXPECT_EQ(high.S, 1000);
    const TubeBox wideBox{0, 0, 3000, 1000, 3000, 1000};
    const DiagonalSquare f1 = ObliqueArrangement::FallingSquare(wideBox, 400);
    EXPECT_EQ(f1.Y0, 600);
    EXPECT_EQ(f1.S, 400);
    const DiagonalSquare f3 = ObliqueArrangement::FallingSquare(wideBox, 3500);
    EXPECT_EQ(f3.X0, 2500);
    EXPECT_EQ(f3.S, 500);
}

TEST(ObliqueArrangement, AHighBorderTurnsItsFallingSetIntoTheBorder)
{
    // 1000 x 3000, type 3: the tubes start at the top right corner and all
    // fall; every tube lies inside the border.
    const auto tubes = TubeArrangement::Generate(Border(3, 0, 0, 1000, 3000, 4), Groups(1));
    ASSERT_EQ(tubes.size(), 4u);
    for (const TubeSpec& t : tubes) {
        EXPECT_DOUBLE_EQ(t.Rotation, 45.0);
        const double cx = (t.X1 + t.X2) / 2, cy = (t.Y1 + t.Y2) / 2;
        EXPECT_GT(cx, 0);
        EXPECT_LT(cx, 1000);
        EXPECT_GT(cy, 0);
        EXPECT_LT(cy, 3000);
    }
    const double firstCx = (tubes[0].X1 + tubes[0].X2) / 2, firstCy = (tubes[0].Y1 + tubes[0].Y2) / 2;
    EXPECT_GT(firstCx, 500);  // near the top right corner
    EXPECT_LT(firstCy, 1000);

    // The set turned as the canvas turns a group of them.
    std::vector<TubeSpec> rising;
    const TubeBox turned = ObliqueArrangement::TurnedBox(Border(3, 0, 0, 1000, 3000, 4));
    EXPECT_EQ(turned.L, -1000);
    EXPECT_EQ(turned.T, 1000);
    for (int i = 1; i <= 4; ++i) {
        TubeSpec t;
        ObliqueArrangement::LayOnSquare(t, ObliqueArrangement::RisingSquare(turned, 800 * i), true);
        rising.push_back(t);
    }
    Canvas c;
    const Shapes shapes = c.Page().Shapes();
    std::vector<int32_t> ids;
    for (const TubeSpec& t : rising) {
        const Shape s = shapes.AddLine(t.X1, t.Y1, t.X2, t.Y2);
        s.SetRotation(t.Rotation);
        ids.push_back(s.ID());
    }
    const Shape g = shapes.Range().Group();
    g.SetRotation(270);
    g.Ungroup(true);
    ObliqueArrangement::TurnSet(rising, 270);
    for (size_t k = 0; k < ids.size(); ++k) {
        const Shape s = shapes.ItemByID(ids[k]);
        EXPECT_NEAR(s.X1(), rising[k].X1, 1e-6);
        EXPECT_NEAR(s.Y1(), rising[k].Y1, 1e-6);
        EXPECT_NEAR(s.X2(), rising[k].X2, 1e-6);
        EXPECT_NEAR(s.Y2(), rising[k].Y2, 1e-6);
        EXPECT_NEAR(s.Rotation(), rising[k].Rotation, 1e-6);
        EXPECT_DOUBLE_EQ(tubes[k].X1, rising[k].X1);
    }
}

TEST(ObliqueArrangement, CrossedSetsTakeTwoGroups)
{
    const auto tubes = TubeArrangement::Generate(Border(5, 0, 0, 3000, 1000, 3), Groups(2, 11));
    ASSERT_EQ(tubes.size(), 6u);
    EXPECT_EQ(tubes[0].Entry.Name, QStringLiteral("A111"));
    EXPECT_EQ(tubes[0].Rotation, 135.0);
    EXPECT_EQ(tubes[3].Entry.Name, QStringLiteral("B121"));
    EXPECT_EQ(tubes[3].Position, 4);
    EXPECT_EQ(tubes[3].Rotation, 45.0);
    // The B set starts at the bottom left on a wide border.
    ExpectSquare(tubes[3], {0, 0, 1000});
}

TEST(ObliqueArrangement, DiamondRoundsAnOddCountUpAndFillsFourQuadrants)
{
    const auto tubes = TubeArrangement::Generate(Border(6, 0, 0, 1200, 1200, 5), Groups(2, 1));
    ASSERT_EQ(tubes.size(), 12u);
    const auto list = TubeArrangement::TubeList(tubes);
    ASSERT_EQ(list.size(), 13u);
    EXPECT_EQ(list[1].Name, QStringLiteral("A011"));
    EXPECT_EQ(list[4].Name, QStringLiteral("B011"));
    EXPECT_EQ(list[7].Name, QStringLiteral("C021"));
    EXPECT_EQ(list[10].Name, QStringLiteral("D021"));
    EXPECT_EQ(list[12].Hao, 3);
    std::set<int32_t> positions;
    for (const TubeSpec& t : tubes)
        positions.insert(t.Position);
    EXPECT_EQ(positions.size(), 12u);

    // 1000 x 3000 with 4: c 500, d 1500, step 800: case 3 everywhere, each
    // tube inside its quadrant.
    const auto high = TubeArrangement::Generate(Border(6, 0, 0, 1000, 3000, 4), Groups(2));
    ASSERT_EQ(high.size(), 8u);
    ExpectSquare(high[0], {0, 300, 500});   // A: (L, T + u - c, c)
    ExpectSquare(high[1], {0, 2200, 500});  // B: (L, B - u, c)
    ExpectSquare(high[2], {500, 300, 500}); // C: (R - c, T + u - c, c)
    ExpectSquare(high[3], {500, 2200, 500}); // D: (R - c, B - u, c)
}

TEST(TubeArrangement, FreeGroupsAreTheLowestWithoutElements)
{
    ScriptedPromptsGuard prompts;
    Session::Reset();
    Session::CollectRetired();
    zlGroupingClass& g = Grouping();
    g.Init();
    Canvas c;
    const Shapes shapes = c.Page().Shapes();
    for (int32_t zu : {1, 3}) {
        const Shape s = shapes.AddShape(ShapeTypes::kRectangle, 0, 0, 10, 10);
        g.ReNameZuHao(s.ID(), zu, 1);
    }
    g.ReMakNameTab(shapes);
    std::vector<int32_t> list;
    ASSERT_TRUE(TubeArrangement::AllocateGroups(g, 3, list));
    EXPECT_EQ(list, (std::vector<int32_t>{2, 4, 5}));
    EXPECT_TRUE(prompts->Messages().isEmpty());

    // 118 groups in use: three more are not there.
    for (int32_t zu = 4; zu <= 119; ++zu) {
        const Shape s = shapes.AddShape(ShapeTypes::kRectangle, 0, 0, 10, 10);
        g.ReNameZuHao(s.ID(), zu, 1);
    }
    g.ReMakNameTab(shapes);
    std::vector<int32_t> none{99};
    EXPECT_FALSE(TubeArrangement::AllocateGroups(g, 3, none));
    EXPECT_EQ(none, std::vector<int32_t>{99});
    EXPECT_EQ(prompts->Messages(), QStringList{QStringLiteral("没有可分配的组!")});
    Session::Reset();
    Session::CollectRetired();
}
