#pragma once
// The flow effects: blocks of LoopWidth lamps move one lamp per frame along
// the group's lamp order, LoopCount blocks LoopSpacing apart, after LoopStart
// frames; 2 x GradientLevels dark frames are reserved at the end for the fade
// when the block has a gradient.
//   5 forward: one path, lamp 1 to lamp L
//   6 reverse: one path, lamp L to lamp 1
//   7 contracting: two paths of H lamps from both ends to the middle
//   8 expanding: two paths of H lamps from the middle to both ends
// (H = L / 2 rounded up).
#include <cstdint>

#include "animation/AniGenFrame.h"

class AniFlowEffects {
public:
    // One path: position p (1..Length) is lamp Base + Step x p.
    struct Path {
        int32_t Base = 0;
        int32_t Step = 1;
        int32_t Length = 0;
    };

    // The generator of flow type 5..8.
    static void Generate(const AniGenFrame& frame, int32_t type);

    // T of a block of flow type 5..8 with L lamps.
    static int32_t Total(int32_t type, const AniEditPara& block, int32_t lamps);
    // The paths of flow type 5..8 with L lamps; returns how many (1 or 2).
    static int PathsOf(int32_t type, int32_t lamps, Path paths[2]);
    // Frames reserved for the fade: 2 x GradientLevels with a gradient, else 0.
    static int32_t FadeReserve(const AniEditPara& block);
};
