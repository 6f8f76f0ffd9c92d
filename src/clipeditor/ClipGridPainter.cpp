/*
 * Draws the clip editor's grid image and its two rulers from the editor state and the session's
 * planes, scrolled by an origin in pixels. DrawGridAndRulers clears all three images and draws the
 * grid lines, ruler ticks and numbers. PaintCells then fills only cell interiors and the drop
 * shadow, so the lines drawn before it survive. DrawSelectionFrame and FillCell draw over the
 * result. Lamp j of frame i fills pixels (j-1)*cw+1 .. j*cw-1 across and (i-1)*ch+1 .. i*ch-1
 * down, which leaves pixel column j*cw and pixel row i*ch free for the lines.
 */
#include "clipeditor/ClipGridPainter.h"

#include <QFont>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "canvas/model/CanvasUnits.h"
#include "clipeditor/ClipGridRules.h"
#include "core/GroupTypes.h"
#include "foundation/Numeric.h"

namespace {

constexpr int kMarkerColumn = ClipGridRules::kMarkerColumn;
// The lamp ruler's ticks: from its top down to here, and from here to its
// bottom.
constexpr int kTickTop = 3;
constexpr int kTickBottom = 12;
constexpr int kRulerHeight = 16;
// The shadow lies this far right of and below the clip.
constexpr int kShadow = 8;

const QColor kTickColor(0, 0, 255);
const QColor kBandColor(200, 200, 200);
const QColor kLampNumberColor(200, 50, 0);
const QColor kFrameNumberColor(0, 0, 255);
const QColor kFrameColor(150, 150, 200);

QFont RulerFont()
{
    QFont f;
    f.setPixelSize(11);
    return f;
}

// Number n as the rulers print it: with a leading blank.
QString Printed(int32_t n)
{
    return QStringLiteral(" ") + QString::number(n);
}

// Halves go to even: 15 / 6 = 2.5 gives 2, and 21 / 6 = 3.5 gives 4.
int32_t RoundedDiv(int64_t v, int32_t d)
{
    return RoundHalfEven(static_cast<double>(v) / d);
}

// The planes hold every cell of the clip.
bool PlanesHold(const ClipEditorState& s)
{
    // PaintCells reads the raw level data with a stride of LampCount + 1. It is therefore used
    // only when the lamp bounds are exactly 0..LampCount and the frames reach FrameCount.
    const DynArray<ClipPlane>& planes = ClipPlanes();
    if (!planes.InRange(1) || !planes.InRange(3))
        return false;
    for (int p = 1; p <= 3; ++p) {
        const DynArray<uint8_t>& l = planes(p).Levels;
        if (l.Dims() != 2 || l.LBound(1) != 0 || l.LBound(2) != 0 || l.UBound(1) != s.LampCount
            || l.UBound(2) < s.FrameCount)
            return false;
    }
    return true;
}

void FillDevice(QImage& img, QRect r, QRgb c)
{
    // The rectangle is first clipped to the image, so parts lying off the image are dropped and a
    // rectangle fully outside it draws nothing.
    r = r.intersected(img.rect());
    if (r.isEmpty())
        return;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        std::fill(line + r.left(), line + r.right() + 1, c);
    }
}

}  // namespace

QRgb ClipGridPainter::CellColor(const ClipEditorState& s, int32_t lamp, int32_t frame)
{
    const DynArray<ClipPlane>& planes = ClipPlanes();
    const int l1 = planes(1).Levels(lamp, frame);
    // A group that is not RGB is shown as plane 1 in red whatever Channels says, and planes 2 and
    // 3 are not read.
    if (!IsRGBGroup(s.GroupType))
        return qRgb(l1, 0, 0);
    const int l2 = planes(2).Levels(lamp, frame);
    const int l3 = planes(3).Levels(lamp, frame);
    switch (s.Channels) {
    case 0: return qRgb(l1, l2, l3);
    case 1: return qRgb(l1, 0, 0);
    case 2: return qRgb(0, l2, 0);
    default: return qRgb(0, 0, l3);
    }
}

