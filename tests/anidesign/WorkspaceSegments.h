#pragma once
// Segments for the workspace's window tests, made straight in the store.
#include "animation/zlAniDesignClass.h"
#include "core/MainData.h"
#include "core/zlGroupingClass.h"

// Appends a segment of `frames` frames to group zu, every lamp at `level` in
// every frame, and rebuilds the play orders.
inline void AppendLitSegment(int32_t zu, int32_t frames, int32_t level)
{
    const int32_t id = AniDesign().AddAin(zu, true);
    AniRecord& a = MainData().Groups(zu).AniRecords(id);
    a.ZhenCount = frames;
    const int32_t lamps = Grouping().ZuInsHaoCount(zu);
    a.Frames.ReDim(0, lamps);
    for (int32_t l = 1; l <= lamps; ++l) {
        a.Frames(l).Colors.ReDim(0, frames);
        for (int32_t f = 1; f <= frames; ++f)
            a.Frames(l).Colors(f) = level;
    }
    AniDesign().AniModeInit(false);
}
