#pragma once
// The animation data of one group.
#include <QByteArray>
#include <cstdint>

#include "core/AniRecord.h"
#include "core/IdList.h"
#include "foundation/RecordCodec.h"

struct ZuRecord {
    QByteArray Name;                 // raw CP936 bytes; empty until named
    DynArray<AniRecord> AniRecords;  // 0..u by segment id; deleted ones stay with InUse False
    DynArray<int32_t> LampNumbers;   // 0..L: lamp number of lamp l, ascending
    DynArray<IdList> LampIds;        // 0..L: element IDs of lamp l
    DynArray<int32_t> PlayOrder;     // 0..n: segment id at play position p; never dimensioned until the group has elements
    int16_t Enabled = 0;             // the group has at least one lamp
    int32_t ZuType = 0;              // group type 0..9 (GroupTypeNames)
    int32_t ZuTotalZhen = 0;         // frames of the group's timeline
    int32_t Reserved1 = 0;
    int32_t Reserved2 = 0;
    bool operator==(const ZuRecord&) const = default;
};

// Name count, four descriptors, Enabled and four 32-bit values.
template <> struct RecordSize<ZuRecord> { static constexpr size_t min = 2 + 4 * 2 + 2 + 16; };

void WriteField(RecordWriter& w, const ZuRecord& g);
void ReadField(RecordReader& r, ZuRecord& g);
size_t EncodedSize(const ZuRecord& g);

// An empty group as a new project holds it: LampNumbers, LampIds with the
// Ids of its element 0, AniRecords with the Frames of its element 0 and
// their Colors all dimensioned 0..0; PlayOrder never dimensioned; every other
// field zero or empty.
void InitEmptyGroup(ZuRecord& g);
