/*
 * Says which group types may take each other's segments, and resizes a segment's per-lamp frame
 * arrays to fit a new lamp count.
 */
#include "animation/SegmentFit.h"

#include "animation/AniGenFrame.h"
#include "core/AniRecord.h"

bool SegmentFit::TypesCompatible(int32_t t1, int32_t t2)
{
    const auto plain = [](int32_t t) { return t == 0 || t == 5 || t == 6; };
    return t1 == t2 || (plain(t1) && plain(t2));
}

bool SegmentFit::FitToLamps(AniRecord& a, int32_t lamps)
{
    if (a.ZhenCount < 0 || lamps < 0)
        return false;
    int32_t k = 0;
    if (a.Frames.Dims() == 1 && a.Frames.UBound() >= 0)
        k = a.Frames.UBound();
    else
        a.Frames.ReDim(0, 0);
    const DynArray<int32_t>& last = a.Frames(k).Colors;
    // The frame count for added lamps comes from the last lamp's colour array, e.g. k = 3 with
    // colours 0..10 gives lamps 4 and 5 colours 0..10 each; ZhenCount is used only when that lamp
    // has no array.
    const int64_t frames = last.Dims() == 1 && last.UBound() >= 0 ? last.UBound() : a.ZhenCount;
    if (lamps == k)
        return true;
    constexpr int64_t kColorBytes = sizeof(int32_t);
    // The store limit is checked only when growing, since shrinking frees memory; the product is
    // done in 64 bits.
    if (lamps > k && (static_cast<int64_t>(lamps) + 1) * (frames + 1) * kColorBytes > AniGenFrame::kMaxPlaneBytes)
        return false;
    a.Frames.ReDimPreserve(0, lamps);
    for (int32_t l = k + 1; l <= lamps; ++l)
        a.Frames(l).Colors.ReDim(0, static_cast<int32_t>(frames));
    return true;
}
