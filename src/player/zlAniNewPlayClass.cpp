#include "player/zlAniNewPlayClass.h"

#include <algorithm>
#include <climits>

#include "core/MainData.h"
#include "foundation/Numeric.h"
#include "core/SharedHelpers.h"
#include "player/FrameRules.h"
#include "player/PlayData.h"
#include "player/QtPlayerClock.h"

zlAniNewPlayClass::zlAniNewPlayClass(QObject* parent)
    : zlAniNewPlayClass(std::make_unique<QtPlayerClock>(), parent)
{
}

zlAniNewPlayClass::zlAniNewPlayClass(std::unique_ptr<PlayerClock> clock, QObject* parent)
    : QObject(parent)
    , clock_(std::move(clock))
{
}

zlAniNewPlayClass::~zlAniNewPlayClass()
{
    clock_->Cancel();
}

bool zlAniNewPlayClass::Play(PictureSurface& Pic, bool IsDrawToAVI)
{
    if (running_)
        return false;
    const PlayDataRecord& data = PlayData();
    if (!FrameBuffer::SizeAllowed(data.Width, data.Height))
        return false;
    // The background and the prepared compositor are kept from the last
    // Play while the play data keep their pixels, group types and size.
    const bool kept = compositor_.PreparedFor(data) && background_.Width() == data.Width
        && background_.Height() == data.Height;
    if (!FramePixels().Create(data.Width, data.Height) || (!kept && !background_.Create(data.Width, data.Height)))
        return false;
    width_ = data.Width;
    height_ = data.Height;
    attachPicture(Pic);
    export_ = IsDrawToAVI;
    IsStop = false;
    Pause = false;
    if (!kept) {
        BuildBackground(data.Elements, background_);
        compositor_.Prepare(data);
    }
    FramePixels().CopyFrom(background_);
    if (export_) {
        nStep = 1;
        // An export always holds the whole show, whatever frame the window
        // stood on.
        PlayPos() = 0;
    }
    running_ = true;
    waiting_ = false;
    starting_ = true;
    if (!beginPass())
        return true;
    clock_->CallAfter(0, [this] { frameStep(); });
    return true;
}

void zlAniNewPlayClass::StopPlay()
{
    IsStop = true;
    // A stop made while the player waits is seen by the next turn of the
    // wait, which comes at once; one made before the first frame ends play
    // at once.
    if (running_ && starting_)
        finish();
    else if (running_ && waiting_)
        scheduleTurn(0);
}

void zlAniNewPlayClass::ClsBitMap()
{
    const PlayDataRecord& data = PlayData();
    FramePixels().Create(data.Width, data.Height);
}

bool zlAniNewPlayClass::beginPass()
{
    if (IsStop) {
        finish();
        return false;
    }
    speedStart_ = clock_->NowMs();
    speedCount_ = 0;
    if (PlayPos() > MainData().TotalZhen)
        PlayPos() = 0;
    return true;
}

void zlAniNewPlayClass::frameStep()
{
    waiting_ = false;
    starting_ = false;
    if (!running_)
        return;
    // The capture may have made the buffers anew for another picture size,
    // and the box may have gone with its window.
    const PlayDataRecord& data = PlayData();
    FrameBuffer& frame = FramePixels();
    if (data.Width != width_ || data.Height != height_ || frame.Width() != width_ || frame.Height() != height_
        || pictureGone()) {
        finish();
        return;
    }
    if (nStep < 1)
        nStep = 1;
    auto advance = [this] {
        const int64_t next = int64_t(PlayPos()) + nStep;
        PlayPos() = static_cast<int32_t>(std::min<int64_t>(next, INT32_MAX));
        return next <= MainData().TotalZhen;
    };
    if (!advance()) {
        // The pass is over.
        if (export_) {
            finish();
            return;
        }
        if (!beginPass())
            return;
        // A show too short for even one step would start pass after pass
        // without ever showing a frame.
        if (!advance()) {
            finish();
            return;
        }
    }

    frameStart_ = clock_->NowMs();
    const CompositeSwitches switches = CompositeSwitches::Of(data);
    if (export_ || switches.LayerBlend)
        frame.CopyFrom(background_);
    const FlowLineGroups flows = FlowLineGroups::FromProject(MainData());
    const int32_t zen = PlayPos();
    compositor_.CompositeFrame(frame, data, zen, flows);
    if (IsStop) {
        // The frame being composed is not shown.
        finish();
        return;
    }

    if (!showFrame()) {
        finish();
        return;
    }
    QPointer<zlAniNewPlayClass> alive(this);
    emit ZenChange(zen);
    if (!alive || !running_)
        return;
    held_ = PlayPos();
    waiting_ = true;
    // The first turn of the wait comes once the pending events have run.
    scheduleTurn(0);
}

void zlAniNewPlayClass::scheduleTurn(double delayMs)
{
    clock_->CallAfter(delayMs, [this] { waitTurn(); });
}

void zlAniNewPlayClass::waitTurn()
{
    if (!running_ || !waiting_)
        return;
    if (export_) {
        afterWait();
        return;
    }
    if (Pause) {
        if (PlayPos() != held_) {
            afterWait();
            return;
        }
        if (IsStop) {
            finish();
            return;
        }
        scheduleTurn(kPausePollMs);
        return;
    }
    const double e = clock_->NowMs() - frameStart_;
    const double due = double(FramePeriodMs()) * double(nStep) - kSlackMs;
    if (due <= e || e > kLongestWaitMs) {
        afterWait();
        return;
    }
    if (IsStop) {
        finish();
        return;
    }
    // Wake when the frame is due, and now and then before that so that a
    // shorter period or a pause takes effect.
    const double untilDue = due - e;
    const double untilLongest = kLongestWaitMs - e + 0.001;
    // Never less than a small step, so that a frame due within the clock's
    // rounding still comes.
    scheduleTurn(std::max(kLeastTurnMs, std::min({untilDue, untilLongest, kLongestTurnMs})));
}

void zlAniNewPlayClass::afterWait()
{
    waiting_ = false;
    speedCount_ += std::max<int32_t>(nStep, 1);
    if (speedCount_ >= 6) {
        const double elapsedMs = clock_->NowMs() - speedStart_;
        // No time measured yet (a coarse clock or no waiting): the frames stay
        // counted until some time has passed.
        if (elapsedMs > 0) {
            const std::optional<int32_t> speed = TryRoundHalfEven(double(speedCount_) / (elapsedMs / 1000.0));
            speedCount_ = 0;
            speedStart_ = clock_->NowMs();
            if (speed) {
                QPointer<zlAniNewPlayClass> alive(this);
                emit ZenSpeed(*speed);
                if (!alive || !running_)
                    return;
            }
        }
    }
    frameStep();
}

void zlAniNewPlayClass::finish()
{
    clock_->Cancel();
    const bool wasRunning = running_;
    running_ = false;
    waiting_ = false;
    starting_ = false;
    IsStop = true;
    // The background stays with the prepared compositor for the next Play.
    if (wasRunning)
        emit PlayEnded();
}
