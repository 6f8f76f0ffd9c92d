/*
 * Paints the row list and the segment grid of the workspace from a ZuRowsModel, reading the cursor
 * and group totals as it goes. Each paint fills the back colour in widget coordinates, then
 * translates the painter by the scale offsets so rows and cells are drawn at their list positions.
 * Only the rows and columns that VisibleRange and the column bounds admit are drawn. The grid can
 * take a ClipCellPictures cache, which keeps painted cell pictures until the model's Generation or
 * the font changes, or it reaches 4096 pictures.
 */
#include "anidesign/ZuRowsPainter.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "anidesign/AniMainPictures.h"
#include "core/AniCursor.h"
#include "core/MainData.h"

namespace {

constexpr QRgb kLabelColor = 0xFF1F1F1F;   // RGB(31,31,31)
constexpr QRgb kTextColor = 0xFF222222;    // RGB(34,34,34)
constexpr QRgb kCurrentColor = 0xFF0000FF;
constexpr QRgb kMarkerColor = 0xFFFF0000;
constexpr QRgb kShadeColor = 0xFF111111;   // RGB(17,17,17)
constexpr int kMarkerWidth = 2;

// Rows first..last (1-based) that meet the band top..top + height.
void VisibleRange(double top, double height, int count, int32_t& first, int32_t& last)
{
    // Example: top = -8, height = 100 gives first = max(1, -1 + 1) = 1 and last = min(count, 2 +
    // 1) = 3.
    first = std::max(1, static_cast<int32_t>(std::floor(top / ZuRowsModel::RowHeight)) + 1);
    last = std::min(count, static_cast<int32_t>(std::floor((top + height) / ZuRowsModel::RowHeight)) + 1);
}

void DrawTextAt(QPainter& p, const QFontMetrics& fm, int x, int y, const QString& s)
{
    // y is the top of the text line; adding the ascent gives the baseline drawText needs.
    p.drawText(QPoint(x, y + fm.ascent()), s);
}

void Separator(QPainter& p, int y, int right)
{
    p.setPen(QColor(255, 255, 255));
    p.drawLine(0, y, right, y);
    p.setPen(QColor::fromRgb(kShadeColor));
    p.drawLine(0, y + 1, right, y + 1);
}

int32_t TotalOf(int32_t zu)
{
    const DynArray<ZuRecord>& groups = MainData().Groups;
    return groups.InRange(zu) ? groups(zu).ZuTotalZhen : 0;
}

}  // namespace

const QImage& ClipCellPictures::Get(const ZuRowsModel& rows, int32_t i, int32_t j, bool current,
                                    const QFont& font)
{
    // The whole map is dropped at once on a new generation, a new font, or the size limit, and
    // refilled as cells are shown.
    if (generation_ != rows.Generation || font_ != font || pictures_.size() >= kMostCells) {
        pictures_.clear();
        generation_ = rows.Generation;
        font_ = font;
    }
    // Bit 0 holds the current flag, bits 1..32 hold j and the bits from 33 up hold i. Example: i =
    // 2, j = 3, current gives (2 << 33) | (3 << 1) | 1.
    const uint64_t key = (static_cast<uint64_t>(static_cast<uint32_t>(i)) << 33)
        | (static_cast<uint64_t>(static_cast<uint32_t>(j)) << 1) | (current ? 1u : 0u);
    auto it = pictures_.find(key);
    if (it != pictures_.end())
        return it->second;
    QImage img = AniMainPictures::CellBack().convertToFormat(QImage::Format_RGB32);
    {
        QPainter p(&img);
        p.setFont(font);
        const QFontMetrics fm(font);
        const ClipCell& c = rows.ZuRows(i).Cells(j);
        p.setPen(QColor::fromRgb(current ? kCurrentColor : kTextColor));
        // Offsets 2,3 and 2,15 are the same ones the uncached path in PaintClipGrid adds to the
        // cell origin, so both paths give the same picture.
        DrawTextAt(p, fm, 2, 3, ZuRowsModel::CellFirstLine(j, c));
        p.setPen(QColor::fromRgb(kTextColor));
        DrawTextAt(p, fm, 2, 15, ZuRowsModel::CellSecondLine(c));
    }
    // The returned reference points into the map and stays usable until a later Get clears it.
    return pictures_.emplace(key, std::move(img)).first->second;
}

