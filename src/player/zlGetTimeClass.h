#pragma once
// Interval timer of the play loops, on the steady clock: Reste starts the
// interval, DelayTime1ms gives the milliseconds since then with the clock's
// sub-millisecond resolution. Tests give it a clock of their own.
#include <chrono>
#include <functional>
#include <utility>

class zlGetTimeClass {
public:
    zlGetTimeClass() = default;
    // Times on nowMs (milliseconds on a steady clock) in place of the
    // steady clock.
    explicit zlGetTimeClass(std::function<double()> nowMs) : now_(std::move(nowMs)), start_(now_()) {}

    // The interval restarts now.
    void Reste() { start_ = now_(); }
    // Milliseconds since the last Reste (since creation before the first).
    // Never negative; reading it does not restart the interval.
    double DelayTime1ms() const
    {
        const double d = now_() - start_;
        return d < 0 ? 0.0 : d;
    }

private:
    static double SteadyMs()
    {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }
    std::function<double()> now_ = &SteadyMs;
    double start_ = now_();
};
