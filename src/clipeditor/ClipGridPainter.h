#pragma once
// Drawing the clip grid and its two rulers into their persistent images.
// The images are the size of what the window shows; origin (ox, oy) is the
// grid pixel at the images' top-left corner (the scroll bars' values times
// the cell size), so only the visible columns and rows are drawn. Cells are
// written straight into the grid image, one row of pixels at a time; lines
// and numbers go through QPainter.
//
// Cell (lamp j, frame i) spans grid x (j - 1)..j times CellWidth and y
// (i - 1)..i times CellHeight; its interior lies inside the grid lines.
#include <QImage>
#include <cstdint>

#include "clipeditor/ClipEditorState.h"

class ClipGridPainter {
public:
    struct Origin {
        int32_t X = 0;
        int32_t Y = 0;
    };

    // Clears grid and rulers and draws the grid lines, the ruler ticks,
    // bands and numbers.
    static void DrawGridAndRulers(QImage& grid, QImage& lampRuler, QImage& frameRuler, const ClipEditorState& s,
                                  Origin o);
    // Fills the visible cells in the colours of the channel view and draws
    // the drop shadow right of and below a clip smaller than the view.
    static void PaintCells(QImage& grid, const ClipEditorState& s, Origin o);
    // The 3-pixel frame along the selected block's boundary lines.
    static void DrawSelectionFrame(QImage& grid, const ClipEditorState& s, Origin o);
    // Fills the interior of cell (lamp, frame) with colour (red in the low
    // byte), as a pen stroke does; returns the device rectangle it filled
    // (empty when it lies outside the image).
    static QRect FillCell(QImage& grid, const ClipEditorState& s, Origin o, int32_t lamp, int32_t frame,
                          int32_t color);
    // The colour cell (lamp, frame) shows in the channel view.
    static QRgb CellColor(const ClipEditorState& s, int32_t lamp, int32_t frame);

    // The view's colours.
    static QColor GridBack() { return QColor(224, 224, 224); }
    static QColor RulerBack() { return QColor(236, 233, 216); }
    static QColor ShadowColor() { return QColor(143, 143, 143); }
};
