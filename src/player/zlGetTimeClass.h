#pragma once
// Interval timer of the play loops, on the steady clock: Reste starts the
// interval, DelayTime1ms gives the milliseconds since then with the clock's
// sub-millisecond resolution.
#include <chrono>

class zlGetTimeClass {
public:
    zlGetTimeClass() = default;

    // The interval restarts now.
    void Reste() { start_ = std::chrono::steady_clock::now(); }
    // Milliseconds since the last Reste (since creation before the first).
    // Never negative; reading it does not restart the interval.
    double DelayTime1ms() const
    {
        const auto d = std::chrono::steady_clock::now() - start_;
        return std::chrono::duration<double, std::milli>(d).count();
    }

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};
