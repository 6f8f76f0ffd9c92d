#pragma once
// The flow editor's live preview: the strip being edited runs on the sign in
// the workspace's play picture while the editor is open.
//
// A stepper on the player's clock, never a loop. One step is one frame: the
// counter moves on (1..8000, then 1 again), the interval restarts, the
// picture is cleared (with "显示线条" it takes the group's paths painted at
// the editor's Zoom instead), the lamps lit in that frame are drawn
// (DrawFlowPreviewFrame of the edited record) and the picture is shown; then
// the clock calls back until the elapsed time less 0.3 ms reaches
// FramePeriodMs (never beyond 1000 ms), and the next frame follows.
//
// Every step checks FlowDialogClosed (set by OK and Cancel) before it draws,
// and Stop ends the stepper at once: a closed editor never draws again.
//
// The paths do not change between frames: they are painted from the hidden
// canvas once per showing (Start) and per zoom and picture size, and copied
// under the lamps of each frame. Each frame reads the edited record afresh,
// so a change of the editor's values shows in the next frame.
#include <QImage>
#include <QSize>
#include <cstdint>
#include <functional>

class FlowEditorModel;
class PictureSurface;
class PlayerClock;

class FlowPreview {
public:
    FlowPreview(PlayerClock& clock, FlowEditorModel& model);
    ~FlowPreview();
    FlowPreview(const FlowPreview&) = delete;
    FlowPreview& operator=(const FlowPreview&) = delete;

    // The picture to draw into; null (or unset) draws into none.
    std::function<PictureSurface*()> Surface;

    // The counter runs up to this frame, then starts again at 1.
    static constexpr int32_t kLastFrame = 8000;

    // Starts a showing's preview: the counter from the start, the paths
    // painted anew (the hidden canvas was prepared again); the first frame
    // comes on the next turn of the event loop. A preview already on starts
    // over.
    void Start();
    // Ends the preview at once: nothing more is drawn.
    void Stop();
    bool IsOn() const { return on_; }
    // The frame last drawn (0 before the first).
    int32_t Frame() const { return frame_; }

    // Draws frame f of the edited record into pic as a step does (the paths
    // under it with "显示线条"), without showing it.
    void DrawFrame(PictureSurface& pic, int32_t f);

private:
    static constexpr double kSlackMs = 0.3;        // a frame ends this much early
    static constexpr double kLongestWaitMs = 1000; // never waits beyond this
    static constexpr double kLeastTurnMs = 0.01;

    void frameStep();
    void waitTurn();
    // The group's paths at the editor's zoom in a picture of this size.
    const QImage& Lines(QSize size);

    PlayerClock& clock_;
    FlowEditorModel& model_;
    bool on_ = false;
    int32_t frame_ = 0;
    double frameStart_ = 0;
    QImage lines_;
    int32_t linesZoom_ = 0;
    bool linesStale_ = true;
};
