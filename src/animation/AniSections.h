#pragma once
// What the swell, shrink and breathe effects and the push, retreat,
// push-pull and step effects share: the group's L lamps divided into
// N = LoopCount sections, the steps of a section, the frames a gradient adds
// to a period, the course of repeated phases that light one frame per step,
// and the lighting of one run of lamps per section in a frame.
#include <algorithm>
#include <cstdint>

#include "animation/AniGenFrame.h"

class AniSections {
public:
    // L lamps in N sections. N = 0 fails.
    AniSections(int32_t lamps, int32_t count);

    int32_t Lamps() const { return lamps_; }
    int32_t Count() const { return count_; }
    // L / N + 0.001 rounded: a section's steps (the bar's full length, the
    // swell's half band before its halving).
    int32_t Steps() const { return steps_; }
    // L / N rounded without the 0.001 (an exact half goes to the even
    // neighbour): the section length S. Section C lies after lamp (C - 1) x S.
    int32_t Length() const { return length_; }

    // k of a gradient type: 2 with a gradient, less 1 when the type has the
    // bit of value 2 (types 0..3 give 0, 2, 1, 1).
    static int32_t GradientFactor(int32_t gradientType);
    // Frames a gradient adds to a period: k x GradientLevels / divisor,
    // rounded.
    static int32_t GradientFrames(const AniEditPara& block, int32_t divisor);

    // The steps of a phase: step j = 1..Count lights the frame
    // b + j - 1 + Shift of its phase beginning at frame b.
    struct PhaseSteps {
        int64_t Count = 0;
        int32_t Shift = 0;
    };

    // Phases d = 1..phases, phase d beginning at frame start + (d - 1) x
    // period; odd phases take the steps `odd`, even ones `even`.
    // light(d, j, row) lights step j of phase d in the row of its frame.
    // Frame 0 is not lit; a frame outside the plane fails.
    template <class Light>
    static void RunPhases(const AniGenFrame::Plane& plane, int32_t start, int32_t period, int64_t phases,
                          PhaseSteps odd, PhaseSteps even, Light&& light);

    // How an index outside 1..L is taken: skipped, or as the end lamp 1 or L.
    struct Edges {
        bool ClampBelow = false;
        bool ClampAbove = false;
    };

    // Lights in one row, for every section C = 1..N, the lamp indices
    // a..b that runOf(C) gives as a pair (a > b: none), each index outside
    // 1..L taken as `edges` says. Both ends must grow with C (then each lamp
    // is written once, and the sections after one that lies wholly above L
    // or lights up to lamp L add nothing).
    template <class RunOf>
    void LightSections(uint8_t* row, Edges edges, RunOf&& runOf) const;

private:
    int32_t lamps_;
    int32_t count_;
    int32_t steps_;
    int32_t length_;
};

template <class Light>
void AniSections::RunPhases(const AniGenFrame::Plane& plane, int32_t start, int32_t period, int64_t phases,
                            PhaseSteps odd, PhaseSteps even, Light&& light)
{
    if (odd.Count < 1 && even.Count < 1)
        return;
    // With a period of 0 every phase begins at the same frame and lights
    // what the first of its parity lit.
    if (period == 0)
        phases = std::min<int64_t>(phases, 2);
    for (int64_t d = 1; d <= phases; ++d) {
        const PhaseSteps& steps = (d % 2 == 1) ? odd : even;
        const int64_t first = static_cast<int64_t>(start) + (d - 1) * period + steps.Shift;
        for (int64_t j = 1; j <= steps.Count; ++j) {
            const int64_t f = first + j - 1;
            if (f == 0)
                continue;
            if (f < 0 || f > plane.Frames)
                AniGenFrame::Fail("frame outside the plane");
            light(d, j, plane.Row(static_cast<int32_t>(f)));
        }
    }
}

template <class RunOf>
void AniSections::LightSections(uint8_t* row, Edges edges, RunOf&& runOf) const
{
    const int64_t last = lamps_;
    if (last < 1)
        return;
    int64_t litTo = 0;  // lamps up to here that later runs reach are lit
    for (int64_t c = 1; c <= count_; ++c) {
        const auto [a, b] = runOf(c);
        if (a <= b) {
            int64_t lo = std::max<int64_t>(a, 1);
            int64_t hi = std::min<int64_t>(b, last);
            if (a < 1 && edges.ClampBelow) {
                lo = 1;
                hi = std::max<int64_t>(hi, 1);
            }
            if (b > last && edges.ClampAbove) {
                hi = last;
                lo = std::min(lo, last);
            }
            if (lo <= hi) {
                const int64_t from = std::max(lo, litTo + 1);
                if (from <= hi)
                    std::fill(row + from, row + hi + 1, AniGenFrame::kLit);
                litTo = std::max(litTo, hi);
            }
            if (a > last)
                break;
        }
        if (length_ == 0 || litTo >= last)
            break;
    }
}
