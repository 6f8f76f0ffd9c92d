#pragma once
// Bringing every segment of the project in line with the drawing after it
// changed ("更新绘图改变到动画"): a segment's frames hold one colour list per
// lamp of its group as the group was when the segment was made; elements
// deleted or added, numbers or groups changed leave them unfit.
//
// The run counts the in-use segments of the enabled groups (the progress
// maximum), rebuilds the play-order tables, then handles each in-use segment
// of each enabled group 1..120 in turn, with the current-segment cursor on
// it (group, the segment's play position, the play order's segment there):
// - a flow-strip group's segment stays as it is (its lamps are placed anew
//   whenever FlowList is rebuilt);
// - a custom segment (all four blocks of type 99) gets one colour list per
//   lamp the group has now: the lists of the remaining lamps kept, those
//   beyond dropped, and each new lamp a list of frames 0..ZhenCount, all
//   dark, so that every reader of frames 1..ZhenCount finds them;
// - every other segment is generated again from its stored parameters by
//   the effect editor's RestAni, with no window.
// The cursor is left on the last segment handled. At the end (also of a run
// given up halfway) the group totals and the show's total are summed again:
// a regenerated segment may have another length, and every reader of the
// totals (the rows, the player, the output, the chip) takes the new one.
//
// The run goes one segment per Step, so that a window can let events run
// and show its progress in between; Run does it all at once.
#include <cstdint>

#include "anidesign/AniEditModel.h"

struct AniRecord;

class ResetAinDataChange {
public:
    // Regenerates through the given effect editor (the program's: AniEditor()).
    explicit ResetAinDataChange(AniEditModel& editor);
    ~ResetAinDataChange();
    ResetAinDataChange(const ResetAinDataChange&) = delete;
    ResetAinDataChange& operator=(const ResetAinDataChange&) = delete;

    // Counts the segments (Maximum, Value 0) and rebuilds the play orders.
    void Begin();
    // Handles the next segment; false, with nothing done, when none is left.
    bool Step();
    // Begin, then every Step.
    void Run();

    int32_t Maximum() const { return maximum_; }
    int32_t Value() const { return value_; }
    bool Running() const { return running_; }

    // In-use segments of the groups whose Enabled flag is set.
    static int32_t CountSegments();
    // A custom segment's colour lists fitted to `lamps` lamps.
    static void FitCustomFrames(AniRecord& a, int32_t lamps);

private:
    void HandleSegment(int32_t zu, int32_t j);
    void Finish();

    AniEditModel& editor_;
    AniEditWorkspace workspace_;  // the editor's, put back after the run
    bool running_ = false;
    int32_t maximum_ = 0;
    int32_t value_ = 0;
    int32_t zu_ = 1;  // the next segment to look at: group, segment id
    int32_t j_ = 1;
};
