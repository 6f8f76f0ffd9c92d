// The pens: the stroke from press to release, painting and erasing one cell,
// the gradient along a stroke and the Shift constraint to a row or column.
#include <algorithm>
#include <cmath>

#include "clipeditor/ClipDocument.h"
#include "clipeditor/ClipGrid.h"
#include "foundation/Numeric.h"

namespace {

using ClipGrid::Rgb;
// Floor division for the cell under a rounded coordinate.
int32_t CellIndex(int32_t v, int32_t size)
{
    // C++ division truncates toward zero, so negatives are floored by hand: v = -1 with size 10
    // gives -1, not 0, and CellAt then rejects it instead of taking the first cell.
    return v >= 0 ? v / size : -((-v + size - 1) / size);
}

// The pen leaves a direction undecided until the pointer has gone this far
// from the press point.
constexpr int32_t kLockMoveY = 5;
// The tests in MouseMove use a strict greater-than, so the vertical move must exceed 5 and the
// horizontal move must exceed 2.
constexpr int32_t kLockMoveX = 2;

const QString kStrokeTip = QStringLiteral("提示:按住Shift键可约束为水平或垂直状态");

}  // namespace

// A level of 0 becomes 1. Restarting the countdown makes the next gradient begin at full strength.
// Forgetting the last painted cell stops PaintCell from skipping the next cell as a repeat.
void ClipDocument::SetPenLevel(int32_t L)
{
    if (L == 0)
        L = 1;
    State.PenLevel = State.PenCountdown = L;
    State.LastPaintedLamp = State.LastPaintedFrame = -1;
}

void ClipDocument::ChoosePenLevel(const QString& text)
{
    SetPenLevel(LeadingInt(text));
    SetPenTool(true);
}

// Index 0 is the pen PaintCell uses when Channels is 0, and 1 to 3 are the single-channel pens;
// any other index is ignored.
void ClipDocument::SetPenColor(int ch, int32_t color)
{
    if (ch < 0 || ch > 3)
        return;
    State.PenColors[static_cast<size_t>(ch)].Color = color;
    SplitColor(State.PenColors[static_cast<size_t>(ch)]);
}

void ClipDocument::SetPenTool(bool On)
{
    if (!On)
        return;
    State.ToolMode = 2;
    if (Events.StatusTip)
        Events.StatusTip(QString());
    ClearSelection();
}

// Coordinates pass through Whole, are floored to zero-based cells, and are returned 1-based: with
// CellWidth 10, x = 25 is lamp 3. Points off the grid yield nothing.
std::optional<std::pair<int32_t, int32_t>> ClipDocument::CellAt(double x, double y) const
{
    const int32_t a = CellIndex(ClipGrid::Whole(x), State.CellWidth);
    const int32_t b = CellIndex(ClipGrid::Whole(y), State.CellHeight);
    if (a < 0 || b < 0 || b >= State.FrameCount || a >= State.LampCount)
        return std::nullopt;
    return std::make_pair(a + 1, b + 1);
}

// A pen press over the grid moves the current frame to the pressed row, never below 1, so y = 0
// still means frame 1.
std::optional<ClipDocument::PaintedCell> ClipDocument::MouseDown(int button, int shift, double x, double y)
{
    ClipEditorState& s = State;
    const bool pen = s.ToolMode == 2;
    if (pen && x / s.CellWidth <= s.LampCount && y / s.CellHeight <= s.FrameCount) {
        s.CurrentFrame = std::max(1, ClipGrid::Ceil(y / s.CellHeight));
        Notify(Events.PlaceFrameMarker);
    }
    // The press point is kept only while no lock is active, so MouseMove measures the lock from
    // where the stroke started.
    if (button != 0 && s.StrokeLock == 0) {
        s.MouseDownX = ClipGrid::Whole(x);
        s.MouseDownY = ClipGrid::Whole(y);
    }
    if (x < 0 || y < 0)
        return std::nullopt;

    std::optional<PaintedCell> painted;
    // Shift alone held: the stroke starts with the first movement.
    if (pen && shift != kShiftKey) {
        if (button == kRightButton) {
            SaveUndo();
            painted = EraseCell(x, y);
        } else if (button == kLeftButton) {
            SetPenLevel(s.PenLevel);
            SaveUndo();
            painted = PaintCell(x, y, shift);
        }
    }
    if (!pen)
        RedrawGrid();
    else if (Events.StatusTip)
        Events.StatusTip(kStrokeTip);
    return painted;
}

