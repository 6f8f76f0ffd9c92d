#pragma once
// Small conversions of the clip grid shared by the document's files: grid
// coordinates to whole numbers and colours from their bytes.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "foundation/Numeric.h"

namespace ClipGrid {

// Grid coordinates far outside any clip are held here so that rounding them
// cannot overflow.
inline constexpr double kLimit = 1.0e9;

inline double Held(double v)
{
    return v == v ? std::clamp(v, -kLimit, kLimit) : 0.0;
}
// Nearest whole number, halves to even.
inline int32_t Whole(double v)
{
    return RoundHalfEven(Held(v));
}
inline int32_t Floor(double v)
{
    return Whole(std::floor(Held(v)));
}
inline int32_t Ceil(double v)
{
    return Whole(std::ceil(Held(v)));
}
inline int32_t Trunc(double v)
{
    return Whole(std::trunc(Held(v)));
}

// A colour from its bytes, red in the low byte.
constexpr int32_t Rgb(int r, int g, int b)
{
    return r | (g << 8) | (b << 16);
}

}  // namespace ClipGrid