void ClipGridPainter::DrawGridAndRulers(QImage& grid, QImage& lampRuler, QImage& frameRuler,
                                        const ClipEditorState& s, Origin o)
{
    grid.fill(GridBack());
    lampRuler.fill(RulerBack());
    frameRuler.fill(RulerBack());
    // Sizes are held at 1 or more, so the divisions and loops below never divide by zero.
    const int cw = std::max(1, s.CellWidth);
    const int ch = std::max(1, s.CellHeight);
    const QColor gridColor = CanvasUnits::ToQColor(s.GridColor);
    const int64_t clipRight = static_cast<int64_t>(s.LampCount) * cw;
    const int64_t clipBottom = static_cast<int64_t>(s.FrameCount) * ch;
    const QFont font = RulerFont();

    QPainter fr(&frameRuler);
    fr.setFont(font);
    // The marker column's edge: white, then the grid colour.
    fr.setPen(Qt::white);
    fr.drawLine(kMarkerColumn - 1, 0, kMarkerColumn - 1, static_cast<int>(clipBottom - o.Y));
    fr.setPen(gridColor);
    fr.drawLine(kMarkerColumn, 0, kMarkerColumn, static_cast<int>(clipBottom - o.Y));

    QPainter gp(&grid);
    QPainter lp(&lampRuler);
    lp.setFont(font);

    // Columns in view.
    const int32_t k0 = std::max(0, RoundedDiv(o.X, cw));
    // The last column is rounded from the view's right edge and capped at LampCount, so no line is
    // drawn beyond the clip.
    const int32_t k1 = std::min(s.LampCount, RoundedDiv(static_cast<int64_t>(o.X) + grid.width(), cw));
    for (int32_t k = k0; k <= k1; ++k) {
        const int x = static_cast<int>(static_cast<int64_t>(k) * cw - o.X);
        gp.setPen(gridColor);
        gp.drawLine(x, -o.Y, x, static_cast<int>(clipBottom - o.Y));
        lp.setPen(kTickColor);
        lp.drawLine(x, 0, x, kTickTop);
        lp.drawLine(x, kTickBottom, x, kRulerHeight);
        // Every fifth line gets a grey band over the column to its left, which is lamp k's column,
        // since lamp k ends at line k. The band is cw - 1 pixels wide and centred at x - cw/2.
        if (k % 5 == 0 && cw > 1) {
            const double centre = x - cw / 2.0;
            lp.fillRect(QRectF(centre - (cw - 1) / 2.0, 0, cw - 1, kRulerHeight + 1), kBandColor);
        }
    }
    // Lamp numbers, each centred over its lamp's column.
    lp.setPen(kLampNumberColor);
    const int32_t step = ClipGridRules::LampNumberStep(cw);
    // Starts at the first multiple of step at or above k0. For example, k0 = 7 and step = 5 give
    // 10, then 15 and so on.
    for (int32_t n = (k0 + step - 1) / step * step; n <= k1; n += step) {
        // (n - 1) * cw + cw / 2 is the centre of lamp n's column. LampNumberShift moves the text
        // left so that the number, not its left edge, sits over that centre.
        const int x = static_cast<int>(static_cast<int64_t>(n - 1) * cw + cw / 2 - ClipGridRules::LampNumberShift(n)
                                       - o.X);
        lp.drawText(QRect(x, 2, 60, 14), Qt::AlignLeft | Qt::AlignTop, Printed(n));
    }

    // Rows in view.
    const int32_t i0 = std::max(0, RoundedDiv(o.Y, ch));
    const int32_t i1 = std::min(s.FrameCount, RoundedDiv(static_cast<int64_t>(o.Y) + grid.height(), ch));
    const int rulerWidth = frameRuler.width();
    for (int32_t i = i0; i <= i1; ++i) {
        const int y = static_cast<int>(static_cast<int64_t>(i) * ch - o.Y);
        fr.setPen(gridColor);
        fr.drawLine(0, y, rulerWidth, y);
        fr.setPen(Qt::white);
        fr.drawLine(0, y - 1, rulerWidth, y - 1);
        gp.setPen(gridColor);
        gp.drawLine(-o.X, y, static_cast<int>(clipRight - o.X), y);
        fr.setPen(kFrameNumberColor);
        // Frame i's number sits in its own row, 3 pixels below the row's top line, placed
        // FrameNumberShift pixels in from the ruler's right edge.
        fr.drawText(QRect(rulerWidth - ClipGridRules::FrameNumberShift(i), y - ch + 3, 60, 14),
                    Qt::AlignLeft | Qt::AlignTop, Printed(i));
    }
}