void ZuRowsPainter::PaintZuList(QPainter& p, const ZuRowsModel& rows, double scaleTop, QSize size,
                                const QFont& font)
{
    p.fillRect(QRect(QPoint(0, 0), size), QColor::fromRgb(kBack));
    p.save();
    p.translate(0, -scaleTop);
    QFont bold(font);
    bold.setBold(true);
    const QFontMetrics boldMetrics(bold);
    const QFontMetrics plainMetrics(font);
    const int32_t current = CurrentZu();
    int32_t first = 0;
    int32_t last = 0;
    VisibleRange(scaleTop, size.height(), rows.RowCount(), first, last);
    for (int32_t i = first; i <= last; ++i) {
        const ZuRow& row = rows.ZuRows(i);
        const int y0 = (i - 1) * ZuRowsModel::RowHeight;
        p.drawImage(1, y0, AniMainPictures::RowBack());
        p.setFont(bold);
        p.setPen(QColor::fromRgb(row.Zu == current ? kCurrentColor : kLabelColor));
        DrawTextAt(p, boldMetrics, 8, y0 + 2, ZuRowsModel::ZuLabel(row));
        if (rows.EyeZu == 0 || rows.EyeZu == row.Zu)
            p.drawImage(ZuRowsModel::EyeLeft, y0 + 9, AniMainPictures::Eye());
        p.setFont(font);
        p.setPen(QColor::fromRgb(kTextColor));
        DrawTextAt(p, plainMetrics, 49, y0 + 15, ZuRowsModel::TotalText(TotalOf(row.Zu)));
        // Drawn at the row's bottom minus 4, below the 29-pixel row picture: a white line with a
        // dark line under it.
        Separator(p, i * ZuRowsModel::RowHeight - 4, ZuRowsModel::HeaderWidth);
    }
    p.restore();
}

void ZuRowsPainter::PaintClipGrid(QPainter& p, const ZuRowsModel& rows, double scaleLeft, double scaleTop,
                                  QSize size, const QFont& font, ClipCellPictures* cache)
{
    p.fillRect(QRect(QPoint(0, 0), size), QColor::fromRgb(kBack));
    p.save();
    p.translate(-scaleLeft, -scaleTop);
    p.setFont(font);
    const QFontMetrics fm(font);
    const AniCursor cur = CurrentAni();
    const int right = static_cast<int>(std::ceil(scaleLeft + size.width()));
    int32_t first = 0;
    int32_t last = 0;
    VisibleRange(scaleTop, size.height(), rows.RowCount(), first, last);
    // Example: scaleLeft = -8 gives floor(-0.09) + 1 = 0, held to 1. lastCol can exceed a row's
    // cell count, so the loop stops at min(m, lastCol).
    const int32_t firstCol = std::max(1, static_cast<int32_t>(std::floor(scaleLeft / ZuRowsModel::CellWidth)) + 1);
    const int32_t lastCol = static_cast<int32_t>(std::floor((scaleLeft + size.width()) / ZuRowsModel::CellWidth)) + 1;
    const int markerHeight = ZuRowsModel::RowHeight - 4;
    for (int32_t i = first; i <= last; ++i) {
        const ZuRow& row = rows.ZuRows(i);
        const int y0 = (i - 1) * ZuRowsModel::RowHeight;
        const int32_t m = row.Cells.Dims() == 1 ? std::max(row.Cells.UBound(), 0) : 0;
        const bool currentRow = row.Zu == cur.CurrentZu;
        for (int32_t j = firstCol; j <= std::min(m, lastCol); ++j) {
            const ClipCell& c = row.Cells(j);
            const int x0 = (j - 1) * ZuRowsModel::CellWidth;
            const bool currentCell = currentRow && j == cur.CurrentAniPos;
            if (cache) {
                p.drawImage(x0, y0, cache->Get(rows, i, j, currentCell, font));
            } else {
                p.drawImage(x0, y0, AniMainPictures::CellBack());
                p.setPen(QColor::fromRgb(currentCell ? kCurrentColor : kTextColor));
                DrawTextAt(p, fm, x0 + 2, y0 + 3, ZuRowsModel::CellFirstLine(j, c));
                p.setPen(QColor::fromRgb(kTextColor));
                DrawTextAt(p, fm, x0 + 2, y0 + 15, ZuRowsModel::CellSecondLine(c));
            }
            // The current cell's marker sits 2 pixels left of its left edge, 29 pixels high like
            // the row picture.
            if (currentCell)
                p.fillRect(x0 - 2, y0, kMarkerWidth, markerHeight, QColor::fromRgb(kMarkerColor));
        }
        // Position 0 in the current row marks the append position at the right edge of cell m;
        // with no cells it lands at x = -2, inside the margin.
        if (currentRow && cur.CurrentAniPos == 0)
            p.fillRect(m * ZuRowsModel::CellWidth - 2, y0, kMarkerWidth, markerHeight,
                       QColor::fromRgb(kMarkerColor));
        Separator(p, i * ZuRowsModel::RowHeight - 4, right);
    }
    p.restore();
}
