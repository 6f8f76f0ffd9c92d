#pragma once
// The whole state of a drawing document: what the document file keeps, what
// an undo step restores. Shapes are shared with the live page (copy on
// write), so taking a state costs one pointer per shape.
#include <cstdint>
#include <optional>
#include <vector>

#include "canvas/model/ShapeData.h"

struct PageSettings {
    double width = 3000.0;      // millimetres
    double height = 2000.0;
    int32_t pageColor = 0;      // black: lit tubes are designed on a dark page
    int32_t shadowColor = 0x404040;
    int32_t outlineColor = 0xC0C0C0;
    int32_t backgroundColor = 0x808080;
    int32_t gridColor = 0x606060;
    bool showPage = true;
    bool showShadow = true;
    bool showOutline = true;
    double gridSpacingX = 100.0;
    double gridSpacingY = 100.0;
    double originX = 0.0;       // millimetres
    double originY = 0.0;
    bool operator==(const PageSettings&) const = default;
};

// How the window shows the page, as the page set-up dialog sets it: the
// grid, snapping to it, the rulers and the scroll bars. The document file
// keeps it beside the page; an undo step leaves it alone.
struct PageView {
    bool showGrid = false;
    bool snapToGrid = false;
    bool rulerA = true;
    bool rulerB = true;
    bool scrollBarA = true;
    bool scrollBarB = true;
    bool operator==(const PageView&) const = default;
};

struct DocumentState {
    PageSettings page;
    // Filled by the canvas for its file and by the reader of a file that
    // keeps it (version 2 on); empty in undo states.
    std::optional<PageView> view;
    std::vector<ShapePtr> shapes;        // stacking order, bottom first
    std::vector<double> horizontalGuides;  // y positions, millimetres
    std::vector<double> verticalGuides;    // x positions
    std::vector<int32_t> selection;      // selection order
    int32_t nextId = 1;
};
