#pragma once
// The moving blocks of the flow and stacking effects. Positions along a path
// are numbered 1, 2, ... from its start. Block v (v = 1..n) lights position p
// in the W frames
//   p + s + (v - 1) x (W + S) + 1  through  p + s + (v - 1) x (W + S) + W,
// with W = LoopWidth, S = LoopSpacing, n = LoopCount and s = LoopStart. A
// cell is lit when at least one block lights it. Every test below costs the
// same whatever the number of blocks.
#include <algorithm>
#include <cstdint>

class AniBandRule {
public:
    AniBandRule(int32_t loopStart, int32_t loopWidth, int32_t loopSpacing, int32_t loopCount);

    // Position p is lit in frame f.
    bool IsLit(int64_t p, int64_t f) const;

    // put(from, to) for runs of positions lit in frame f among 1..len, in
    // ascending order, not overlapping; together they are the lit positions.
    template <class Put>
    void ForEachLitRun(int64_t f, int64_t len, Put&& put) const;

private:
    static int64_t FloorDiv(int64_t a, int64_t b);
    static int64_t CeilDiv(int64_t a, int64_t b) { return -FloorDiv(-a, b); }
    // The lit test on d = f - s - 1 - p, the frame's offset into block 1.
    bool LitOffset(int64_t d) const;

    int64_t s_;
    int64_t w_;
    int64_t n_;
    int64_t period_;  // W + S
    // Blocks that cannot light anything (W or n below 1).
    bool none_;
    // 0 <= period < W: the blocks overlap and together cover the offsets
    // 0..span_.
    int64_t span_ = 0;
};

template <class Put>
void AniBandRule::ForEachLitRun(int64_t f, int64_t len, Put&& put) const
{
    if (none_ || len < 1)
        return;
    // d decreases by one from position to position.
    const int64_t d1 = f - s_ - 2;  // d at position 1
    if (period_ >= 0 && period_ < w_) {
        // Offsets 0..span_ lit: positions d1 - span_ + 1 .. d1 + 1.
        const int64_t from = std::max<int64_t>(1, d1 - span_ + 1);
        const int64_t to = std::min<int64_t>(len, d1 + 1);
        if (from <= to)
            put(from, to);
        return;
    }
    if (period_ < 0) {
        // Blocks moving backwards: rare enough to test position by position.
        int64_t runFrom = 0;
        for (int64_t p = 1; p <= len; ++p) {
            if (LitOffset(d1 - (p - 1))) {
                if (runFrom == 0)
                    runFrom = p;
            } else if (runFrom != 0) {
                put(runFrom, p - 1);
                runFrom = 0;
            }
        }
        if (runFrom != 0)
            put(runFrom, len);
        return;
    }
    // W <= period: block k lights offsets k x period .. k x period + W - 1,
    // separated by period - W dark offsets. Positions whose offset is at least
    // n x period are past every block.
    const __int128 firstInReach = static_cast<__int128>(d1) + 2 - static_cast<__int128>(n_) * period_;
    int64_t p = firstInReach > 1 ? static_cast<int64_t>(firstInReach) : 1;
    while (p <= len) {
        const int64_t d = d1 - (p - 1);
        if (d < 0)
            return;  // before block 1, and so for every later position
        const int64_t k = FloorDiv(d, period_);
        const int64_t r = d - k * period_;
        if (r >= w_) {
            p += r - w_ + 1;  // to the offset k x period + W - 1
            continue;
        }
        put(p, std::min(len, p + r));
        p += r + 1;
    }
}
