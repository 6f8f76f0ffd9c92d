// The form timer on a clock of the test's own: ticks on the grid of the
// start, missed ticks skipped after a late call, stopping and restarting from
// inside a tick, and an interval of 0.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ManualClock.h"
#include "player/ClockTimer.h"

namespace {

struct Timed {
    ClockTimer timer{std::make_unique<ManualClock>()};
    ManualClock& clock = static_cast<ManualClock&>(timer.Clock());
    std::vector<double> ticks;
    Timed()
    {
        timer.Timeout = [this] { ticks.push_back(clock.now); };
    }
};

}  // namespace

TEST(ClockTimer, TicksOnTheGridOfTheStartAndSkipsWhatALateCallMissed)
{
    Timed t;
    t.clock.now = 10;
    t.timer.setInterval(40);
    EXPECT_FALSE(t.timer.isActive());
    EXPECT_FALSE(t.clock.Pending());
    t.timer.start();
    EXPECT_TRUE(t.timer.isActive());
    EXPECT_EQ(t.timer.interval(), 40);
    t.clock.Step();
    t.clock.Step();
    EXPECT_EQ(t.ticks, (std::vector<double>{50, 90}));
    // The event loop was busy until 215: one tick then, the next at 250.
    t.clock.now = 215;
    t.clock.Step();
    EXPECT_EQ(t.clock.DueAt(), 250);
    t.clock.Step();
    EXPECT_EQ(t.ticks, (std::vector<double>{50, 90, 215, 250}));
    t.timer.stop();
    EXPECT_FALSE(t.timer.isActive());
    EXPECT_FALSE(t.clock.Pending());
}

TEST(ClockTimer, ATickMayStopOrRestartTheTimer)
{
    Timed t;
    t.timer.setInterval(20);
    int n = 0;
    t.timer.Timeout = [&] {
        ++n;
        if (n == 1) {
            t.timer.setInterval(100);
            t.timer.start();  // from the first tick on: every 100 ms
        } else {
            t.timer.stop();
        }
    };
    t.timer.start();
    t.clock.Step();
    EXPECT_EQ(t.clock.now, 20);
    EXPECT_EQ(t.clock.DueAt(), 120);
    t.clock.Step();
    EXPECT_EQ(n, 2);
    EXPECT_FALSE(t.timer.isActive());
    EXPECT_FALSE(t.clock.Pending());
}

TEST(ClockTimer, IntervalZeroTicksAtOnceAgainAndAgain)
{
    Timed t;
    t.clock.now = 7;
    t.timer.setInterval(-5);
    EXPECT_EQ(t.timer.interval(), 0);
    t.timer.start();
    for (int i = 0; i < 3; ++i)
        t.clock.Step();
    EXPECT_EQ(t.ticks, (std::vector<double>{7, 7, 7}));
    EXPECT_TRUE(t.clock.Pending());
}
