#pragma once
// The drawn elements of one lamp as the effect editor remembers them when it
// opens on a segment.
#include <QByteArray>
#include <array>
#include <cstdint>

#include "foundation/DynArray.h"
#include "foundation/RecordCodec.h"

struct ElementShape {
    QByteArray Reserved1;          // never used
    int32_t ID = 0;                // element ID on the canvas
    int32_t LineColor = 0;         // pen colour when the editor opened
    int32_t FillColor = 0;         // fill colour when the editor opened
    int16_t Hidden = 0;            // hidden flag when the editor opened
    std::array<uint8_t, 16> Reserved2{};
    bool operator==(const ElementShape&) const = default;
};

struct ElementShapeList {
    DynArray<ElementShape> Items;  // 0..n, element 0 left empty
    bool operator==(const ElementShapeList&) const = default;
};

// Reserved1's count, ID, LineColor, FillColor, Hidden and Reserved2.
template <> struct RecordSize<ElementShape> { static constexpr size_t min = 2 + 12 + 2 + 16; };
template <> struct RecordSize<ElementShapeList> { static constexpr size_t min = 2; };

void WriteField(RecordWriter& w, const ElementShape& e);
void ReadField(RecordReader& r, ElementShape& e);
void WriteField(RecordWriter& w, const ElementShapeList& l);
// Items: never dimensioned, or from lower bound 0.
void ReadField(RecordReader& r, ElementShapeList& l);
