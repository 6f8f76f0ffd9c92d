/*
 * Computes lamp sizes and boxes for a zoom, rounding half to even and turning any rounding failure
 * into an empty box. LitLamps only collects what the header's ForEachLit visits.
 */
#include "anidesign/FlowLampRules.h"

#include <cmath>

#include "foundation/Numeric.h"

std::vector<int32_t> FlowLampRules::LitLamps(int32_t L, const FlowLitRule& rule, int32_t frame)
{
    std::vector<int32_t> lit;
    ForEachLit(L, rule, frame, [&lit](int32_t d) { lit.push_back(d); });
    return lit;
}

FlowLampSize FlowLampRules::LampSize(int32_t Diameter, int32_t zoom)
{
    const double z = zoom / 100.0;
    FlowLampSize s;
    // A failed rounding gives t = 0, hence lo = hi = 1. Diameter 3 at zoom 100 gives t = 3, hi 2,
    // lo 1; at zoom 150, 4.5 rounds to 4, giving hi = lo = 2.
    s.t = TryRoundHalfEven(Diameter * z).value_or(0);
    // ceil and floor of t / 2 for any sign of t.
    const int32_t half = s.t / 2;
    const bool odd = s.t % 2 != 0;
    s.hi = odd && s.t > 0 ? half + 1 : half;
    // Integer division truncates toward zero, so for t = -3 half is -1, and lo must step down to
    // -2; both are then raised to 1.
    s.lo = odd && s.t < 0 ? half - 1 : half;
    if (s.hi < 1)
        s.hi = 1;
    if (s.lo < 1)
        s.lo = 1;
    return s;
}

QRect FlowLampRules::LampBox(float X, float Y, double z, const FlowLampSize& size)
{
    const double x = X * z;
    const double y = Y * z;
    const auto l = TryRoundHalfEven(x - size.lo);
    const auto t = TryRoundHalfEven(y - size.lo);
    const auto r = TryRoundHalfEven(x + size.hi);
    const auto b = TryRoundHalfEven(y + size.hi);
    // Empty when a corner fails to round or the box has no width or height.
    if (!l || !t || !r || !b || *r <= *l || *b <= *t)
        return {};
    if (int64_t(*r) - *l > kMaxLampSide || int64_t(*b) - *t > kMaxLampSide)
        return {};
    // QRect's right and bottom are inclusive: the box ends one pixel short.
    return QRect(QPoint(*l, *t), QPoint(*r - 1, *b - 1));
}
