#pragma once
// The effect editor's live preview: the clip just generated in ClipPlanes
// plays over and over on the sign in the workspace's play picture, every
// lamp's elements faded by its block's gradient through the editor preview
// renderer.
//
// A stepper on the player's clock, never a loop: a frame is one step (the
// progress and "第 f 帧" through FrameShown, the interval restarted, one Play
// per element of every lamp and shown channel, one Render), then the clock
// calls back until the elapsed time plus 0.3 ms reaches FramePeriodMs (never
// beyond 1000 ms), then the next frame; after the last frame the next pass
// starts from frame 1. Each step first checks the stop (PreviewRunning
// cleared by either editor's preview, or Stop) and only then the restart
// (EditParaChanged set by a generation): a stopped preview draws and reports
// nothing more, a changed one starts again at frame 1 with fresh fade states
// before it draws the next frame.
//
// A pass over a clip of 0 frames draws nothing and leaves the preview idle
// until ParamsChanged or Start: it does not start empty passes over and over.
#include <cstdint>
#include <functional>

class EditPreviewRenderer;
class PictureSurface;
class PlayerClock;

class AniEditPreview {
public:
    AniEditPreview(PlayerClock& clock, EditPreviewRenderer& renderer);
    ~AniEditPreview();
    AniEditPreview(const AniEditPreview&) = delete;
    AniEditPreview& operator=(const AniEditPreview&) = delete;

    // The picture to draw into; null (or unset) draws into none.
    std::function<PictureSurface*()> Surface;
    // Frame f is about to be drawn (the editor shows the progress).
    std::function<void(int32_t f)> FrameShown;

    // The timer on: a pass starts from frame 1 on the next turn of the
    // event loop. Nothing more while it is on already.
    void Start();
    // The timer off: nothing more is drawn or reported.
    void Stop();
    // A generation has run: wakes an idle preview (a clip of 0 frames), which
    // then starts its pass afresh. A preview in a pass notices the change
    // through EditParaChanged at its next frame.
    void ParamsChanged();

    bool IsOn() const { return on_; }
    bool IsIdle() const { return idle_; }
    // The frame the pass is at (0 before its first); for tests and views.
    int32_t Frame() const { return frame_; }

private:
    static constexpr double kSlackMs = 0.3;        // a frame ends this much early
    static constexpr double kLongestWaitMs = 1000; // never waits beyond this
    static constexpr double kLeastTurnMs = 0.01;

    void beginPass();
    void frameStep();
    void drawFrame();
    void waitTurn();

    PlayerClock& clock_;
    EditPreviewRenderer& renderer_;
    bool on_ = false;
    bool idle_ = false;
    bool passStart_ = true;
    int32_t frame_ = 0;
    int32_t lastFrame_ = 0;
    int32_t renderType_ = 0;
    int32_t firstChannel_ = 0;
    double frameStart_ = 0;
};
