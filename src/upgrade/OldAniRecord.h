#pragma once
// One animation segment as the previous version kept it in the side file:
// the segment's values and parameter blocks as today, but its frames as one
// flag byte per lamp and frame (LampFlags) in place of colours.
#include <cstdint>

#include "core/AniEditPara.h"
#include "foundation/RecordCodec.h"

// The frame flags of one lamp: element f is frame f (element 0 unused).
// Bit 0 lamp lit (single-colour groups); bits 1, 2, 3 red, green, blue on
// (every other group).
struct LampFlags {
    DynArray<uint8_t> Flags;
};

struct OldAniRecord {
    int32_t AniPos = 0;
    int32_t ZhenCount = 0;
    int16_t InUse = 0;
    int16_t RGBInPhase = 0;
    AniEditPara Para[4]{};
    DynArray<LampFlags> Frames;  // one per lamp; element 0 unused
};

// AniPos, ZhenCount, InUse, RGBInPhase, four blocks, the Frames descriptor.
template <> struct RecordSize<OldAniRecord> { static constexpr size_t min = 204 + 2; };
template <> struct RecordSize<LampFlags> { static constexpr size_t min = 2; };

// walked: the conversion walks the record (it is not element 0 of its
// array), so its arrays must be dimensioned: the frames, and the flags of
// every lamp from 1 up.
void ReadOldField(RecordReader& r, LampFlags& f, bool walked);
void ReadOldField(RecordReader& r, OldAniRecord& a, bool walked);
