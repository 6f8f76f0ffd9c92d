/*
 * Pure arithmetic behind the clip grid view: zoom texts become lamp-column widths, cell widths
 * pick the ruler's label spacing and offsets, counts and pixel extents give scroll ranges and page
 * sizes, and pointer positions become frames or edge-scroll steps. Every function is static and
 * keeps no state. The window passes in its current numbers, so the calls can come in any order.
 */
#include "clipeditor/ClipGridRules.h"

#include <algorithm>
#include <cmath>

#include "foundation/Numeric.h"

namespace {

// Cell width of 100 %.
constexpr double kBaseCellWidth = 6;
// A carry scrolls this many cells a move within these distances of an edge.
constexpr int32_t kCarryStep = 5;
constexpr int32_t kCarryEdge = 40;
constexpr int32_t kCarryLeftEdge = 100;
// A bar this close to a limit goes straight to it.
constexpr int32_t kSnapToLimit = 3;

}  // namespace

QStringList ClipGridRules::ZoomList()
{
    QStringList list;
    for (int z : {50, 66, 83, 100, 150, 200, 300, 500, 1000, 3000, 5000})
        list << QStringLiteral("%1% 缩放").arg(z);
    return list;
}

int32_t ClipGridRules::CellWidthForZoom(const QString& text)
{
    // When the rounding gives no value, the width falls back to 1. For example, 83 gives 4.98,
    // which rounds to 5, and 5000 gives exactly 300, the clamp's top.
    const std::optional<int32_t> w = TryRoundHalfEven(LeadingNumber(text) * kBaseCellWidth / 100.0);
    return std::clamp(w.value_or(1), 1, 300);
}

int32_t ClipGridRules::LampNumberStep(int32_t cellWidth)
{
    if (cellWidth < 5)
        return 10;
    if (cellWidth <= 10)
        return 5;
    if (cellWidth <= 20)
        return 2;
    return 1;
}

int32_t ClipGridRules::LampNumberShift(int32_t n)
{
    return n < 10 ? 8 : n < 100 ? 11 : 13;
}

int32_t ClipGridRules::FrameNumberShift(int32_t n)
{
    return n < 10 ? 18 : n < 100 ? 21 : 25;
}

int32_t ClipGridRules::ScrollMaximum(int32_t count, int32_t extent, int32_t cell)
{
    if (cell <= 0)
        return 0;
    // For example, 100 frames in a 320-pixel extent of 16-pixel rows give 100 - 20 + 1 = 81. The
    // guard on cell keeps a zero width from dividing.
    return std::max(0, count - extent / cell + 1);
}

int32_t ClipGridRules::RulerReleaseFrame(double y, int32_t frameCount)
{
    // y is clamped before ceil so that the cast to int32_t cannot overflow. y = 17 gives row 2,
    // and y = 0 gives 0, which is lifted to 1; a frameCount of 0 still gives 1.
    const double row = std::ceil(std::clamp(y, -1.0e6, 1.0e6) / kCellHeight);
    return std::clamp(static_cast<int32_t>(row), 1, std::max(1, frameCount));
}

int32_t ClipGridRules::PageRows(int32_t gridHeight)
{
    // A 320-pixel grid holds 20 rows and pages 18; a grid under 32 pixels gives zero or less.
    return gridHeight / kCellHeight - 2;
}

int32_t ClipGridRules::KeepFrameInView(int32_t frame, int32_t originY, int32_t height, int32_t value, int32_t min,
                                       int32_t max)
{
    const int64_t bottom = static_cast<int64_t>(originY) + height;
    // The sum and product are taken in 64 bits so that originY + height cannot overflow.
    if (bottom >= static_cast<int64_t>(frame + 2) * kCellHeight) {
        // The frame is above the view's last two rows: the view moves up one
        // row when the frame has left its top.
        if (originY > (frame - 2) * kCellHeight)
            return std::max(min, value - 1);
        return value;
    }
    // Otherwise the bar moves so that the frame's row plus two ends at the view's bottom. For
    // example, frame 30 with bottom 320 (20 rows) and value 5 gives 30 + 2 - 20 + 5 = 17, held to
    // max.
    const double wanted = frame + 2 - static_cast<double>(bottom) / kCellHeight + value;
    return std::min(max, RoundHalfEven(wanted));
}

int32_t ClipGridRules::EdgeScroll(int32_t value, int32_t step, int32_t min, int32_t max)
{
    int32_t v = std::clamp(value + step, min, max);
    // Snapping only happens in the direction of travel: value 95 with step 5 and max 102 gives
    // 100, which is within 3 of 102, so the result is 102.
    if (step > 0 && max - v <= kSnapToLimit)
        v = max;
    if (step < 0 && v - min <= kSnapToLimit)
        v = min;
    return v;
}

ClipGridRules::CarryScroll ClipGridRules::CarryEdge(int32_t x, int32_t y, int32_t windowWidth, int32_t windowHeight)
{
    CarryScroll s;
    // The vertical and horizontal tests are independent, so a pointer in a corner scrolls both
    // ways. In a window 80 pixels high or less, the bottom test wins over the top.
    if (y >= windowHeight - kCarryEdge)
        s.Rows = kCarryStep;
    else if (y <= kCarryEdge)
        s.Rows = -kCarryStep;
    if (x >= windowWidth - kCarryEdge)
        s.Columns = kCarryStep;
    else if (x <= kCarryLeftEdge)
        s.Columns = -kCarryStep;
    return s;
}
