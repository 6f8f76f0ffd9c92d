#pragma once
// The gradient envelope of one channel: turns the lit (255) and dark cells
// of a generated plane into brightness levels that rise and fall over P steps
// (P = GradientLevels), frame by frame.
//   gradient 0: instant rise and fall (P counts as 1: cells stay 0 or 255)
//   gradient 1: gradual rise and fall
//   gradient 2: instant rise, gradual fall
//   gradient 3: gradual rise, instant fall
// A level is step x 255 / P rounded half to even.
#include <cstdint>

#include "foundation/DynArray.h"

// The state of one lamp in one channel during a pass.
struct EnvelopeState {
    int64_t Level = 0;    // current step 0..P
    int64_t Run = 0;      // frames since the rise was last triggered
    bool Rising = false;  // rising or holding
};

class AniGradientEnvelope {
public:
    // Shapes frames 1..frames of lamps 1..lamps of a two-index plane in place,
    // every lamp starting at rest in frame 1. Cells that the plane lacks are
    // neither read nor written. A gradient type outside 0..3 counts as 0 and
    // step counts below 1 as 1.
    static void Apply(DynArray<uint8_t>& levels, int32_t gradientType, int32_t gradientLevels,
                      int32_t frames, int32_t lamps);

    // One cell: the lamp's state advances by the cell x and the level to write
    // is returned.
    struct Mode {
        int64_t steps = 1;
        bool instantRise = true;
        bool instantFall = true;
    };
    static Mode ModeOf(int32_t gradientType, int32_t gradientLevels);
    static int64_t Step(EnvelopeState& s, uint8_t x, const Mode& m)
    {
        if (x == 255) {
            s.Rising = true;
            s.Run = m.instantRise ? m.steps : 0;
            if (m.instantRise)
                s.Level = m.steps;
        }
        if (s.Rising) {
            ++s.Level;
            ++s.Run;
        } else {
            s.Level -= m.instantFall ? m.steps + 1 : 1;
        }
        if (s.Level < 0)
            s.Level = 0;
        else if (s.Level > m.steps)
            s.Level = m.steps;
        if (s.Run >= m.steps)
            s.Rising = false;
        return s.Level;
    }
};