void ClipGridPainter::PaintCells(QImage& grid, const ClipEditorState& s, Origin o)
{
    const int cw = std::max(1, s.CellWidth);
    const int ch = std::max(1, s.CellHeight);
    const int w = grid.width();
    const int h = grid.height();
    if (PlanesHold(s)) {
        // The first lamp whose interior reaches the view. For example, o.X = 13 and cw = 6 give
        // floor(2.17) + 1 = 3, and lamp 3 fills pixels 13..17 of the scrolled clip.
        const int32_t j0 = std::max(1, static_cast<int32_t>(std::floor(static_cast<double>(o.X) / cw)) + 1);
        const int32_t j1 = std::min(s.LampCount, static_cast<int32_t>(std::ceil((o.X + static_cast<double>(w)) / cw)));
        const int32_t i0 = std::max(1, static_cast<int32_t>(std::floor(static_cast<double>(o.Y) / ch)) + 1);
        const int32_t i1 = std::min(s.FrameCount, static_cast<int32_t>(std::ceil((o.Y + static_cast<double>(h)) / ch)));
        const DynArray<ClipPlane>& planes = ClipPlanes();
        // The lamp index runs fastest, so cell (lamp j, frame i) sits at i * (LampCount + 1) + j.
        const int64_t stride = static_cast<int64_t>(s.LampCount) + 1;
        const uint8_t* p1 = planes(1).Levels.Data();
        const uint8_t* p2 = planes(2).Levels.Data();
        const uint8_t* p3 = planes(3).Levels.Data();
        const bool rgb = IsRGBGroup(s.GroupType);
        // View 1 for groups that are not RGB matches CellColor, which shows plane 1 in red.
        const int view = rgb ? s.Channels : 1;
        for (int32_t i = i0; i <= i1; ++i) {
            // The row's interior lines are alike: the first is drawn, the
            // others copied from it.
            const int y0 = std::max(0, (i - 1) * ch - o.Y + 1);
            const int y1 = std::min(h - 1, i * ch - o.Y - 1);
            if (y0 > y1)
                continue;
            auto* line = reinterpret_cast<QRgb*>(grid.scanLine(y0));
            const int64_t row = stride * i;
            for (int32_t j = j0; j <= j1; ++j) {
                const int x0 = std::max(0, (j - 1) * cw - o.X + 1);
                const int x1 = std::min(w - 1, j * cw - o.X - 1);
                if (x0 > x1)
                    continue;
                const int64_t at = row + j;
                QRgb c;
                switch (view) {
                case 0: c = qRgb(p1[at], p2[at], p3[at]); break;
                case 1: c = qRgb(p1[at], 0, 0); break;
                case 2: c = qRgb(0, p2[at], 0); break;
                default: c = qRgb(0, 0, p3[at]); break;
                }
                std::fill(line + x0, line + x1 + 1, c);
            }
            // Copying the full width also copies the vertical grid-line pixels of line y0. These
            // are the same on every interior line of the row.
            const size_t bytes = static_cast<size_t>(w) * sizeof(QRgb);
            for (int y = y0 + 1; y <= y1; ++y)
                std::memcpy(grid.scanLine(y), line, bytes);
        }
    }
    // The drop shadow of a clip smaller than the view.
    const int64_t r = static_cast<int64_t>(s.LampCount) * cw - o.X;
    const int64_t b = static_cast<int64_t>(s.FrameCount) * ch - o.Y;
    if (r < w || b < h) {
        const QRgb shadow = ShadowColor().rgb();
        // Clamps the coordinates to -1..2^24 so that far-off edges still fit in an int for QRect.
        // FillDevice then clips them to the image.
        const auto held = [](int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, -1, 1 << 24)); };
        FillDevice(grid, QRect(QPoint(held(r + 1), held(kShadow - o.Y)), QPoint(held(r + kShadow), held(b + kShadow))),
                   shadow);
        FillDevice(grid, QRect(QPoint(held(kShadow - o.X), held(b + 1)), QPoint(held(r + kShadow), held(b + kShadow))),
                   shadow);
    }
}

void ClipGridPainter::DrawSelectionFrame(QImage& grid, const ClipEditorState& s, Origin o)
{
    QPainter p(&grid);
    p.setPen(QPen(kFrameColor, 3));
    p.translate(-o.X, -o.Y);
    // The frame lies on the grid lines bounding lamps SelLeft+1..SelRight and frames
    // SelTop+1..SelBottom. Its 3-pixel pen spreads onto the cells on both sides of each line.
    const int l = s.SelLeft * s.CellWidth;
    const int r = s.SelRight * s.CellWidth;
    const int t = s.SelTop * s.CellHeight;
    const int b = s.SelBottom * s.CellHeight;
    p.drawLine(l, t, r, t);
    p.drawLine(l, b, r, b);
    p.drawLine(l, t, l, b);
    p.drawLine(r, t, r, b);
}

QRect ClipGridPainter::FillCell(QImage& grid, const ClipEditorState& s, Origin o, int32_t lamp, int32_t frame,
                                int32_t color)
{
    // The same interior as PaintCells uses: one pixel in from the cell's top-left lines and cw-1
    // by ch-1 pixels in size.
    const QRect r((lamp - 1) * s.CellWidth + 1 - o.X, (frame - 1) * s.CellHeight + 1 - o.Y, s.CellWidth - 1,
                  s.CellHeight - 1);
    const QRect shown = r.intersected(grid.rect());
    FillDevice(grid, shown, CanvasUnits::ToQColor(color).rgb());
    // Returns only the part that was drawn, which is empty when the cell lies fully off the image.
    return shown;
}
