/*
 * Paints one changed cell of the clip grid, with its colour unpacked from red in the low byte.
 */
#include "clipeditor/widgets/ClipCellFill.h"

#include <QPainter>

void FillPaintedCell(QPainter& painter, const ClipDocument::PaintedCell& cell, int cellWidth, int cellHeight)
{
    const int r = cell.Color & 0xFF;
    const int g = (cell.Color >> 8) & 0xFF;
    const int b = (cell.Color >> 16) & 0xFF;
    // Lamp 3 at cell width 10 starts at x 21 and is 9 pixels wide, keeping the grid lines.
    painter.fillRect((cell.Lamp - 1) * cellWidth + 1, (cell.Frame - 1) * cellHeight + 1, cellWidth - 1,
                     cellHeight - 1, QColor(r, g, b));
}
