// Lamp placement along a contour, in pixels at 100 %.
#include <gtest/gtest.h>

#include <vector>

#include "anidesign/FlowPlacement.h"

namespace {

// A contour given in pixels (one vertex unit a pixel).
FlowPath Place(std::vector<std::pair<int32_t, int32_t>> pts, int32_t spacing)
{
    // PlaceContour takes the x and y coordinates as two parallel arrays plus a count, so the pairs
    // are split here; the cases below treat the default FlowShapeFrame as mapping one vertex unit
    // to one pixel.
    std::vector<int32_t> xs, ys;
    for (auto [x, y] : pts) {
        xs.push_back(x);
        ys.push_back(y);
    }
    return FlowPlacement::PlaceContour(xs.data(), ys.data(), xs.size(), FlowShapeFrame{}, spacing);
}

}  // namespace

TEST(FlowPlacement, LampsAlongAContour)
{
    struct Lamp {
        int index;
        float x, y;
    };
    struct Case {
        const char* what;
        std::vector<std::pair<int32_t, int32_t>> pts;
        int32_t spacing;
        int count;
        std::vector<Lamp> lamps;
    } cases[] = {
        {"a corner at spacing 20", {{10, 20}, {70, 20}, {70, 60}}, 20, 12,
         {{0, 10, 20}, {7, 70, 20.267f}, {11, 70, 54.705f}}},
        {"a corner at spacing 50", {{10, 20}, {70, 20}, {70, 60}}, 50, 5,
         {{0, 10, 20}, {1, 31.524f, 20}, {2, 53.048f, 20}, {3, 70, 24.572f}, {4, 70, 46.096f}}},
        {"a 100-pixel line", {{0, 0}, {100, 0}}, 20, 12, {{11, 94.705f, 0}}},
        {"shorter than a step", {{5, 5}, {10, 5}}, 20, 1, {{0, 5, 5}}},
        {"spacing 0", {{5, 6}, {100, 6}}, 0, 1, {{0, 5, 6}}},
        {"a negative spacing", {{5, 6}, {100, 6}}, -5, 1, {{0, 5, 6}}},
        {"one vertex", {{7, 8}}, 20, 1, {{0, 7, 8}}},
        {"no vertex", {}, 20, 0, {}},
        {"a 40 x 40 square, closed", {{0, 0}, {40, 0}, {40, 40}, {0, 40}, {0, 0}}, 20, 19, {{18, 0, 5.028f}}},
        {"a repeated vertex", {{0, 0}, {0, 0}, {20, 0}}, 20, 3, {{2, 17.219f, 0}}},
    };
    // The expected positions imply a step of spacing / 2.323 pixels along the contour. At spacing
    // 20 the step is 8.6095, so on the 100-pixel line lamp 11 lies at 94.705 and a twelfth would
    // overrun the end. The step carries round corners: lamp 7 of the corner case sits 0.267 past
    // the corner. A spacing of 0 or less gives only the first vertex.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const FlowPath p = Place(c.pts, c.spacing);
        // A contour with no vertex leaves the array undimensioned, so the count is taken as 0
        // before comparing.
        ASSERT_EQ(p.Points.IsDimensioned() ? p.Points.Count() : 0, c.count);
        if (c.count) {
            EXPECT_EQ(p.Points.LBound(), 0);
        }
        for (const Lamp& l : c.lamps) {
            EXPECT_NEAR(p.Points(l.index).X, l.x, 0.01) << "lamp " << l.index;
            EXPECT_NEAR(p.Points(l.index).Y, l.y, 0.01) << "lamp " << l.index;
        }
    }
}

// Vertex units map through the box: a mirrored box runs from its first
// corner to the left.
TEST(FlowPlacement, MirroredBox)
{
    FlowShapeFrame f;
    f.X1 = 100.0f;
    f.Y1 = 10.0f;
    // sx scales 65536 vertex units to 60 pixels, and signX -1 turns the run leftward from X1. At
    // spacing 50 (step 21.524) the lamps therefore lie at 100, 78.476 and 56.952.
    f.sx = 60.0f / 65536.0f;
    f.sy = 1.0f;
    f.signX = -1.0f;
    const int32_t xs[] = {0, 65536};
    const int32_t ys[] = {0, 0};
    const FlowPath p = FlowPlacement::PlaceContour(xs, ys, 2, f, 50);
    ASSERT_EQ(p.Points.Count(), 3);
    EXPECT_NEAR(p.Points(1).X, 100.0f - 21.524f, 0.01);
    EXPECT_NEAR(p.Points(2).X, 100.0f - 43.048f, 0.01);
}
