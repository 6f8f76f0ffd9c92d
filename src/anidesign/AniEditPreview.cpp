/*
 * Runs the preview as a chain of clock callbacks. Start and ParamsChanged schedule frameStep.
 * frameStep begins a pass when one is due, draws a single frame and hands over to waitTurn, which
 * reschedules itself until the frame period is over and then moves to the next frame. Each
 * callback checks on_ first, so Stop ends the chain. The render type, first channel and last frame
 * are read once in beginPass, from the current group and ClipPlanes, and stay fixed until the next
 * pass begins.
 */
#include "anidesign/AniEditPreview.h"

#include <algorithm>

#include "anidesign/AniEditFlags.h"
#include "anidesign/EditPreviewRenderer.h"
#include "core/AniCursor.h"
#include "core/AniStyleRecord.h"
#include "core/AniTypeCodes.h"
#include "core/ClipPlane.h"
#include "core/GroupTypes.h"
#include "core/MainData.h"
#include "core/SharedHelpers.h"
#include "player/EditPreviewFlag.h"
#include "player/PlayerClock.h"

namespace {

// Last frame of a plane's levels; 0 for a plane without two-index levels.
int32_t LastFrameOf(const ClipPlane& p)
{
    // drawFrame reads levels(lamp, frame), so the second index counts frames. A plane shaped any
    // other way gives 0, which makes its pass empty and leaves the preview idle.
    return p.Levels.Dims() == 2 ? p.Levels.UBound(2) : 0;
}

// The type of the current group; 0 when there is none.
int32_t CurrentGroupType()
{
    const int32_t zu = CurrentZu();
    // Index 0 is taken as no group, as is any index outside Groups.
    return MainData().Groups.InRange(zu) && zu >= 1 ? MainData().Groups(zu).ZuType : 0;
}

} // namespace

AniEditPreview::AniEditPreview(PlayerClock& clock, EditPreviewRenderer& renderer)
    : clock_(clock)
    , renderer_(renderer)
{
}

AniEditPreview::~AniEditPreview()
{
    // The scheduled lambdas capture this, so the pending callback is cancelled before the preview
    // is destroyed.
    if (on_)
        clock_.Cancel();
}

void AniEditPreview::Start()
{
    if (on_)
        return;
    on_ = true;
    // A restart always begins a fresh pass, even when the preview was idle before it stopped.
    idle_ = false;
    passStart_ = true;
    clock_.CallAfter(0, [this] { frameStep(); });
}

void AniEditPreview::Stop()
{
    if (!on_)
        return;
    on_ = false;
    idle_ = false;
    clock_.Cancel();
}

void AniEditPreview::ParamsChanged()
{
    if (!on_ || !idle_)
        return;
    // Only an idle preview has no callback pending. Scheduling here during a pass would start a
    // second chain of callbacks.
    idle_ = false;
    passStart_ = true;
    clock_.CallAfter(0, [this] { frameStep(); });
}

void AniEditPreview::beginPass()
{
    ClampSpeedIndex(MainData().SpeedIndex);
    // Because the flag is cleared here, a generation made during the pass restarts it only once,
    // at the next frameStep.
    EditParaChanged() = false;
    renderer_.ClsPlayTempData();
    renderType_ = CurrentGroupType();
    const DynArray<ClipPlane>& planes = ClipPlanes();
    // With more than one plane, channel 0 is skipped and channels 1 to 3 are drawn. A single plane
    // draws only channel 0.
    firstChannel_ = planes.IsDimensioned() && planes.Count() > 1 ? 1 : 0;
    // A full-colour group whose first block is not kAniTypeCustom is drawn with render type 1
    // instead of its group type.
    if (IsRGBGroup(renderType_) && EditParaTable()[1].AniType != kAniTypeCustom)
        renderType_ = 1;
    // The pass length comes from the first drawn channel. drawFrame skips any frame that another
    // channel lacks.
    lastFrame_ = planes.InRange(firstChannel_) ? LastFrameOf(planes(firstChannel_)) : 0;
    frame_ = 1;
    passStart_ = false;
}

