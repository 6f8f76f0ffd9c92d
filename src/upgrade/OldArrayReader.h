#pragma once
// Reads a dynamic array of records of the side file. Its descriptor is
// checked against the limits and against the bytes left at minElementBytes
// per element; then each element is read by readElement(reader, element,
// index).
#include <utility>

#include "foundation/RecordCodec.h"

template <class T, class ReadElement>
void ReadOldArray(RecordReader& r, DynArray<T>& a, const ArrayLimits& limits, size_t minElementBytes,
                  ReadElement&& readElement)
{
    const ArrayDescriptor d = r.Descriptor(limits, minElementBytes);
    DynArray<T> fresh;
    fresh.ReDimCounts(d.dims, d.counts, d.lbounds);
    int64_t index = d.dims ? d.lbounds[0] : 0;
    for (T& e : fresh.Storage())
        readElement(r, e, index++);
    a = std::move(fresh);
}

// The limits of an array of the side file: one dimension, lower bound 0 or
// 1, at most maxCount elements. An array the conversion walks must be
// dimensioned; one it does not walk (element 0 of its parent, which carries
// nothing) may be stored never dimensioned.
inline ArrayLimits OldArrayLimits(bool walked, int64_t maxCount = INT32_MAX)
{
    ArrayLimits l;
    l.minDims = walked ? 1 : 0;
    l.maxDims = 1;
    l.maxCount[0] = maxCount;
    l.minLBound[0] = 0;
    l.maxLBound[0] = 1;
    return l;
}
