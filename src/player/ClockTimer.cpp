#include "player/ClockTimer.h"

#include <algorithm>
#include <cmath>

#include "player/PlayerClock.h"

ClockTimer::ClockTimer(std::unique_ptr<PlayerClock> clock)
    : clock_(std::move(clock))
{
}

ClockTimer::~ClockTimer()
{
    stop();
}

void ClockTimer::start()
{
    stop();
    active_ = true;
    dueAt_ = clock_->NowMs() + interval_;
    Schedule();
}

void ClockTimer::stop()
{
    if (active_)
        clock_->Cancel();
    active_ = false;
}

void ClockTimer::Schedule()
{
    clock_->CallAfter(std::max(0.0, dueAt_ - clock_->NowMs()), [this] { Tick(); });
}

void ClockTimer::Tick()
{
    if (!active_)
        return;
    const double now = clock_->NowMs();
    if (now < dueAt_ - kEarlyMs) {
        Schedule();
        return;
    }
    // The next tick is due before this one runs, so that Timeout may stop
    // the timer or start it afresh.
    const double missed = interval_ > 0 ? std::floor((now - dueAt_) / interval_) : 0;
    dueAt_ += interval_ * (std::max(0.0, missed) + 1);
    Schedule();
    if (Timeout)
        Timeout();
}
