#pragma once
// Paints the group rows (DrawZuList) and the segment grid (DrawClipGrid) of
// the workspace's lower panel: only the rows and cells that fall inside the
// painted area, so a long project paints as fast as a short one. The
// painter's origin is the list's top-left; scaleLeft and scaleTop are the
// list coordinates shown there (the 8-pixel margin makes them -8 at the
// first row and cell).
#include <QColor>
#include <QFont>
#include <QSize>

#include <QImage>
#include <unordered_map>

#include "anidesign/ZuRowsModel.h"

class QPainter;

// Pictures of the grid's cells (background and both lines) once painted, so
// that scrolling and selecting repaint a cell by copying its picture; kept
// for one generation of the cells and a bounded number of cells.
class ClipCellPictures {
public:
    static constexpr size_t kMostCells = 4096;
    // The picture of cell j of row i, painted on first use.
    const QImage& Get(const ZuRowsModel& rows, int32_t i, int32_t j, bool current, const QFont& font);

private:
    std::unordered_map<uint64_t, QImage> pictures_;
    uint64_t generation_ = 0;
    QFont font_;
};

class ZuRowsPainter {
public:
    static constexpr QRgb kBack = 0xFFE0E0E0;   // RGB(224,224,224)
    // The list's back colour, then per visible row: row picture, bold label
    // (blue for the current group), eye, "共…帧 " and the separator lines.
    static void PaintZuList(QPainter& p, const ZuRowsModel& rows, double scaleTop, QSize size,
                            const QFont& font);
    // The grid's back colour, then per visible cell: cell picture, "j-Title"
    // (blue for the current cell), "31<20>50", the red marker of the current
    // cell or of the append position, and the separator lines.
    static void PaintClipGrid(QPainter& p, const ZuRowsModel& rows, double scaleLeft, double scaleTop,
                              QSize size, const QFont& font, ClipCellPictures* cache = nullptr);
};
