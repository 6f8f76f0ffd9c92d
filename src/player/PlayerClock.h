#pragma once
// The clock a stepper is paced by: the time on a steady clock and one pending
// call from the event loop. The program uses QtPlayerClock; tests step a
// clock of their own.
#include <functional>

class PlayerClock {
public:
    virtual ~PlayerClock() = default;

    // Milliseconds on a steady clock, with fractions; the origin is the
    // clock's own.
    virtual double NowMs() const = 0;
    // Calls due once, from the event loop, when delayMs have passed (0 or
    // less: once the events already waiting have been handled). The call may
    // come up to a millisecond early: callers test the time again. Replaces
    // a call not yet made.
    virtual void CallAfter(double delayMs, std::function<void()> due) = 0;
    // Drops the call not yet made.
    virtual void Cancel() = 0;
};
