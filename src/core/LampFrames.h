#pragma once
// The stored frame colours of one lamp in a segment.
#include <cstdint>

#include "core/ProjectLimits.h"
#include "foundation/RecordCodec.h"

struct LampFrames {
    // 0..F, one colour per frame: red + 256 * green + 65536 * blue. A
    // single-colour group keeps its brightness in the low byte.
    DynArray<int32_t> Colors;
    bool operator==(const LampFrames&) const = default;
};

template <> struct RecordSize<LampFrames> { static constexpr size_t min = 2; };

inline void WriteField(RecordWriter& w, const LampFrames& f) { WriteField(w, f.Colors); }
inline void ReadField(RecordReader& r, LampFrames& f) { ReadField(r, f.Colors, FromZeroLimits()); }
