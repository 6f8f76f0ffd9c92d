#pragma once
// The colour palette's surface without a window: the 48 colour cells
// (3 columns by 16 rows) with their colours and places, the two swatches,
// the other-colour label, and the hit test that follows the pointer.
//
// Units: logical pixels of the palette surface (59 x 331), x to the right,
// y downward. Colours: red in the low byte, green in the second, blue in
// the third. Cell (1, 1) means "no line" or "no fill" and shows "无".
#include <QPoint>
#include <QRect>
#include <cstdint>

class PaletteGrid {
public:
    static constexpr int kColumns = 3;
    static constexpr int kRows = 16;
    static constexpr int kWidth = 59;
    static constexpr int kHeight = 331;
    // The surface's background, also the colour of the "无" cell.
    static constexpr int32_t kBackground = 0xE0E0E0;  // same bytes either way round
    // The other-colour label's colour at start.
    static constexpr int32_t kOtherColorStart = 0xC0E0FF;  // red FF, green E0, blue C0

    // The colour of cell (column 1..3, row 1..16); -1 outside the table.
    static int32_t CellColor(int column, int row);
    // The 14 x 14 square drawn for a cell.
    static QRect CellRect(int column, int row);
    // The pixel of the painted surface that holds the cell's colour.
    static QPoint CellCentre(int column, int row);
    // The 18 x 18 frame that marks the cell under the pointer.
    static QRect SelectColorRect(int column, int row);
    // The cell that stands for no line or no fill.
    static bool IsNoColorCell(int column, int row) { return column == 1 && row == 1; }

    // The swatches: 1 line ("线条颜色"), 2 fill ("填充颜色"), 16 x 16; their
    // marking frames (the active one and the one under the pointer) are
    // 22 x 22, three pixels left of and above the swatch.
    static QRect SwatchRect(int index);
    static QRect SwatchFrameRect(int index);
    // The swatch (1 or 2) at a point; 0 for none.
    static int SwatchAt(QPointF pos);
    // The line swatch's diagonal and the fill swatch's square.
    static constexpr QPoint kLineFrom{10, 14};
    static constexpr QPoint kLineTo{20, 24};
    static QRect FillSquareRect() { return {34, 12, 13, 14}; }
    // The other-colour label below the cells.
    static QRect OtherColorRect() { return {6, 308, 48, 15}; }

    // The cell under the pointer, 0 for none on either axis; both 0 at start.
    int32_t PaletteColumn = 0;
    int32_t PaletteRow = 0;
    // Where the frame marking the cell under the pointer stands (it stays
    // where it was when the pointer leaves the cells); invalid until the
    // pointer first met a cell.
    QRect SelectColor;

    // The hit test of a pointer move: inside the cells' area an axis whose
    // offset falls into a gap between cells keeps its previous value; once
    // both axes name a cell the marking frame moves there and the result is
    // True. Otherwise (outside the area, or an axis still without a cell)
    // both become 0 and the frame stays.
    bool HitTest(double x, double y);
    // A cell is under the pointer.
    bool HasCell() const { return PaletteColumn != 0 && PaletteRow != 0; }
};
