#pragma once
// Push (16, 17), retreat (18, 19), push-pull (20, 21) and step (22, 23): the
// lamps are divided into N = LoopCount sections of S lamps, and in every
// section a lit bar grows or shrinks by one lamp per frame, LoopWidth times,
// after LoopStart frames. In section C a forward bar of length m is the lamps
// (C - 1) x S + 1 .. (C - 1) x S + m, a reverse one C x S - m + 1 .. C x S;
// with q = L / N + 0.001 rounded (which can exceed S), a bar may reach into
// the next section or beyond the group, where each type either skips the
// index or takes the end lamp 1 or L.
//
// The eight types are one course, described per type by Kind: the period
// P = q + PeriodExtra + E with E = k x GradientLevels / GradientDivisor
// rounded, one or two phases per repetition, and per phase the bar, its
// lengths, its step count and the frame of its first step.
#include <cstdint>

#include "animation/AniGenFrame.h"
#include "animation/AniSections.h"

class AniPushEffects {
public:
    // The lengths of a phase's bar at step j = 1, 2, ...
    enum class Lengths {
        Growing,         // j
        FromStepsPlus1,  // q + 1 down: q + 2 - j
        FromSteps,       // q down: q + 1 - j
    };
    // The steps of a phase.
    enum class StepCount {
        StepsPlus1InPeriod,  // q + 1, but only those before the period's last frame
        PeriodLess1,         // P - 1
        Period,              // P
        Steps,               // q
    };
    struct Bar {
        bool Reverse = false;
        AniSections::Edges Edges;  // an index below 1 / above L: skipped or the end lamp
    };
    struct Phase {
        Bar Lamps;
        Lengths Sizes = Lengths::Growing;
        StepCount Steps = StepCount::Steps;
        // Step j lights frame b + j - 1 + Shift of the phase beginning at b.
        int32_t Shift = 0;
    };
    struct Kind {
        int32_t Type = 0;
        int32_t GradientDivisor = 1;
        int32_t PeriodExtra = 0;
        // 1: ParaZhen = W x P + s; 2: a second phase, ParaZhen = s + 2 x W x P.
        int32_t PhasesPerRepetition = 1;
        Phase Phases[2];
    };

    // The description of type 16..23; another type fails.
    static const Kind& KindOf(int32_t type);
    // The generator of type 16..23.
    static void Generate(const AniGenFrame& frame, int32_t type);
};
