#pragma once
// The drawn elements of one lamp as the effect editor remembers them when it
// opens on a segment.
#include <QByteArray>
#include <array>
#include <cstdint>

#include "core/DynArray.h"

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
