#pragma once
// The template browser's clip preview as a stepper on a PlayerClock: every
// 100 ms a pass may start that shows the clip's frames one after the other,
// each for 20 ms; a tick that falls while a pass runs is skipped, so two
// passes never run at once. Nothing waits: each frame is one call from the
// event loop, and Stop drops the pending call.
#include <cstdint>
#include <functional>

class PlayerClock;

class ClipPreviewStepper {
public:
    static constexpr double kTickMs = 100;
    static constexpr double kFrameMs = 20;

    // Shows frame i (1..frames); false ends the preview (a frame that cannot
    // be drawn).
    std::function<bool(int32_t frame)> ShowFrame;

    // The clock must outlive the stepper.
    explicit ClipPreviewStepper(PlayerClock& clock) : clock_(clock) {}
    ~ClipPreviewStepper();
    ClipPreviewStepper(const ClipPreviewStepper&) = delete;
    ClipPreviewStepper& operator=(const ClipPreviewStepper&) = delete;

    // (Re)starts the preview of a clip of `frames` frames: the running pass
    // ends, the first pass starts at the next tick.
    void Start(int32_t frames);
    void Stop();
    bool Running() const { return running_; }
    // The frame shown last in the running pass, 0 between passes.
    int32_t Frame() const { return frame_; }

private:
    void Tick();
    void Step();
    void ScheduleTick();

    PlayerClock& clock_;
    bool running_ = false;
    int32_t frames_ = 0;
    int32_t frame_ = 0;
    double origin_ = 0;
};
