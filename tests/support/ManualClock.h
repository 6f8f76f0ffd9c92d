#pragma once
// A clock that moves only when the test steps it: the seam every stepper
// (player, previews, the chip writer's poll) asks for the time and for its
// next call.
#include <algorithm>
#include <functional>

#include "player/PlayerClock.h"

class ManualClock : public PlayerClock {
public:
    double now = 0;
    double NowMs() const override { return now; }
    void CallAfter(double delayMs, std::function<void()> due) override
    {
        due_ = std::move(due);
        dueAt_ = now + std::max(0.0, delayMs);
    }
    void Cancel() override { due_ = nullptr; }
    bool Pending() const { return static_cast<bool>(due_); }
    double DueAt() const { return dueAt_; }
    // Moves the time to the pending call and makes it.
    bool Step()
    {
        if (!due_)
            return false;
        now = std::max(now, dueAt_);
        std::function<void()> f = std::move(due_);
        due_ = nullptr;
        f();
        return true;
    }

private:
    std::function<void()> due_;
    double dueAt_ = 0;
};
