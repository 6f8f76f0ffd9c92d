// Re-dimensioning the last index of a two-index array keeps its cells.
#include <gtest/gtest.h>

#include "foundation/DynArray.h"

// Cell (i, j) starts as 10*i + j + 1, so every original cell is nonzero and unique. For example,
// (2, 3) holds 24. A cell that reads 0 afterwards can only be one the re-dimensioning added.
TEST(DynArray, PreserveLastIndexKeepsTheCellsThatRemain)
{
    // The cases are a wider range, a narrower one, the empty range 0..-1, a range starting above
    // the old start, and one starting below zero.
    struct Case {
        int32_t lo, hi;
    } cases[] = {{0, 5}, {0, 1}, {0, -1}, {1, 4}, {-1, 2}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.lo << ".." << k.hi);
        DynArray<int> a;
        a.ReDim(0, 2, 0, 3);
        for (int i = 0; i <= 2; ++i)
            for (int j = 0; j <= 3; ++j)
                a(i, j) = 10 * i + j + 1;
        // Only the second index changes. The first stays 0..2, and a cell keeps its index rather
        // than shifting with the new lower bound.
        a.ReDimPreserveLast(k.lo, k.hi);
        ASSERT_EQ(a.Dims(), 2);
        EXPECT_EQ(a.LBound(1), 0);
        EXPECT_EQ(a.UBound(1), 2);
        EXPECT_EQ(a.LBound(2), k.lo);
        EXPECT_EQ(a.UBound(2), k.hi);
        ASSERT_EQ(a.Size(), size_t(3 * (k.hi - k.lo + 1)));
        for (int i = 0; i <= 2; ++i)
            for (int j = k.lo; j <= k.hi; ++j)
                EXPECT_EQ(a(i, j), j >= 0 && j <= 3 ? 10 * i + j + 1 : 0);
    }
    DynArray<int> one;
    one.ReDim(0, 3);
    // A one-index array is refused with IndexError.
    EXPECT_THROW(one.ReDimPreserveLast(0, 4), IndexError);
    DynArray<int> two;
    two.ReDim(0, 1, 0, 1);
    // A lower bound above the upper one is refused. The empty range 0..-1, one below, was accepted
    // above with size 0.
    EXPECT_THROW(two.ReDimPreserveLast(3, 1), IndexError);
}
