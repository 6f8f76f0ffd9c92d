/*
 * Runs repeated passes over a clip's frames on one clock. Start fixes a 100 ms tick grid from now,
 * each Tick begins a pass, and Step shows one frame every 20 ms. Once the last frame is shown, the
 * next Step schedules the following tick. ShowFrame returning false stops it all, and so does
 * Stop.
 */
#include "clipeditor/ClipPreviewStepper.h"

#include <cmath>

#include "player/PlayerClock.h"

ClipPreviewStepper::~ClipPreviewStepper()
{
    Stop();
}

void ClipPreviewStepper::Start(int32_t frames)
{
    Stop();
    if (frames < 1)
        return;
    running_ = true;
    frames_ = frames;
    origin_ = clock_.NowMs();
    ScheduleTick();
}

void ClipPreviewStepper::Stop()
{
    running_ = false;
    frame_ = 0;
    clock_.Cancel();
}

// The next tick strictly after now on the 100 ms grid from the start.
void ClipPreviewStepper::ScheduleTick()
{
    const double now = clock_.NowMs();
    // For example, started at 1000 and now 1250: floor(2.5) + 1 = 3, so the tick falls at 1300, 50
    // ms away. When now lies exactly on a tick, the next one is chosen.
    const double ticks = std::floor((now - origin_) / kTickMs) + 1;
    clock_.CallAfter(origin_ + ticks * kTickMs - now, [this] { Tick(); });
}

void ClipPreviewStepper::Tick()
{
    if (!running_)
        return;
    frame_ = 0;
    Step();
}

void ClipPreviewStepper::Step()
{
    if (!running_)
        return;
    if (frame_ >= frames_) {
        frame_ = 0;  // the pass ended: wait for the next tick
        ScheduleTick();
        return;
    }
    ++frame_;
    if (ShowFrame && !ShowFrame(frame_)) {
        Stop();
        return;
    }
    clock_.CallAfter(kFrameMs, [this] { Step(); });
}
