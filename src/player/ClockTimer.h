#pragma once
// A form timer paced by a PlayerClock: once started it calls Timeout every
// interval milliseconds until it is stopped, as a repeating QTimer does, but
// each call is one call of the clock, so that tests step the timer by hand.
// The ticks stay on the grid of the start: a late call does not push the
// later ones back, and the ticks it missed are skipped, not bunched. An
// interval of 0 ticks once the waiting events have been handled.
//
// The timer owns its clock and is the clock's only user.
#include <cstdint>
#include <functional>
#include <memory>

class PlayerClock;

class ClockTimer {
public:
    // A call of the clock may come this much early.
    static constexpr double kEarlyMs = 1;

    explicit ClockTimer(std::unique_ptr<PlayerClock> clock);
    ~ClockTimer();
    ClockTimer(const ClockTimer&) = delete;
    ClockTimer& operator=(const ClockTimer&) = delete;

    // Called at every tick; it may stop or restart the timer.
    std::function<void()> Timeout;

    // Takes effect at the next start (a negative interval counts as 0).
    void setInterval(int32_t ms) { interval_ = ms < 0 ? 0 : ms; }
    int32_t interval() const { return interval_; }
    // (Re)starts: the first tick one interval from now.
    void start();
    void stop();
    bool isActive() const { return active_; }

    PlayerClock& Clock() { return *clock_; }

private:
    void Tick();
    void Schedule();

    std::unique_ptr<PlayerClock> clock_;
    int32_t interval_ = 0;
    bool active_ = false;
    double dueAt_ = 0;
};
