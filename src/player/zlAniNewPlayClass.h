#pragma once
// The show player. Frame after frame it composes every element of the play
// data into FramePixels(), adds the flow-strip lamps, shows the frame in a
// picture box, raises ZenChange, waits out the frame period and now and then
// raises ZenSpeed with the measured rate.
//
// Play returns at once: the frames are steps run from the event loop by the
// player's clock, so the calling window stays live between them and nothing
// runs while the player waits. PlayEnded is raised when play ends.
//
// Screen mode loops over the show with pause, seeking (through PlayPos()),
// double speed and a stop request. Export mode is one unpaced pass over every
// frame from frame 1, each complete in FramePixels(), flow lamps included,
// when ZenChange is raised.
//
// The timing of a frame: it lasts FramePeriodMs() x nStep from the start of
// its composition, less 0.3 ms, and never waits beyond 1000 ms after its
// start. Every turn of the wait first lets the pending events run; a stop
// request seen in a turn that does not end the wait ends play there, one seen
// only after the wait is over ends it after the first element of the next
// frame (which is not shown).
#include <QObject>
#include <QPointer>
#include <cstdint>
#include <memory>

#include "player/FrameBuffer.h"
#include "player/FrameCompositor.h"
#include "player/PlayerClock.h"

class PictureSurface;

class zlAniNewPlayClass : public QObject {
    Q_OBJECT
public:
    // Paced by the program's clock.
    explicit zlAniNewPlayClass(QObject* parent = nullptr);
    // Paced by the given clock (tests step one of their own).
    explicit zlAniNewPlayClass(std::unique_ptr<PlayerClock> clock, QObject* parent = nullptr);
    ~zlAniNewPlayClass() override;

    // Frames advanced per shown frame: 1 normal, 2 double speed. Below 1
    // counts as 1; export mode sets it to 1.
    int32_t nStep = 0;
    // Stop request while playing; True whenever the player is not playing
    // once it has played or been stopped.
    bool IsStop = false;
    // Holds the current frame: a new frame is shown only when PlayPos()
    // changes from outside.
    bool Pause = false;
    // Zoom percentage of the caller's canvas, for the size of the flow lamps.
    int32_t FlowZoom = 0;

    // Starts playing the play data into Pic (export mode with IsDrawToAVI)
    // and returns. False, and nothing changes, while the player is already
    // playing or when no frame buffer of the play size can be made. The
    // player holds Pic through a guarded pointer: once Pic is gone, play
    // ends at the next frame.
    bool Play(PictureSurface& Pic, bool IsDrawToAVI = false);
    // Sets IsStop. While the player waits after a frame, play ends at once.
    void StopPlay();
    // Makes FramePixels() anew, black, at the play size; leaves it as it was
    // when no buffer of that size can be made.
    void ClsBitMap();

    // Whether Play is running (between Play and PlayEnded).
    bool IsPlaying() const { return running_; }

signals:
    // Frame Zen (= PlayPos()) is shown.
    void ZenChange(int32_t Zen);
    // Measured frames advanced per second.
    void ZenSpeed(int32_t Speed);
    // Play has ended: after a stop request, after the export pass, or when
    // the picture box or the play size went away. IsStop is True.
    void PlayEnded();

private:
    static constexpr double kSlackMs = 0.3;       // a frame ends this much early
    static constexpr double kLongestWaitMs = 1000; // never waits beyond this
    static constexpr double kPausePollMs = 10;    // turns of the wait while paused
    static constexpr double kLongestTurnMs = 50;  // period changes take effect within this
    static constexpr double kLeastTurnMs = 0.01;

    bool beginPass();
    void frameStep();
    void waitTurn();
    void afterWait();
    void finish();
    void scheduleTurn(double delayMs);

    // The parts that touch the picture box (zlAniNewPlayShow.cpp).
    void attachPicture(PictureSurface& pic);
    bool pictureGone() const;
    bool showFrame();

    std::unique_ptr<PlayerClock> clock_;
    PictureSurface* pic_ = nullptr;
    QPointer<QObject> picLifetime_;  // pic_ is valid while this lives
    FrameBuffer background_;
    FrameCompositor compositor_;
    bool running_ = false;
    bool export_ = false;
    bool waiting_ = false;
    bool starting_ = false;  // the first frame is still to come
    int32_t width_ = 0;
    int32_t height_ = 0;
    double frameStart_ = 0;
    double speedStart_ = 0;
    int64_t speedCount_ = 0;
    int32_t held_ = 0;
};
