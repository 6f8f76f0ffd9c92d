#pragma once
// The stacking effects: blocks move along the paths of the flow effects,
// but a block that reaches the far end of its path stays there, and the next
// block stops LoopWidth lamps earlier, so a lit pile grows back along the
// path.
//   9 forward: one path, lamp 1 to lamp L; the pile grows from lamp L
//   10 reverse: one path, lamp L to lamp 1; the pile grows from lamp 1
//   11 contracting: two paths from both ends to the middle
//   12 expanding: two paths from the middle to both ends
//
// Only the key channel moves the piles: a block's StackCount names it (the
// stacking colour 1..3 of a full-colour group; channel 0 is its own key).
// One call of a generator keeps one pile top per path and one started flag
// for all its channels, and a pile mask (lamp x frame) that carries over from
// channel to channel. Once a pile has started, the positions above its top
// are marked in every frame. After the channels, in a full-colour group
// every plane of the range takes the last block's total as its length, and
// the marked cells become lit in the plane of the last block's key and dark
// in the other planes of the type (a key of 0 leaves them).
#include <cstdint>

#include "animation/AniGenFrame.h"

class AniStackEffects {
public:
    // The generator of type 9..12.
    static void Generate(const AniGenFrame& frame, int32_t type);

    // T of a block of type 9..12 with L lamps: the frames the path takes
    // (L / W x (W + S), halved for the two-path types, plus LoopStart), or
    // the shorter A of LoopCount blocks (LoopCount x S + L, plus LoopStart)
    // when LoopCount x W < A < T. A LoopWidth of 0 fails.
    static int32_t Total(int32_t type, const AniEditPara& block, int32_t lamps);
};
