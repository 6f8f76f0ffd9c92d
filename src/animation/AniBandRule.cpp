/*
 * Decides lighting in constant time by turning frame and position into one offset d into block 1,
 * then using floor and ceiling division to test whether any block index 0..n-1 covers d.
 */
#include "animation/AniBandRule.h"

AniBandRule::AniBandRule(int32_t loopStart, int32_t loopWidth, int32_t loopSpacing, int32_t loopCount)
    : s_(loopStart), w_(loopWidth), n_(loopCount),
      period_(static_cast<int64_t>(loopWidth) + loopSpacing),
      none_(loopWidth < 1 || loopCount < 1)
{
    // span_ is set only when blocks touch or overlap, e.g. W=3, S=-1, n=4: period 2, span
    // 3x2+3-1=8.
    if (!none_ && period_ >= 0 && period_ < w_)
        span_ = (n_ - 1) * period_ + w_ - 1;  // below 2^62
}

int64_t AniBandRule::FloorDiv(int64_t a, int64_t b)
{
    const int64_t q = a / b;
    // Truncating division is moved down one when there is a remainder and the signs differ:
    // FloorDiv(-7, 2) gives -4, not -3.
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

bool AniBandRule::IsLit(int64_t p, int64_t f) const
{
    return LitOffset(f - s_ - 1 - p);
}

bool AniBandRule::LitOffset(int64_t d) const
{
    if (none_)
        return false;
    // Block k (0-based) lights d when k x period <= d <= k x period + W - 1.
    int64_t lo;
    int64_t hi;
    if (period_ > 0) {
        // E.g. W=2, period 5, n=2, d=6: lo=CeilDiv(5,5)=1, hi=FloorDiv(6,5)=1; block 1 covers
        // offsets 5..6, so the position is lit.
        lo = CeilDiv(d - w_ + 1, period_);
        hi = FloorDiv(d, period_);
    } else if (period_ == 0) {
        // With period 0 every block sits on the same offsets 0..W-1.
        return d >= 0 && d <= w_ - 1;
    } else {
        // A negative divisor flips the inequalities, so the bounds swap roles.
        lo = CeilDiv(d, period_);
        hi = FloorDiv(d - w_ + 1, period_);
    }
    return std::max<int64_t>(lo, 0) <= std::min<int64_t>(hi, n_ - 1);
}
