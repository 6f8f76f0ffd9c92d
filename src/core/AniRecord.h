#pragma once
// One animation segment of a group.
#include <QByteArray>
#include <cstdint>

#include "core/AniEditPara.h"
#include "core/LampFrames.h"
#include "foundation/RecordCodec.h"

struct AniRecord {
    QByteArray Name;         // raw CP936 bytes
    int32_t AniPos = 0;      // play position 1..n in the group's timeline
    int32_t ZhenCount = 0;   // frame count F
    int16_t InUse = 0;       // the segment belongs to the timeline
    int16_t RGBInPhase = 0;  // the colour channels were generated in phase
    // 0 single colour or common, 1 red, 2 green, 3 blue.
    AniEditPara Para[4]{};
    // 0..L, one entry per lamp.
    DynArray<LampFrames> Frames;
    bool operator==(const AniRecord&) const = default;
};

// Name count, 12 bytes of values, four parameter blocks, Frames descriptor.
template <> struct RecordSize<AniRecord> { static constexpr size_t min = 2 + 12 + 4 * 48 + 2; };

void WriteField(RecordWriter& w, const AniRecord& a);
void ReadField(RecordReader& r, AniRecord& a);
// Bytes the record takes in the record encoding.
size_t EncodedSize(const AniRecord& a);
