/*
 * Geometry, colours and pointer tracking for the palette surface. Static functions map a cell's
 * column and row to its colour, square, centre pixel and marking frame, and place the two
 * swatches. HitTest is the only stateful member: it updates PaletteColumn, PaletteRow and
 * SelectColor from a pointer position, and HasCell reports whether both name a cell.
 */
#include "mainwindow/PaletteGrid.h"

#include "foundation/Numeric.h"

namespace {

// Cells are 14 pixels square, one every 17 pixels; the first one's corner
// is at (6, 33).
constexpr int kLeft = 6;
constexpr int kTop = 33;
constexpr int kStep = 17;
constexpr int kSide = 14;
// The band a cell accepts: offsets 0 .. 14 of each step.
constexpr int kBand = 14;
// The area the hit test looks at.
constexpr double kAreaRight = 54;
// The area ends at x 54 and y 302, so rounded offsets reach at most 48 and 269. Those give column
// 3 and row 16, both within the band, and no in-area point names a cell past the table.
constexpr double kAreaBottom = 302;

// Red, green, blue as written (hexadecimal RRGGBB), rows 1..16, columns 1..3.
constexpr uint32_t kTable[PaletteGrid::kRows][PaletteGrid::kColumns] = {
    {0xE0E0E0, 0xFFE0C0, 0xFFFFC0},
    {0xFFC0C0, 0xFFC080, 0xFFFF80},
    {0xFF8080, 0xFF8000, 0xFFFF00},
    {0xFF0000, 0xC04000, 0xC0C000},
    {0xC00000, 0x804000, 0x808000},
    {0x800000, 0x804040, 0x404000},
    {0xC0FFC0, 0xC0FFFF, 0xC0C0FF},
    {0x80FF80, 0x80FFFF, 0x8080FF},
    {0x00FF00, 0x00FFFF, 0x0000FF},
    {0x00C000, 0x00C0C0, 0x0000C0},
    {0x008000, 0x008080, 0x000080},
    {0x004000, 0x004040, 0x000040},
    {0xFFC0FF, 0xFF80FF, 0xFF00FF},
    {0xC000C0, 0x800080, 0x400040},
    {0xFFFFFF, 0xE0E0E0, 0xC0C0C0},
    {0x808080, 0x404040, 0x000000},
};

bool InTable(int column, int row)
{
    return column >= 1 && column <= PaletteGrid::kColumns && row >= 1 && row <= PaletteGrid::kRows;
}

} // namespace

int32_t PaletteGrid::CellColor(int column, int row)
{
    if (!InTable(column, row))
        return -1;
    // Rows and columns count from 1, while the table counts from 0.
    const uint32_t rgb = kTable[row - 1][column - 1];
    // Written red first; the colour value holds red in its low byte.
    const uint32_t r = (rgb >> 16) & 0xFF;
    const uint32_t g = (rgb >> 8) & 0xFF;
    const uint32_t b = rgb & 0xFF;
    // Example: row 1, column 2 is written 0xFFE0C0 (red FF, green E0, blue C0) and is returned as
    // 0xC0E0FF.
    return static_cast<int32_t>(r | (g << 8) | (b << 16));
}

QRect PaletteGrid::CellRect(int column, int row)
{
    // Example: cell (2, 3) starts at (23, 67) and spans 14 pixels each way.
    return {kLeft + kStep * (column - 1), kTop + kStep * (row - 1), kSide, kSide};
}

QPoint PaletteGrid::CellCentre(int column, int row)
{
    // This is the cell square's corner plus 7: column 1 gives x 13 = 6 + 7, and row 1 gives y 40 =
    // 33 + 7.
    return {kStep * column - 4, kStep * row + 23};
}

QRect PaletteGrid::SelectColorRect(int column, int row)
{
    // The frame extends 2 pixels beyond the cell on every side: cell 1 covers x 6..19 and its
    // frame covers 4..21.
    return {kStep * column - 13, kStep * row + 14, 18, 18};
}

QRect PaletteGrid::SwatchRect(int index)
{
    // Any index other than 2 gives the line swatch's place.
    return index == 2 ? QRect(32, 11, 16, 16) : QRect(7, 11, 16, 16);
}

QRect PaletteGrid::SwatchFrameRect(int index)
{
    const QRect s = SwatchRect(index);
    return {s.left() - 3, s.top() - 3, 22, 22};
}

int PaletteGrid::SwatchAt(QPointF pos)
{
    for (int i = 1; i <= 2; ++i) {
        const QRect s = SwatchRect(i);
        // The right and bottom edges are excluded, so a point at x 23 on swatch 1 misses it.
        if (pos.x() >= s.left() && pos.x() < s.left() + s.width() && pos.y() >= s.top()
            && pos.y() < s.top() + s.height())
            return i;
    }
    return 0;
}

bool PaletteGrid::HitTest(double x, double y)
{
    if (x >= kLeft && x <= kAreaRight && y >= kTop && y <= kAreaBottom) {
        const int32_t rx = RoundHalfEven(x - kLeft);
        const int32_t ry = RoundHalfEven(y - kTop);
        // Example: x 30.4 gives offset 24, and 24 % 17 = 7, so column 2. At x 22 the offset is 16,
        // which falls in the gap, so the column keeps its earlier value.
        if (rx % kStep <= kBand)
            PaletteColumn = rx / kStep + 1;
        if (ry % kStep <= kBand)
            PaletteRow = ry / kStep + 1;
        // If an axis fell in a gap and had no earlier cell, it is still 0 here, so the test fails
        // and both axes reset below.
        if (HasCell()) {
            SelectColor = SelectColorRect(PaletteColumn, PaletteRow);
            return true;
        }
    }
    // SelectColor is left unchanged, so the frame stays on the last cell hit.
    PaletteColumn = 0;
    PaletteRow = 0;
    return false;
}
