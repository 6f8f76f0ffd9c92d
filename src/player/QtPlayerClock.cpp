#include "player/QtPlayerClock.h"

#include <climits>
#include <cmath>

QtPlayerClock::QtPlayerClock()
{
    elapsed_.start();
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        // The call may schedule the next one: take it out first.
        std::function<void()> due = std::move(due_);
        due_ = nullptr;
        if (due)
            due();
    });
}

double QtPlayerClock::NowMs() const
{
    return double(elapsed_.nsecsElapsed()) / 1e6;
}

void QtPlayerClock::CallAfter(double delayMs, std::function<void()> due)
{
    due_ = std::move(due);
    // Whole milliseconds, rounded down: the timer wakes late rather than
    // early, so the call comes within the millisecond before its time, and the
    // caller, finding the time not yet reached, asks again for the rest, which
    // then runs after the pending events only. A frame thus ends on time
    // instead of up to a millisecond late.
    int ms = 0;
    if (delayMs > 0)
        ms = delayMs >= double(INT_MAX) ? INT_MAX : static_cast<int>(std::floor(delayMs));
    timer_.start(ms);
}

void QtPlayerClock::Cancel()
{
    timer_.stop();
    due_ = nullptr;
}
