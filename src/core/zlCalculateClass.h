#pragma once
// Plane geometry on integer page coordinates. The outline cutter keeps one
// instance and asks it where an edge of the cutting outline meets an edge of
// a drawn element.
//
// The ordered segment ends, the slopes and the intercepts are held in 32-bit
// floats on purpose: the cutter's choice of pieces was tuned on exactly
// these results (which crossings count at the ends of edges, which nearly
// parallel edges meet), and double precision would move them.
#include <cstdint>

class zlCalculateClass {
public:
    // Where segment 1 meets segment 2:
    //  0 they do not meet (also when one of them has two equal ends);
    //  1 they meet in one point, (X, Y);
    //  2 they lie on one line and overlap, (X, Y) the middle of the common part.
    // X and Y mean something only for a result other than 0 (some cases of 0
    // write them too; a segment with equal ends leaves them untouched).
    // The x ranges are closed at the left end of a segment and open at its
    // right end. A vertical segment has the slope 10000, so two vertical
    // segments count as one line only when their first ends have the same y.
    int32_t GetLineCrossoverPoint(int32_t Line1X1, int32_t Line1Y1, int32_t Line1X2, int32_t Line1Y2,
                                  int32_t Line2X1, int32_t Line2Y1, int32_t Line2X2, int32_t Line2Y2,
                                  int32_t& X, int32_t& Y);

private:
    static void MinValue(float a, float b, float& r);
    static void MaxValue(float a, float b, float& r);
    // k = slope (10000 for x1 = x2), b = intercept at x = 0.
    static void LineSlopeIntercept(float x1, float y1, float x2, float y2, float& k, float& b);
};
