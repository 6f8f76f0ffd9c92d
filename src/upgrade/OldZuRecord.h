#pragma once
// One group as the previous version kept it in the side file.
#include <cstdint>

#include "core/IdList.h"
#include "foundation/RecordCodec.h"
#include "upgrade/OldAniRecord.h"

struct OldZuRecord {
    DynArray<OldAniRecord> AniRecords;  // element 0 unused
    DynArray<int32_t> LampNumbers;      // number of lamp l
    DynArray<IdList> LampIds;           // element IDs of lamp l
    DynArray<int32_t> PlayOrder;        // play position to segment; may be never dimensioned
    int16_t Enabled = 0;
    int32_t ZuType = 0;                 // old code 0..8 (OldProjectConverter::ZuTypeFromOld)
    int32_t ZuTotalZhen = 0;
};

// Four descriptors, then the 10-byte tail.
template <> struct RecordSize<OldZuRecord> { static constexpr size_t min = 4 * 2 + 10; };

// walked: a group from 1 up, whose segments, lamp numbers and lamp lists
// (and within them every segment and list from 1 up) must be dimensioned.
void ReadOldField(RecordReader& r, OldZuRecord& g, bool walked);