// With Shift and the left pen button, the stroke locks once it passes the threshold. Zero
// differences become 1 so both ratios stay finite. dx = 3, dy = 8 gives lock 1, pinning x to the
// press column; dx = 8, dy = 3 gives lock 2, pinning y. Equal differences set neither lock, and
// the test repeats on the next move.
std::optional<ClipDocument::PaintedCell> ClipDocument::MouseMove(int button, int shift, double x, double y,
                                                                 const View& view, Scroll* scroll)
{
    ClipEditorState& s = State;
    const bool pen = s.ToolMode == 2;
    if (pen && button == kLeftButton && (shift & kShiftKey)) {
        if (s.StrokeLock == 0
            && (std::abs(y - s.MouseDownY) > kLockMoveY || std::abs(x - s.MouseDownX) > kLockMoveX)) {
            double dx = ClipGrid::Whole(x - s.MouseDownX);
            double dy = ClipGrid::Whole(y - s.MouseDownY);
            if (dx == 0)
                dx = 1;
            if (dy == 0)
                dy = 1;
            if (std::abs(dy / dx) > 1)
                s.StrokeLock = 1;
            if (std::abs(dx / dy) > 1)
                s.StrokeLock = 2;
        }
        if (s.StrokeLock == 1)
            x = s.MouseDownX;
        else if (s.StrokeLock == 2)
            y = s.MouseDownY;
    }
    if (pen && x > 0 && y > 0) {
        if (button == kLeftButton)
            return PaintCell(x, y, shift);
        if (button == kRightButton)
            return EraseCell(x, y);
    }
    if (!pen && button == kLeftButton) {
        const Scroll asked = GridDrag(x, y, view);
        if (scroll)
            *scroll = asked;
    }
    return std::nullopt;
}

// Clearing StrokeLock lets the next Shift stroke pick its direction afresh. A right release with
// the select tool switches back to the pen.
void ClipDocument::MouseUp(int button)
{
    if (State.ToolMode == 1) {
        ShowSelection(true);
        RedrawGrid();
        if (button == kRightButton)
            SetPenTool(true);
    }
    ResetAutoTempCurrently();
    Notify(Events.ShowClipFrame);
    State.StrokeLock = 0;
}

// A repeat of the last cell returns nothing and leaves the countdown alone. The factor is
// (countdown - 1) / (level - 1). With level 5, the countdowns 5 to 1 give 1, 0.75, 0.5, 0.25 and
// 0, so a byte of 200 paints 200, 150, 100, 50 and 0 before wrapping.
std::optional<ClipDocument::PaintedCell> ClipDocument::PaintCell(double x, double y, int shift)
{
    ClipEditorState& s = State;
    const auto cell = CellAt(x, y);
    if (!cell)
        return std::nullopt;
    const auto [lamp, frame] = *cell;
    s.Change = true;
    if (lamp == s.LastPaintedLamp && frame == s.LastPaintedFrame)
        return std::nullopt;
    s.LastPaintedLamp = lamp;
    s.LastPaintedFrame = frame;

    // The pen's bytes along the gradient: full at the start, dark at the
    // PenLevel-th cell. Ctrl paints full colour but the cell still counts.
    const ColorParts& pen = s.PenColors[static_cast<size_t>(s.Channels)];
    int rgb[3] = {pen.R, pen.G, pen.B};
    if (!(shift & kCtrlKey) && s.PenLevel >= 2) {
        const double factor = static_cast<double>(s.PenCountdown - 1) / (s.PenLevel - 1);
        for (int& v : rgb)
            v = std::clamp(RoundHalfEven(v * factor), 0, 255);
    }
    // PenMode 1 keeps the brighter of the pen byte and the level already in the cell.
    if (s.PenMode == 1)
        for (int p = 1; p <= 3; ++p)
            rgb[p - 1] = std::max<int>(rgb[p - 1], Level(p, lamp, frame));
    for (int p = FirstEditedPlane(); p <= LastEditedPlane(); ++p)
        At(p, lamp, frame) = static_cast<uint8_t>(rgb[p - 1]);

    PaintedCell painted{lamp, frame, 0};
    switch (s.Channels) {
    case 0: painted.Color = Rgb(rgb[0], rgb[1], rgb[2]); break;
    case 1: painted.Color = Rgb(rgb[0], 0, 0); break;
    case 2: painted.Color = Rgb(0, rgb[1], 0); break;
    default: painted.Color = Rgb(0, 0, rgb[2]); break;
    }
    if (--s.PenCountdown < 1)
        s.PenCountdown = s.PenLevel;
    return painted;
}

// Only the edited planes are zeroed, and the countdown and repeat guard are left alone, so the
// same cell can be erased again.
std::optional<ClipDocument::PaintedCell> ClipDocument::EraseCell(double x, double y)
{
    const auto cell = CellAt(x, y);
    if (!cell)
        return std::nullopt;
    const auto [lamp, frame] = *cell;
    for (int p = FirstEditedPlane(); p <= LastEditedPlane(); ++p)
        At(p, lamp, frame) = 0;
    State.Change = true;
    return PaintedCell{lamp, frame, 0};
}