void AniEditPreview::frameStep()
{
    if (!on_)
        return;
    // The stop first: a closed editor is never written to.
    if (!PreviewRunning()) {
        Stop();
        return;
    }
    if (passStart_ || EditParaChanged())
        beginPass();
    // This is true only for a clip with lastFrame_ 0. When waitTurn steps past the end, the pass
    // restarts and frame_ becomes 1 again.
    if (frame_ > lastFrame_) {
        // Nothing to show: wait for a change.
        idle_ = true;
        return;
    }
    drawFrame();
    clock_.CallAfter(0, [this] { waitTurn(); });
}

void AniEditPreview::drawFrame()
{
    if (FrameShown)
        FrameShown(frame_);
    // The start time is taken before the Play calls, so drawing time counts within the frame
    // period.
    frameStart_ = clock_.NowMs();
    const DynArray<ClipPlane>& planes = ClipPlanes();
    const AniStyleRecord& state = AniEditState();
    const DynArray<ElementShapeList>& shapes = state.ElementShapes;
    // Channels above 3 are never drawn. An undimensioned ClipPlanes gives -1, so the loop does not
    // run.
    const int32_t lastChannel = planes.IsDimensioned() ? std::min(planes.UBound(), 3) : -1;
    for (int32_t c = firstChannel_; c <= lastChannel; ++c) {
        const bool shown = c == 0 || (c == 1 && state.PreviewRed) || (c == 2 && state.PreviewGreen)
                           || (c == 3 && state.PreviewBlue);
        if (!shown)
            continue;
        const DynArray<uint8_t>& levels = planes(c).Levels;
        // A channel without this frame is skipped rather than read out of range.
        if (levels.Dims() != 2 || frame_ > levels.UBound(2) || frame_ < levels.LBound(2))
            continue;
        const AniEditPara& block = state.EditParaTable[c];
        const int32_t lastLamp = levels.UBound(1);
        for (int32_t n = std::max(1, levels.LBound(1)); n <= lastLamp; ++n) {
            // The first lamp that is missing from ElementShapes ends this channel's lamps.
            if (!shapes.InRange(n))
                break;
            const uint8_t v = levels(n, frame_);
            const DynArray<ElementShape>& items = shapes(n).Items;
            if (!items.IsDimensioned())
                continue;
            for (int32_t j = std::max(1, items.LBound()); j <= items.UBound(); ++j)
                renderer_.Play(items(j).ID, v, c, block.GradientType, block.GradientLevels, renderType_);
        }
    }
    // Render runs once, after all Play calls. Without a Surface or picture the Play calls still
    // run, but nothing is rendered.
    if (Surface)
        if (PictureSurface* pic = Surface())
            renderer_.Render(*pic);
}

void AniEditPreview::waitTurn()
{
    if (!on_)
        return;
    const double e = clock_.NowMs() - frameStart_;
    const double due = double(FramePeriodMs()) - kSlackMs;
    // An elapsed time below 0 or beyond kLongestWaitMs advances at once. Example: with
    // FramePeriodMs 40, due is 39.7; at e 12 the next check comes 27.7 ms later.
    if (e >= due || e < 0 || e > kLongestWaitMs) {
        ++frame_;
        if (frame_ > lastFrame_)
            passStart_ = true;
        frameStep();
        return;
    }
    const double untilDue = due - e;
    // The extra 0.001 puts that check just past the longest wait, so e > kLongestWaitMs holds
    // there.
    const double untilLongest = kLongestWaitMs - e + 0.001;
    // Never less than a small step, so that a frame due within the clock's
    // rounding still comes.
    clock_.CallAfter(std::max(kLeastTurnMs, std::min(untilDue, untilLongest)), [this] { waitTurn(); });
}
