/*
 * Segment intersection in float precision. Each segment is first ordered by x. A pair with exactly
 * one vertical segment is handled apart; other pairs are intersected through slope and intercept,
 * and equal slopes are treated as a collinear overlap. StorePoint rounds half to even into the
 * 32-bit X and Y and fails when either does not fit. Between checks a rounded Y against a float
 * range given in either order.
 */
#include "core/zlCalculateClass.h"

#include <optional>

#include "foundation/Numeric.h"

namespace {

// Both values to 32 bits, or nothing written when one does not fit (the
// crossing of two nearly parallel lines lies far outside every page).
bool StorePoint(double x, double y, int32_t& X, int32_t& Y)
{
    const std::optional<int32_t> rx = TryRoundHalfEven(x);
    const std::optional<int32_t> ry = TryRoundHalfEven(y);
    // Both values are rounded before either is written, so a failure leaves X and Y as they were.
    if (!rx || !ry)
        return false;
    X = *rx;
    Y = *ry;
    return true;
}

bool Between(int32_t v, float a, float b)
{
    // The ends may come in either order, because a vertical segment's y values are not sorted by
    // the x ordering.
    const double lo = a < b ? a : b;
    const double hi = a < b ? b : a;
    return lo <= v && v <= hi;
}

}  // namespace

void zlCalculateClass::MinValue(float a, float b, float& r) { r = a < b ? a : b; }
void zlCalculateClass::MaxValue(float a, float b, float& r) { r = a > b ? a : b; }

void zlCalculateClass::LineSlopeIntercept(float x1, float y1, float x2, float y2, float& k, float& b)
{
    // Two vertical segments both get slope 10000, so they reach the parallel branch together.
    if (x1 == x2)
        k = 10000.0f;
    else
        k = (y2 - y1) / (x2 - x1);
    b = y1 - k * x1;
}

int32_t zlCalculateClass::GetLineCrossoverPoint(int32_t Line1X1, int32_t Line1Y1, int32_t Line1X2,
                                                int32_t Line1Y2, int32_t Line2X1, int32_t Line2Y1,
                                                int32_t Line2X2, int32_t Line2Y2, int32_t& X, int32_t& Y)
{
    // A segment with equal ends returns here, before X and Y are touched.
    if ((Line1X1 == Line1X2 && Line1Y1 == Line1Y2) || (Line2X1 == Line2X2 && Line2Y1 == Line2Y2))
        return 0;

    // Each segment ordered by x; for equal x the first end given comes first.
    float ax1, ay1, ax2, ay2, bx1, by1, bx2, by2;
    if (Line1X2 < Line1X1) {
        ax1 = static_cast<float>(Line1X2); ay1 = static_cast<float>(Line1Y2);
        ax2 = static_cast<float>(Line1X1); ay2 = static_cast<float>(Line1Y1);
    } else {
        ax1 = static_cast<float>(Line1X1); ay1 = static_cast<float>(Line1Y1);
        ax2 = static_cast<float>(Line1X2); ay2 = static_cast<float>(Line1Y2);
    }
    if (Line2X2 < Line2X1) {
        bx1 = static_cast<float>(Line2X2); by1 = static_cast<float>(Line2Y2);
        bx2 = static_cast<float>(Line2X1); by2 = static_cast<float>(Line2Y1);
    } else {
        bx1 = static_cast<float>(Line2X1); by1 = static_cast<float>(Line2Y1);
        bx2 = static_cast<float>(Line2X2); by2 = static_cast<float>(Line2Y2);
    }

    const bool aVertical = ax1 == ax2;
    const bool bVertical = bx1 == bx2;

    if (aVertical != bVertical) {
        // One vertical segment (v) against a slanted or level one (s).
        const float vx = aVertical ? ax1 : bx1;
        const float vy1 = aVertical ? ay1 : by1;
        const float vy2 = aVertical ? ay2 : by2;
        const float sx1 = aVertical ? bx1 : ax1;
        const float sy1 = aVertical ? by1 : ay1;
        const float sx2 = aVertical ? bx2 : ax2;
        const float sy2 = aVertical ? by2 : ay2;
        // The vertical x must lie in the other segment's half-open x range. With s running from x
        // 0 to 10, vx 0 meets it but vx 10 does not.
        if (!(sx1 <= vx && vx < sx2))
            return 0;
        // A level segment gives its y directly; otherwise y is interpolated. For s from (0,0) to
        // (10,20), vx 5 gives y 10.
        const float y = sy1 == sy2 ? sy1 : (sy2 - sy1) * (vx - sx1) / (sx2 - sx1) + sy1;
        if (!StorePoint(vx, y, X, Y))
            return 0;
        // The range test uses the rounded Y, so a crossing within half a unit beyond a vertical
        // end can still count.
        return Between(Y, vy1, vy2) ? 1 : 0;
    }

    float k1, b1, k2, b2;
    LineSlopeIntercept(ax1, ay1, ax2, ay2, k1, b1);
    LineSlopeIntercept(bx1, by1, bx2, by2, k2, b2);

    if (k1 != k2) {
        // x is computed in double from the float slopes and intercepts. For k1 1, b1 0 against k2
        // -1, b2 10, this gives x 5 and y 5.
        const double x = (static_cast<double>(b1) - b2) / (static_cast<double>(k2) - k1);
        const float y = static_cast<float>(k1 * x + b1);
        // inside is tested on the unrounded x. X and Y are written even when the crossing lies
        // outside a segment, and the result is then 0.
        const bool inside = ax1 <= x && x < ax2 && bx1 <= x && x < bx2;
        if (!StorePoint(x, y, X, Y))
            return 0;
        return inside ? 1 : 0;
    }

    // Parallel: one line only when both intercepts agree (compared exactly).
    if (bx1 > ax2 || bx2 < ax1)
        return 0;
    // The intercepts are compared exactly in double, so segments whose intercepts differ in the
    // last bits count as not meeting.
    if (static_cast<double>(by1) - static_cast<double>(k1) * bx1
        != static_cast<double>(ay1) - static_cast<double>(k2) * ax1)
        return 0;
    float lo, hi;
    MaxValue(ax1, bx1, lo);
    MinValue(ax2, bx2, hi);
    const float ylo = (lo - bx1) * k1 + by1;
    // Ranges that share only one x give a single common point and result 1.
    if (lo == hi)
        return StorePoint(lo, ylo, X, Y) ? 1 : 0;
    const float yhi = (hi - bx1) * k1 + by1;
    // This is the midpoint of the common part. Segments a over x 0..10 and b over 4..20, both on y
    // = x, overlap on 4..10, giving (7, 7) and result 2.
    const float mx = lo + (hi - lo) / 2.0f;
    const float my = ylo + (yhi - ylo) / 2.0f;
    return StorePoint(mx, my, X, Y) ? 2 : 0;
}
