#pragma once
// Segments for the workspace's window tests, made straight in the store.
#include "animation/zlAniDesignClass.h"
#include "core/MainData.h"
#include "core/zlGroupingClass.h"

// Gives segment a `frames` frames for each of `lamps` lamps, lamp l in frame
// f at levelOf(l, f).
template <class LevelOf>
void FillSegmentFrames(AniRecord& a, int32_t lamps, int32_t frames, LevelOf levelOf)
{
    a.ZhenCount = frames;
    a.Frames.ReDim(0, lamps);
    for (int32_t l = 1; l <= lamps; ++l) {
        a.Frames(l).Colors.ReDim(0, frames);
        for (int32_t f = 1; f <= frames; ++f)
            a.Frames(l).Colors(f) = levelOf(l, f);
    }
}

// Appends a segment of `frames` frames to group zu, every lamp at `level` in
// every frame, and rebuilds the play orders.
inline void AppendLitSegment(int32_t zu, int32_t frames, int32_t level)
{
    const int32_t id = AniDesign().AddAin(zu, true);
    FillSegmentFrames(MainData().Groups(zu).AniRecords(id), Grouping().ZuInsHaoCount(zu), frames,
                      [level](int32_t, int32_t) { return level; });
    AniDesign().AniModeInit(false);
}
