#pragma once
// How a segment of one group is made to suit another: the group types that
// accept each other's segments, and the fitting of a segment's frames to a
// group's lamp count. The segment paste and the group paste share both.
#include <cstdint>

struct AniRecord;

class SegmentFit {
public:
    // Equal types, or both among 0 (single colour), 5 and 6 (transparent
    // and masking pictures).
    static bool TypesCompatible(int32_t t1, int32_t t2);
    // Gives the segment lamps 0..lamps: the lamps it has beyond are dropped,
    // the lamps it lacks get dark frames, as many as its last lamp has (its
    // frame count when that lamp has none). False, and the segment as it
    // was, when the frames would not fit the store or the frame count is
    // negative.
    static bool FitToLamps(AniRecord& a, int32_t lamps);
};
