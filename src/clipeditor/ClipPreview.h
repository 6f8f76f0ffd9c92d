#pragma once
// The clip on the sign: the colours one frame of the clip gives the group's
// drawn elements (ShowClipFrame and the clip preview both send them to the
// editors' preview renderer), and the clip preview itself.
//
// The preview is a stepper on the player's clock, never a loop: one frame is
// one step (every element of every lamp coloured, one render, the slider and
// "第12帧/共100帧" through FrameShown), then the clock calls back until the
// frame's start plus FramePeriodMs less 0.3 ms (never beyond 1 s) has come,
// and the next frame follows; after the last frame the clip starts over at
// frame 1. While paused it waits for the slider to move (Pos set to another
// frame) and then shows the frame after the slider's. Every step first looks
// at PreviewRunning: cleared (the effect editor's StopPreview, or Stop), the
// preview ends before it draws anything more, and Ended tells the window.
// Deleting the preview drops its pending call.
#include <cstdint>
#include <QString>
#include <functional>

class ClipDocument;
class PlayerClock;

class ClipPreview {
public:
    // The renderer's SetColor (ID, Vh, R, G, B).
    using SetColorFn = std::function<void(int32_t ID, float Vh, uint8_t R, uint8_t G, uint8_t B)>;

    // One frame of the clip onto the group's elements. With ChannelView (the
    // editor's current frame): a full-colour group (types 1 and 2) takes the
    // RGB colour of the levels in the channels the editor shows, any other
    // group its first level as brightness. Without (the preview): a group of
    // type 1 takes the RGB colour of all three levels, any other group its
    // first level as brightness. Frames outside the planes send nothing.
    static void ColorFrame(const ClipDocument& doc, int32_t frame, bool ChannelView, const SetColorFn& set);

    static constexpr double kSlackMs = 0.3;         // a frame ends this much early
    static constexpr double kLongestWaitMs = 1000;  // never waits beyond this
    static constexpr double kRestartMs = 1;         // the pause before the clip starts over
    static constexpr double kPausePollMs = 15;      // how often a paused preview looks at the slider

    ClipPreview(ClipDocument& doc, PlayerClock& clock);
    ~ClipPreview();
    ClipPreview(const ClipPreview&) = delete;
    ClipPreview& operator=(const ClipPreview&) = delete;

    SetColorFn SetColor;
    std::function<void()> Render;
    // A frame has been rendered: the slider's maximum (the frame count) and
    // its value.
    std::function<void(int32_t Pos, int32_t Frames)> FrameShown;
    // The preview ended because PreviewRunning was cleared.
    std::function<void()> Ended;

    // The stepper on (PreviewRunning is the caller's); the first frame comes
    // on the next turn of the event loop. Nothing while it is on.
    void Start();
    // The stepper off; no call is left pending.
    void Stop();
    bool IsOn() const { return on_; }

    // The frame last shown, 0 before the first; the slider sets it.
    int32_t Pos = 0;
    // "Pause" pressed or the slider held.
    bool Paused = false;

    // The status text of a frame: "第12帧/共100帧".
    static QString StatusText(int32_t Pos, int32_t Frames);

private:
    void beginPass();
    void frameStep();
    void waitTurn();

    ClipDocument& doc_;
    PlayerClock& clock_;
    bool on_ = false;
    int32_t shown_ = 0;
    double frameStart_ = 0;
};
