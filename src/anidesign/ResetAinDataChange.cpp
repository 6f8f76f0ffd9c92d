/*
 * Works as a resumable cursor. Begin saves the editor's workspace, counts the segments and
 * rebuilds the tables. Each Step resumes at zu_/j_, handles one in-use segment and moves the
 * cursor on. Finish resums the totals and restores the workspace. It runs when Step runs out, or
 * from Begin and the destructor when a run was left open. HandleSegment moves the global cursor
 * onto the segment and dispatches by group and segment kind.
 */
#include "anidesign/ResetAinDataChange.h"

#include <algorithm>
#include <utility>

#include "animation/zlAniDesignClass.h"
#include "animation/zlAniTypeClass.h"
#include "core/AniCursor.h"
#include "core/MainData.h"
#include "core/ProjectLimits.h"
#include "core/zlGroupingClass.h"
#include "player/FrameRules.h"

namespace {

bool GroupEnabled(int32_t zu)
{
    const DynArray<ZuRecord>& groups = MainData().Groups;
    return groups.InRange(zu) && groups(zu).Enabled != 0;
}

}  // namespace

ResetAinDataChange::ResetAinDataChange(AniEditModel& editor)
    : editor_(editor)
{
}

ResetAinDataChange::~ResetAinDataChange()
{
    if (running_)
        Finish();
}

int32_t ResetAinDataChange::CountSegments()
{
    int32_t n = 0;
    for (int32_t zu = 1; zu <= kMaxZu; ++zu) {
        if (!GroupEnabled(zu))
            continue;
        const DynArray<AniRecord>& segs = MainData().Groups(zu).AniRecords;
        if (!segs.IsDimensioned())
            continue;
        // Index 0 is never counted, even when the array starts there.
        for (int32_t j = std::max(1, segs.LBound()); j <= segs.UBound(); ++j)
            n += segs(j).InUse != 0;
    }
    return n;
}

void ResetAinDataChange::FitCustomFrames(AniRecord& a, int32_t lamps)
{
    lamps = std::max(0, lamps);
    // Already fitted when the array is indexed 0..lamps; nothing changes.
    if (a.Frames.IsDimensioned() && a.Frames.LBound() == 0 && a.Frames.UBound() == lamps)
        return;
    // The lists of lamps 1..had survive the resize, and ReDimPreserve drops those beyond the new
    // count. For example, 10 lamps growing to 12 gives lamps 11 and 12 dark lists; 10 shrinking to
    // 8 keeps lamps 1..8 as they were.
    const int32_t had = a.Frames.IsDimensioned() ? a.Frames.UBound() : 0;
    a.Frames.ReDimPreserve(0, lamps);
    // New lamps: frames 0..ZhenCount, all dark.
    const int32_t frames = std::max(0, a.ZhenCount);
    for (int32_t l = std::max(1, had + 1); l <= lamps; ++l)
        a.Frames(l).Colors.ReDim(0, frames);
}

void ResetAinDataChange::Begin()
{
    // An unfinished run is closed first, so its saved workspace is put back before it is taken
    // again.
    if (running_)
        Finish();
    // No window takes part: the editor neither refreshes the workspace nor
    // opens the clip editor for each segment.
    workspace_ = std::exchange(editor_.Workspace, AniEditWorkspace{});
    running_ = true;
    maximum_ = CountSegments();
    value_ = 0;
    AniDesign().MakeTable();
    zu_ = 1;
    j_ = 1;
}

bool ResetAinDataChange::Step()
{
    if (!running_)
        return false;
    // j_ goes back to 1 only when moving to the next group, so a Step that returned mid-group
    // resumes within that group.
    for (; zu_ <= kMaxZu; ++zu_, j_ = 1) {
        if (!GroupEnabled(zu_))
            continue;
        const DynArray<AniRecord>& segs = MainData().Groups(zu_).AniRecords;
        if (!segs.IsDimensioned())
            continue;
        for (j_ = std::max(j_, segs.LBound()); j_ <= segs.UBound(); ++j_) {
            if (segs(j_).InUse == 0)
                continue;
            // j_ is advanced before handling, so the next Step starts after this segment.
            const int32_t j = j_++;
            HandleSegment(zu_, j);
            // value_ never passes maximum_, even if more segments are handled than were counted.
            if (maximum_ > value_)
                ++value_;
            return true;
        }
    }
    Finish();
    return false;
}

void ResetAinDataChange::Run()
{
    Begin();
    while (Step()) {
    }
}

void ResetAinDataChange::HandleSegment(int32_t zu, int32_t j)
{
    const ZuRecord& g = MainData().Groups(zu);
    const int32_t pos = g.AniRecords(j).AniPos;
    CurrentZu() = zu;
    CurrentAniPos() = pos;
    // The play order's segment at that position; a segment whose position
    // the play order does not reach is handled itself.
    CurrentAniId() = g.PlayOrder.IsDimensioned() && pos >= 1 && g.PlayOrder.InRange(pos) ? g.PlayOrder(pos) : j;
    if (g.ZuType == PlayZuType::FlowStrip)
        return;
    if (AniTypes().TypeIsCustom()) {
        if (AniRecord* a = zlAniTypeClass::CurrentSegment())
            FitCustomFrames(*a, Grouping().ZuInsHaoCount(zu));
        return;
    }
    editor_.IsAdd = false;
    editor_.RestAni();
}

void ResetAinDataChange::Finish()
{
    running_ = false;
    AniDesign().SumMainTotalZhen();
    editor_.Workspace = std::move(workspace_);
    // Reset after the move, so the member holds no workspace between runs.
    workspace_ = AniEditWorkspace{};
}
