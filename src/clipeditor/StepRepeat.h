#pragma once
// The auto-repeat of a held step button of the clip editor's step-fill
// toolbar, without the toolbar: a left press on a step button arms a first
// timer (500 ms); when it fires, the repeat starts and runs the button's
// command every 50 ms, the first time 550 ms after the press. The release,
// or any key, ends it. The click that closes a press runs the command only
// when no repeat ran during that press; the window shows the frame once,
// after that click, not between repeats.
//
// Both timers are one stepper on the player's clock. The flag that swallows
// the closing click is cleared at every press, so a repeat that ended with
// its release outside the button never swallows a later click.
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

class PlayerClock;

class StepRepeat {
public:
    static constexpr double kFirstDelayMs = 500;  // TimeSleep
    static constexpr double kRepeatMs = 50;       // TimeTc
    // A call of the clock may come this much early.
    static constexpr double kEarlyMs = 1;

    // One step button's key and horizontal extent on the toolbar.
    struct Span {
        QString Key;
        int32_t Left = 0;
        int32_t Right = 0;
    };

    explicit StepRepeat(PlayerClock& clock);
    ~StepRepeat();
    StepRepeat(const StepRepeat&) = delete;
    StepRepeat& operator=(const StepRepeat&) = delete;

    // Runs a step button's command.
    std::function<void(const QString& key)> Run;

    // A press on the toolbar at x (toolbar pixels) with the buttons' spans
    // as they are now. Only a left press within the step buttons (from the
    // left edge of "Fx" to before the right edge of "CrKh") arms the repeat;
    // the key is that of the last button whose span holds x.
    void Press(bool left, double x, std::vector<Span> spans);
    // The release, wherever it happens: both timers off.
    void Release();
    // A key pressed in the window: the repeat ends.
    void KeyPressed();
    // The click of a step button (press and release on it): its command
    // unless a repeat ran during the press. True when the command ran.
    bool Click(const QString& key);

    bool Armed() const { return sleeping_; }
    bool Repeating() const { return repeating_; }

    QString HeldStepKey;
    bool RepeatFired = false;
    std::vector<Span> StepButtonSpans;

private:
    void wake();
    void tick();
    void stop();

    PlayerClock& clock_;
    bool sleeping_ = false;
    bool repeating_ = false;
    double dueAt_ = 0;
};
