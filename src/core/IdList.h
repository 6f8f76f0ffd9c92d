#pragma once
// The element IDs of one group and number, or of one lamp.
#include <cstdint>

#include "core/ProjectLimits.h"
#include "foundation/RecordCodec.h"

struct IdList {
    // 0..k, element 0 not used; never dimensioned for group 0 and number 0.
    DynArray<int32_t> Ids;
    bool operator==(const IdList&) const = default;
};

template <> struct RecordSize<IdList> { static constexpr size_t min = 2; };

inline void WriteField(RecordWriter& w, const IdList& l) { WriteField(w, l.Ids); }
inline void ReadField(RecordReader& r, IdList& l) { ReadField(r, l.Ids, FromZeroLimits()); }
