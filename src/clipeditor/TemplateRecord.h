#pragma once
// A template: a strip of colours cut from a block of the clip grid, which
// the step fill lays into the divisions. TemplateRecord is what a template
// file holds; the program's template state keeps several of them
// (TemplateSet.h).
#include <QByteArray>
#include <cstdint>

#include "foundation/DynArray.h"
#include "foundation/RecordCodec.h"

// One colour of a strip. On disk 7 bytes: R, G, B and the 32-bit colour,
// with no spare byte between them.
struct TemplateCell {
    uint8_t R = 0;
    uint8_t G = 0;
    uint8_t B = 0;
    int32_t Color = 0;  // R + 256 G + 65536 B
    bool operator==(const TemplateCell&) const = default;
};

// Upper bound of a cell array, 0 when it was never dimensioned.
inline int32_t CellsBound(const DynArray<TemplateCell>& cells)
{
    return cells.IsDimensioned() ? cells.UBound() : 0;
}

struct TemplateRecord {
    static constexpr int kCaptionBytes = 30;
    FixedText<kCaptionBytes> Caption{QByteArray(kCaptionBytes, '\0')};  // never filled
    QByteArray Name;          // raw code page 936 bytes, decoded only for display
    int32_t CellCount = 0;
    int16_t Reserved = 0;
    DynArray<TemplateCell> Cells;  // 0..CellCount; cell 0 is never used
    bool operator==(const TemplateRecord&) const = default;
};

template <> struct RecordSize<TemplateCell> { static constexpr size_t min = 7; };

inline void WriteField(RecordWriter& w, const TemplateCell& c)
{
    w.U8(c.R);
    w.U8(c.G);
    w.U8(c.B);
    w.I32(c.Color);
}
inline void ReadField(RecordReader& r, TemplateCell& c)
{
    c.R = r.U8();
    c.G = r.U8();
    c.B = r.U8();
    c.Color = r.I32();
}
