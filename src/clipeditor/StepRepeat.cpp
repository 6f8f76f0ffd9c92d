/*
 * Turns a held left press on a step button into repeated runs of its command, using one clock.
 * Press arms a 500 ms sleep, wake switches to repeating, and tick runs the command every 50 ms.
 * Release, KeyPressed or a new Press cancel through stop. RepeatFired links the timers to Click,
 * so the click that ends a press which repeated runs nothing.
 */
#include "clipeditor/StepRepeat.h"

#include <algorithm>
#include <cmath>

#include "player/PlayerClock.h"

namespace {

const QString kFirstKey = QStringLiteral("Fx");
const QString kLastKey = QStringLiteral("CrKh");

}  // namespace

StepRepeat::StepRepeat(PlayerClock& clock)
    : clock_(clock)
{
}

StepRepeat::~StepRepeat()
{
    stop();
}

void StepRepeat::Press(bool left, double x, std::vector<Span> spans)
{
    RepeatFired = false;
    HeldStepKey.clear();
    stop();
    if (!left)
        return;
    const auto find = [&](const QString& key) {
        return std::find_if(spans.begin(), spans.end(), [&](const Span& s) { return s.Key == key; });
    };
    const auto first = find(kFirstKey);
    const auto last = find(kLastKey);
    // Both end buttons must be in the spans. The spans are only kept once the press lies within
    // them.
    if (first == spans.end() || last == spans.end() || x < first->Left || x >= last->Right)
        return;
    StepButtonSpans = std::move(spans);
    // A later span overrides an earlier one, so on a shared edge the button further on in the list
    // wins. An x in a gap leaves no key.
    for (const Span& s : StepButtonSpans)
        if (s.Left <= x && x <= s.Right)
            HeldStepKey = s.Key;
    if (HeldStepKey.isEmpty())
        return;
    sleeping_ = true;
    dueAt_ = clock_.NowMs() + kFirstDelayMs;
    clock_.CallAfter(kFirstDelayMs, [this] { wake(); });
}

void StepRepeat::Release()
{
    stop();
}

void StepRepeat::KeyPressed()
{
    stop();
}

bool StepRepeat::Click(const QString& key)
{
    const bool run = !RepeatFired;
    if (run && Run)
        Run(key);
    RepeatFired = false;
    return run;
}

void StepRepeat::wake()
{
    if (!sleeping_)
        return;
    // A call that comes more than kEarlyMs early re-arms for the rest of the wait.
    if (clock_.NowMs() < dueAt_ - kEarlyMs) {
        clock_.CallAfter(dueAt_ - clock_.NowMs(), [this] { wake(); });
        return;
    }
    sleeping_ = false;
    repeating_ = true;
    RepeatFired = true;
    // The first run falls one period after wake's due time, which is 550 ms after the press.
    dueAt_ += kRepeatMs;
    clock_.CallAfter(dueAt_ - clock_.NowMs(), [this] { tick(); });
}

void StepRepeat::tick()
{
    if (!repeating_)
        return;
    const double now = clock_.NowMs();
    if (now >= dueAt_ - kEarlyMs) {
        if (Run)
            Run(HeldStepKey);
        // Run can end the repeat through Release or KeyPressed, and then no tick is scheduled.
        if (!repeating_)
            return;
        // A late call skips the ticks it missed rather than bunching them.
        dueAt_ += kRepeatMs * std::max(1.0, std::floor((clock_.NowMs() - dueAt_) / kRepeatMs) + 1);
    }
    // For example, with the due time at 1000 and the call at 1120, the due time becomes 1150. The
    // wait is never negative.
    clock_.CallAfter(std::max(0.0, dueAt_ - clock_.NowMs()), [this] { tick(); });
}

void StepRepeat::stop()
{
    // The clock's pending call is dropped only while one of the two timers is active.
    if (sleeping_ || repeating_)
        clock_.Cancel();
    sleeping_ = false;
    repeating_ = false;
}
