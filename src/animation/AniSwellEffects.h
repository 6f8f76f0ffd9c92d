#pragma once
// Swell (13), shrink (14) and breathe (15): the lamps are divided into
// N = LoopCount sections, and around the middle lamp of every section (the
// two middle lamps when L is a whole multiple of 2N) a band of lamps grows or
// narrows by one lamp per side and frame, LoopWidth times, after LoopStart
// frames. A band's index above L counts as lamp L, one below 1 lights
// nothing.
//   13 swell: half-widths 0, 1, ... up to the period's end, then one dark
//      frame, or the gradient's dark frames after one more step
//   14 shrink: half-widths h down to 0, then dark frames
//   15 breathe: a swelling phase and a shrinking phase per repetition
#include <cstdint>

#include "animation/AniGenFrame.h"

class AniSwellEffects {
public:
    // The generator of type 13, 14 or 15.
    static void Generate(const AniGenFrame& frame, int32_t type);
};
