// One level of undo: a copy of the four planes and the current frame, taken
// before an edit and put back once. A burst of step commands shares the
// snapshot taken before its first step.
#include <cmath>

#include "clipeditor/ClipDocument.h"
#include "player/QtPlayerClock.h"

namespace {

// A reading of the clock as the 32-bit millisecond counter it stands for.
uint32_t Reading(const PlayerClock& clock)
{
    const double ms = std::floor(clock.NowMs());
    return static_cast<uint32_t>(static_cast<uint64_t>(static_cast<int64_t>(std::fmod(ms, 4294967296.0))));
}

}  // namespace

void ClipDocument::SaveUndo()
{
    ClipEditorState& s = State;
    if (!s.EditorArmed)
        return;
    s.UndoPlanes = ClipPlanes();
    if (s.UndoPlanes.InRange(0))
        s.UndoPlanes(0).UndoFrame = s.CurrentFrame;
    s.UndoAvailable = true;
    if (Events.UndoEnabled)
        Events.UndoEnabled(true);
}

void ClipDocument::RestoreUndo()
{
    ClipEditorState& s = State;
    if (!s.UndoAvailable)
        return;
    DynArray<ClipPlane>& planes = ClipPlanes();
    int32_t frames = s.FrameCount;
    for (int i = 0; i <= 3; ++i) {
        if (!planes.InRange(i) || !s.UndoPlanes.InRange(i))
            continue;
        planes(i).Levels = s.UndoPlanes(i).Levels;
        if (i == 3 && planes(i).Levels.Dims() == 2)
            frames = planes(i).Levels.UBound(2);
    }
    s.StepCounter = 0;
    ResetAutoTempCurrently();
    Notify(Events.ResetStepFill);
    s.CurrentFrame = s.UndoPlanes.InRange(0) ? s.UndoPlanes(0).UndoFrame : 1;
    Notify(Events.PlaceFrameMarker);
    s.UndoAvailable = false;
    if (Events.UndoEnabled)
        Events.UndoEnabled(false);
    if (frames == s.FrameCount) {
        RedrawGrid();
    } else {
        s.FrameCount = frames;
        Notify(Events.Layout);
    }
}

void ClipDocument::StepUndo()
{
    ClipEditorState& s = State;
    if (!clock_) {
        ownClock_ = std::make_unique<QtPlayerClock>();
        clock_ = ownClock_.get();
    }
    // The difference of two 32-bit readings, read as signed, so a wrap of
    // the counter does not disturb the rule.
    const int32_t d = static_cast<int32_t>(Reading(*clock_) - s.LastStepTime);
    if (!s.StepTimed || d > kStepBurstMs)
        SaveUndo();
    s.StepTimed = true;
    s.LastStepTime = Reading(*clock_);
}
