/*
 * Draws the browser's three pictures into images the caller owns, filling each with its background
 * first so nothing from an earlier drawing remains. DrawStrip and DrawTemplate lay cells from the
 * right using the cell and row sizes of TemplateBrowserRules, so the strip matches the rows and
 * scroll range those rules compute. DrawClipFrame checks the planes before it paints and leaves
 * the picture black when they do not hold the frame.
 */
#include "clipeditor/TemplateBrowserPictures.h"

#include <QPainter>
#include <algorithm>

#include "canvas/model/CanvasUnits.h"
#include "clipeditor/TemplateBrowserRules.h"
#include "foundation/Numeric.h"

namespace {

constexpr int32_t kCell = TemplateBrowserRules::kCellPixels;
constexpr int32_t kRow = TemplateBrowserRules::kRowPixels;
// A strip cell's box and its separator line.
constexpr int kBoxWidth = 5;
constexpr int kBoxHeight = 15;
constexpr int kLineLength = 16;
// The strip's right margin and the row lines' margins.
constexpr int kRightMargin = 2;
// The clip frame: lamps 5 pixels in from the left and top, 7 above the
// bottom, the bar the lowest 5 pixels.
constexpr int kLampLeft = 5;
constexpr int kLampTop = 5;
constexpr int kLampBottomGap = 7;
constexpr int kLampWidthLess = 12;
constexpr int kBarHeight = 5;

}  // namespace

void TemplateBrowserPictures::DrawStrip(QImage& picture, const DynArray<TemplateCell>& cells, int32_t count,
                                        int32_t firstRow, const QColor& back)
{
    picture.fill(back);
    const int w = picture.width();
    const int h = picture.height();
    QPainter p(&picture);
    p.setPen(Grey());
    // The rows are laid out from y = 0 and shifted up by top. The product is 64-bit so that a
    // large firstRow times 18 cannot overflow.
    const int64_t top = static_cast<int64_t>(firstRow) * kRow;
    const auto inView = [&](int64_t y) { return y >= top && y - top < h; };
    int64_t x = 0;
    // x starts at 0 and y one row above 0, so the wrap test opens row 0 for the first cell.
    int64_t y = -kRow;
    bool shown = false;
    count = std::min(count, cells.IsDimensioned() ? cells.UBound() : 0);
    for (int32_t i = 1; i <= count; ++i) {
        // A new row opens once x is 6 or less. Example: width 50 starts each row at x = 48 and
        // puts boxes at 42, 36, ..., 6, which is seven cells per row.
        if (x <= kCell) {
            x = w - kRightMargin;
            y += kRow;
            if (y - top >= h)
                break;  // every later row lies below the view
            // Rows above the view are walked but not drawn, so that cells in later rows land where
            // they belong.
            shown = inView(y);
            if (shown)
                p.drawLine(int(x), int(y - top), int(x), int(y - top + kLineLength - 1));
        }
        x -= kCell;
        if (!shown)
            continue;
        const int vy = int(y - top);
        p.fillRect(int(x), vy, kBoxWidth, kBoxHeight, CanvasUnits::ToQColor(cells(i).Color));
        p.drawLine(int(x), vy, int(x), vy + kLineLength - 1);
    }
    // The row separators lie at 16, 34, 52 and so on, two pixels above each row's end, and are
    // drawn whatever the count.
    for (int ly = kRow - 2; ly < h; ly += kRow)
        p.drawLine(kRightMargin, ly, w - kRightMargin - 1, ly);
}

void TemplateBrowserPictures::DrawTemplate(QImage& picture, const TemplateRecord& t, const QColor& back)
{
    picture.fill(back);
    // No more cells are drawn than CellCount and the array bound both allow; with none, the
    // picture stays in back.
    const int32_t n = std::min(t.CellCount, t.Cells.IsDimensioned() ? t.Cells.UBound() : 0);
    if (n <= 0)
        return;
    const double w = picture.width();
    const int h = picture.height();
    const double perCell = w / n;
    // A cell is 6 pixels when 6 fit, otherwise w / n. Example: width 100 with 10 cells gives 6
    // each, cell 10 at x 94 and the left 40 pixels in back; 50 cells give 2 each.
    const double d = perCell > kCell ? kCell : perCell;
    // Separator lines are drawn only when a cell is wider than 3 pixels; narrower cells are filled
    // edge to edge.
    const bool lines = perCell > 3;
    QPainter p(&picture);
    p.setPen(Grey());
    for (int32_t i = 1; i <= n; ++i) {
        const double x = w - d * i;
        const QColor c = CanvasUnits::ToQColor(t.Cells(n - i + 1).Color);
        if (lines) {
            p.fillRect(QRectF(x, 0, d - 1, h), c);
            p.drawLine(QPointF(x, 0), QPointF(x, h - 1));
        } else {
            p.fillRect(QRectF(x, 0, d, h), c);
        }
    }
}

bool TemplateBrowserPictures::DrawClipFrame(QImage& picture, const DynArray<ClipPlane>& planes, int32_t lamps,
                                            int32_t frames, int32_t frame)
{
    picture.fill(Qt::black);
    // Planes 1, 2 and 3 give the red, green and blue levels of each lamp and frame. Any failed
    // check returns with the picture all black.
    if (lamps < 1 || frames < 1 || frame < 1 || frame > frames || !planes.InRange(1) || !planes.InRange(3))
        return false;
    for (int pl = 1; pl <= 3; ++pl) {
        const DynArray<uint8_t>& l = planes(pl).Levels;
        if (l.Dims() != 2 || l.UBound(1) < lamps || l.UBound(2) < frame)
            return false;
    }
    const int w = picture.width();
    const int h = picture.height();
    QPainter p(&picture);
    // The lamps share the width less 12. x builds up in doubles and each edge is rounded on its
    // own, so neighbouring boxes meet without drift.
    const double lampWidth = (w - kLampWidthLess) / static_cast<double>(lamps);
    double x = kLampLeft;
    for (int32_t j = 1; j <= lamps; ++j) {
        const QColor c(planes(1).Levels(j, frame), planes(2).Levels(j, frame), planes(3).Levels(j, frame));
        const int left = RoundHalfEven(x);
        const int right = RoundHalfEven(x + lampWidth);
        // A box with a black edge, as wide as it comes.
        const QRect box(left, kLampTop, std::max(1, right - left), std::max(1, h - kLampBottomGap - kLampTop));
        p.fillRect(box.width() > 2 && box.height() > 2 ? box.adjusted(1, 1, -1, -1) : box, c);
        x += lampWidth;
    }
    // The bar covers the fraction of frames shown: width 200, 10 frames and frame 3 give 60
    // pixels.
    const int bar = RoundHalfEven(static_cast<double>(w) / frames * frame);
    p.fillRect(0, h - kBarHeight, bar, kBarHeight, QColor(0, 0, 255));
    return true;
}
