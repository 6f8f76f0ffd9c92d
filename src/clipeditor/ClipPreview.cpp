/*
 * Colours the current group's elements from one frame of the clip planes, and runs the looping
 * clip preview as a chain of clock callbacks. Start defers beginPass and frameStep. frameStep
 * colours and renders one frame, then schedules waitTurn, which either waits again or calls
 * frameStep once the frame's time is up. Pos, shown_ and frameStart_ carry the state between
 * callbacks, on_ gates every callback, and a cleared PreviewRunning ends the chain.
 */
#include "clipeditor/ClipPreview.h"

#include <algorithm>

#include "clipeditor/ClipDocument.h"
#include "core/AniCursor.h"
#include "core/ClipPlane.h"
#include "core/GroupTypes.h"
#include "core/MainData.h"
#include "core/SharedHelpers.h"
#include "player/EditPreviewFlag.h"
#include "player/PlayerClock.h"

namespace {

// The group type whose elements take a flat RGB colour in the preview.
constexpr int32_t kFlatColourType = 1;
constexpr float kFullLevel = 255.0f;

}  // namespace

void ClipPreview::ColorFrame(const ClipDocument& doc, int32_t frame, bool ChannelView, const SetColorFn& set)
{
    if (!set)
        return;
    const ClipEditorState& s = doc.State;
    const int32_t zu = CurrentZu();
    // Group 0 and groups outside the group table send nothing.
    if (zu < 1 || !MainData().Groups.InRange(zu))
        return;
    const ZuRecord& group = MainData().Groups(zu);
    const DynArray<ClipPlane>& planes = ClipPlanes();
    // A missing plane, a level table that is not two-dimensional, or a lamp or frame outside it
    // all read as level 0, so a short clip goes dark instead of failing.
    const auto level = [&](int plane, int32_t lamp) -> uint8_t {
        if (!planes.InRange(plane))
            return 0;
        const DynArray<uint8_t>& l = planes(plane).Levels;
        return l.Dims() == 2 && l.InRange(lamp, frame) ? l(lamp, frame) : 0;
    };
    const bool rgb = ChannelView ? IsRGBGroup(s.GroupType) : s.GroupType == kFlatColourType;
    // Channel 0 sends all three levels, while channels 1 to 3 keep only their own; for example,
    // channel 2 sends (0, L2, 0).
    const int32_t ch = ChannelView ? s.Channels : 0;
    for (int32_t lamp = 1; lamp <= s.LampCount; ++lamp) {
        // The first lamp missing from the group's lamp table ends the loop, and a lamp without
        // element ids is skipped.
        if (!group.LampIds.InRange(lamp))
            break;
        const DynArray<int32_t>& ids = group.LampIds(lamp).Ids;
        if (!ids.IsDimensioned())
            continue;
        const uint8_t L1 = level(1, lamp);
        const uint8_t L2 = rgb ? level(2, lamp) : 0;
        const uint8_t L3 = rgb ? level(3, lamp) : 0;
        // Index 0 of ids is skipped even when its lower bound is 0.
        for (int64_t j = std::max<int64_t>(1, ids.LBound()); j <= ids.UBound(); ++j) {
            // As brightness, the level is scaled to 0..1: 128 gives about 0.502, with the RGB
            // values left at 0.
            if (!rgb)
                set(ids(j), static_cast<float>(L1) / kFullLevel, 0, 0, 0);
            else
                set(ids(j), 0, ch == 0 || ch == 1 ? L1 : 0, ch == 0 || ch == 2 ? L2 : 0, ch == 0 || ch == 3 ? L3 : 0);
        }
    }
}

QString ClipPreview::StatusText(int32_t Pos, int32_t Frames)
{
    return QStringLiteral("第%1帧/共%2帧").arg(Pos).arg(Frames);
}

ClipPreview::ClipPreview(ClipDocument& doc, PlayerClock& clock)
    : doc_(doc)
    , clock_(clock)
{
}

ClipPreview::~ClipPreview()
{
    if (on_)
        clock_.Cancel();
}

void ClipPreview::Start()
{
    if (on_)
        return;
    on_ = true;
    // Going through the clock lets Start return before the first frame is drawn.
    clock_.CallAfter(0, [this] {
        beginPass();
        frameStep();
    });
}

void ClipPreview::Stop()
{
    if (!on_)
        return;
    on_ = false;
    clock_.Cancel();
}

void ClipPreview::beginPass()
{
    ClampSpeedIndex(MainData().SpeedIndex);
    // With Pos at 0, the following ++Pos shows frame 1.
    Pos = 0;
}

void ClipPreview::frameStep()
{
    if (!on_)
        return;
    // The stop first: an ended preview draws nothing more.
    if (!PreviewRunning()) {
        Stop();
        if (Ended)
            Ended();
        return;
    }
    frameStart_ = clock_.NowMs();
    const int32_t frames = doc_.State.FrameCount;
    // An empty clip keeps re-checking every kRestartMs until frames appear.
    if (frames < 1) {
        clock_.CallAfter(kRestartMs, [this] { frameStep(); });
        return;
    }
    // Past the end (or the slider at its end): the clip starts over.
    if (Pos < 0 || Pos >= frames)
        beginPass();
    ++Pos;
    ColorFrame(doc_, Pos, false, SetColor);
    if (Render)
        Render();
    shown_ = Pos;
    if (FrameShown)
        FrameShown(Pos, frames);
    // A 40 ms period waits 39.7 ms, and any period beyond that is capped at 1 s.
    clock_.CallAfter(std::min(double(FramePeriodMs()) - kSlackMs, kLongestWaitMs), [this] { waitTurn(); });
}

void ClipPreview::waitTurn()
{
    if (!on_)
        return;
    if (!PreviewRunning()) {
        frameStep();
        return;
    }
    // While paused, shown_ holds the frame on display, so only the slider writing a different Pos
    // resumes stepping.
    if (Paused) {
        // The slider moved: the frame after its value comes next.
        if (Pos != shown_)
            frameStep();
        else
            clock_.CallAfter(kPausePollMs, [this] { waitTurn(); });
        return;
    }
    // This is the time elapsed since the frame started. A negative value counts as due.
    const double e = clock_.NowMs() - frameStart_;
    const double due = std::min(double(FramePeriodMs()) - kSlackMs, kLongestWaitMs);
    if (e >= due || e < 0)
        frameStep();
    else
        clock_.CallAfter(due - e, [this] { waitTurn(); });
}
