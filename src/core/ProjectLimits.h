#pragma once
// The fixed sizes of a project and the limits its reader applies to the
// dynamic arrays of the project record.
#include <cstdint>

#include "foundation/RecordReader.h"

// Groups 1..120 and lamp numbers 1..500 of every project.
inline constexpr int32_t kMaxZu = 120;
inline constexpr int32_t kMaxHao = 500;

// A one-index array that is either never dimensioned or runs from lower bound
// 0 with at most maxCount elements (the bytes left bound it further).
inline ArrayLimits FromZeroLimits(int64_t maxCount = INT32_MAX)
{
    ArrayLimits l;
    l.minDims = 0;
    l.maxDims = 1;
    l.maxCount[0] = maxCount;
    l.minLBound[0] = 0;
    l.maxLBound[0] = 0;
    return l;
}
