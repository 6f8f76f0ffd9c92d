/*
 * Describes the eight push-family effect types as rows of a table and runs them all through one
 * course. Generate looks up the type's Kind. Its total callback builds the AniSections, computes
 * the period P and the total, and keeps the sections and P for the light callback of the same
 * block, which AniGenFrame::Generate calls after the total. The light callback hands each phase's
 * step count and shift to AniSections::RunPhases. For each step, LengthAt gives the bar length,
 * and LightSections lights that bar in every section, either forward from the section's start or
 * backward from its end.
 */
#include "animation/AniPushEffects.h"

#include <optional>
#include <utility>

#include "core/AniTypeCodes.h"

namespace {

using Kind = AniPushEffects::Kind;
using Lengths = AniPushEffects::Lengths;
using StepCount = AniPushEffects::StepCount;

// Skip drops indices outside 1..L, while clamp takes the end lamp; kForwardSkipBelow skips below 1
// but clamps above L.
constexpr AniPushEffects::Bar kForwardSkip{false, {false, false}};
constexpr AniPushEffects::Bar kForwardSkipBelow{false, {false, true}};
constexpr AniPushEffects::Bar kForwardClamp{false, {true, true}};
constexpr AniPushEffects::Bar kReverseSkip{true, {false, false}};
constexpr AniPushEffects::Bar kReverseClamp{true, {true, true}};

// Push: lengths 1..q (and q + 1 when a gradient lengthens the period).
constexpr AniPushEffects::Phase Push(AniPushEffects::Bar bar)
{
    return {bar, Lengths::Growing, StepCount::StepsPlus1InPeriod, 0};
}
// Retreat: lengths q + 1 down to 2 (and 1 with a gradient).
constexpr AniPushEffects::Phase Retreat(AniPushEffects::Bar bar)
{
    return {bar, Lengths::FromStepsPlus1, StepCount::StepsPlus1InPeriod, 0};
}

// Each row holds the type, gradient divisor, PeriodExtra, phases per repetition, and the phases.
// Worked case, push-pull forward with L = 20, N = 2 and no gradient: q = 10 and P = 11. The push
// phase takes 10 steps with lengths 1..10. The pull phase takes 10 steps with lengths 10..1,
// starting one frame earlier because its shift is -1.
const Kind kKinds[] = {
    {kAniTypePushForward, 1, 1, 1, {Push(kForwardSkipBelow)}},
    {kAniTypePushReverse, 1, 1, 1, {Push(kReverseSkip)}},
    {kAniTypeRetreatForward, 1, 1, 1, {Retreat(kForwardClamp)}},
    {kAniTypeRetreatReverse, 1, 1, 1, {Retreat(kReverseClamp)}},
    // The forward pull begins on the push phase's dark last frame; the
    // reverse pull leaves that frame dark.
    {kAniTypePushPullForward, 2, 1, 2,
     {{kForwardSkip, Lengths::Growing, StepCount::PeriodLess1, 0},
      {kForwardSkip, Lengths::FromSteps, StepCount::Steps, -1}}},
    {kAniTypePushPullReverse, 2, 1, 2,
     {{kReverseClamp, Lengths::Growing, StepCount::PeriodLess1, 0},
      {kReverseClamp, Lengths::FromSteps, StepCount::Steps, 0}}},
    // The bar grows from one end of the section and leaves at the other.
    {kAniTypeStepForward, 4, 0, 2,
     {{kForwardSkip, Lengths::Growing, StepCount::Period, 0},
      {kReverseClamp, Lengths::FromSteps, StepCount::Steps, 0}}},
    {kAniTypeStepReverse, 4, 0, 2,
     {{kReverseSkip, Lengths::Growing, StepCount::Period, 0},
      {kForwardClamp, Lengths::FromSteps, StepCount::Steps, 0}}},
};

int64_t CountOf(StepCount count, int64_t q, int64_t period)
{
    switch (count) {
    case StepCount::StepsPlus1InPeriod:
        // Worked case for push with q = 10 and no gradient: P = 11, so min(11, 10) gives 10 steps.
        // With gradient 1, 4 levels and divisor 1: E = 8 and P = 19, so all 11 steps run and the
        // bar reaches length q + 1.
        return std::min(q + 1, period - 1);
    case StepCount::PeriodLess1:
        return period - 1;
    case StepCount::Period:
        return period;
    case StepCount::Steps:
        return q;
    }
    // A value outside the enum gives zero steps.
    return 0;
}

int64_t LengthAt(Lengths lengths, int64_t q, int64_t j)
{
    switch (lengths) {
    case Lengths::Growing:
        return j;
    case Lengths::FromStepsPlus1:
        // For a retreat with q = 10, step 1 has length 11 and step 11 has length 1.
        return q + 2 - j;
    case Lengths::FromSteps:
        return q + 1 - j;
    }
    return 0;
}

} // namespace

const AniPushEffects::Kind& AniPushEffects::KindOf(int32_t type)
{
    for (const Kind& k : kKinds)
        if (k.Type == type)
            return k;
    // Fail throws, so control never reaches the end of the function without a return.
    AniGenFrame::Fail("not a push type");
}

void AniPushEffects::Generate(const AniGenFrame& frame, int32_t type)
{
    const Kind& kind = KindOf(type);
    // What the total found, for the lighting of the same block.
    std::optional<AniSections> sections;
    int32_t period = 0;

    frame.Generate(
        type,
        [&](const AniEditPara& b, int32_t lamps) {
            sections.emplace(lamps, b.LoopCount);
            const int32_t fade = AniSections::GradientFrames(b, kind.GradientDivisor);
            // The period is P = q + PeriodExtra + E.
            period = AniGenFrame::Add(AniGenFrame::Add(sections->Steps(), kind.PeriodExtra), fade);
            const int32_t phases = AniGenFrame::Mul(kind.PhasesPerRepetition, b.LoopWidth);
            // For push-pull with W = 3, P = 11 and LoopStart 5, the total is 5 + 6 x 11 = 71.
            return AniGenFrame::Add(b.LoopStart, AniGenFrame::Mul(phases, period));
        },
        [&](const AniEditPara& b, const AniGenFrame::Plane& plane) {
            const AniSections& s = *sections;
            const int64_t q = s.Steps();
            const int64_t length = s.Length();
            const int32_t last = kind.PhasesPerRepetition - 1;
            const Phase& odd = kind.Phases[0];
            // With one phase per repetition, odd and even refer to the same phase.
            const Phase& even = kind.Phases[last];
            AniSections::RunPhases(
                plane, b.LoopStart, period, static_cast<int64_t>(kind.PhasesPerRepetition) * b.LoopWidth,
                {CountOf(odd.Steps, q, period), odd.Shift}, {CountOf(even.Steps, q, period), even.Shift},
                [&](int64_t d, int64_t j, uint8_t* row) {
                    const Phase& phase = d % 2 == 1 ? odd : even;
                    const int64_t m = LengthAt(phase.Sizes, q, j);
                    // A length below 1 lights nothing in this frame.
                    if (m < 1)
                        return;
                    s.LightSections(row, phase.Lamps.Edges, [&](int64_t c) {
                        // With S = 10 and m = 3, section 2 lights lamps 18..20 in reverse and
                        // 11..13 forward.
                        if (phase.Lamps.Reverse)
                            return std::pair<int64_t, int64_t>(c * length - m + 1, c * length);
                        return std::pair<int64_t, int64_t>((c - 1) * length + 1, (c - 1) * length + m);
                    });
                });
        });
}
