#pragma once
// Group, number and in-use flag of one drawn element ID.
#include <cstdint>

#include "foundation/RecordCodec.h"

struct IdEntry {
    int32_t Zu = 0;     // 0: no group
    int32_t Hao = 0;    // 0: no number
    int16_t InUse = 0;  // the element exists and has a group and a number
    bool operator==(const IdEntry&) const = default;
};

// 10 bytes on disk (no gap after InUse).
template <> struct RecordSize<IdEntry> { static constexpr size_t min = 10; };

inline void WriteField(RecordWriter& w, const IdEntry& e)
{
    w.I32(e.Zu);
    w.I32(e.Hao);
    w.I16(e.InUse);
}
inline void ReadField(RecordReader& r, IdEntry& e)
{
    e.Zu = r.I32();
    e.Hao = r.I32();
    e.InUse = r.I16();
}
