// Where two segments meet: crossing, touching at an end (left ends count,
// right ends do not), parallel, overlapping on one line, vertical against
// slanted or level, and segments with equal ends.
#include <gtest/gtest.h>

#include "core/zlCalculateClass.h"

namespace {

struct CrossCase {
    const char* what;
    int32_t a[4];
    int32_t b[4];
    int32_t result;
    bool written;  // X, Y written
    int32_t x, y;
};

const CrossCase kCases[] = {
    {"crossing", {0, 0, 10, 10}, {0, 10, 10, 0}, 1, true, 5, 5},
    {"crossing given right to left", {10, 10, 0, 0}, {10, 0, 0, 10}, 1, true, 5, 5},
    {"right end of the first does not count", {0, 0, 5, 5}, {0, 10, 10, 0}, 0, true, 5, 5},
    {"left end of the first counts", {5, 5, 10, 10}, {0, 10, 10, 0}, 1, true, 5, 5},
    {"vertical at the right end", {0, 0, 10, 0}, {10, -5, 10, 5}, 0, false, 0, 0},
    {"vertical at the left end", {0, 0, 10, 0}, {0, -5, 0, 5}, 1, true, 0, 0},
    {"vertical below the line", {3, 0, 3, 10}, {0, 20, 10, 20}, 0, true, 3, 20},
    {"vertical against slanted", {4, -10, 4, 10}, {0, 0, 10, 5}, 1, true, 4, 2},
    {"slanted against vertical", {0, 0, 10, 5}, {4, 10, 4, -10}, 1, true, 4, 2},
    {"first has equal ends", {3, 3, 3, 3}, {0, 0, 10, 10}, 0, false, 0, 0},
    {"second has equal ends", {0, 0, 10, 10}, {4, 4, 4, 4}, 0, false, 0, 0},
    {"parallel on different lines", {0, 0, 10, 0}, {0, 5, 10, 5}, 0, false, 0, 0},
    {"parallel slanted on different lines", {0, 0, 10, 10}, {0, 1, 10, 11}, 0, false, 0, 0},
    {"collinear apart", {0, 0, 4, 0}, {6, 0, 9, 0}, 0, false, 0, 0},
    {"collinear overlap", {0, 0, 10, 0}, {4, 0, 20, 0}, 2, true, 7, 0},
    {"collinear slanted overlap", {0, 0, 10, 10}, {20, 20, 2, 2}, 2, true, 6, 6},
    {"collinear touching", {0, 0, 4, 4}, {4, 4, 8, 8}, 1, true, 4, 4},
    {"verticals with different first y", {5, 0, 5, 10}, {5, 5, 5, 20}, 0, false, 0, 0},
    {"verticals with the same first y", {5, 0, 5, 10}, {5, 0, 5, 3}, 1, true, 5, 0},
    {"verticals on different x", {5, 0, 5, 10}, {6, 0, 6, 10}, 0, false, 0, 0},
    {"nearly parallel far away", {0, 0, 1000000, 1}, {0, 1, 1000000, 2}, 0, false, 0, 0},
};

TEST(zlCalculateClassTest, LineCrossoverCases)
{
    for (const CrossCase& c : kCases) {
        SCOPED_TRACE(c.what);
        zlCalculateClass calc;
        int32_t x = -999, y = -999;
        const int32_t r = calc.GetLineCrossoverPoint(c.a[0], c.a[1], c.a[2], c.a[3], c.b[0], c.b[1], c.b[2],
                                                     c.b[3], x, y);
        EXPECT_EQ(r, c.result);
        if (c.written) {
            EXPECT_EQ(x, c.x);
            EXPECT_EQ(y, c.y);
        } else if (c.result == 0 && (c.a[0] == c.a[2] && c.a[1] == c.a[3])) {
            EXPECT_EQ(x, -999);
            EXPECT_EQ(y, -999);
        }
    }
}

// The crossing of two slanted edges is computed from single-precision
// slopes and intercepts: a crossing exactly at x = 1.5 comes out just below
// it and rounds down (exact arithmetic would give 2, the even neighbour).
TEST(zlCalculateClassTest, CrossingOfSlantedEdgesRounds)
{
    zlCalculateClass calc;
    int32_t x = 0, y = 0;
    EXPECT_EQ(calc.GetLineCrossoverPoint(0, 0, 300, 100, 0, 50, 300, -50, x, y), 1);
    EXPECT_EQ(x, 75);
    EXPECT_EQ(y, 25);
    EXPECT_EQ(calc.GetLineCrossoverPoint(0, 0, 3, 1, 0, 1, 3, 0, x, y), 1);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 0);
}

}  // namespace
