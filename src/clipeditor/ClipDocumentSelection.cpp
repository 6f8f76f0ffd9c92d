// The selection: the block of cells the block commands work on, set by
// dragging on the grid or along a ruler, or by "选择全部", and carried to
// another place with Ctrl (copy) or Alt (move).
#include <algorithm>
#include <cmath>

#include "clipeditor/ClipDocument.h"
#include "clipeditor/ClipGrid.h"
#include "foundation/Numeric.h"

namespace {

// The frame ruler's numbers lie right of this x; presses left of it are
// the ruler's pointer zone.
constexpr double kFrameNumberZone = 20;

using ClipGrid::Ceil;
using ClipGrid::Floor;
using ClipGrid::Trunc;
using ClipGrid::Whole;

// The block from the press boundary p0 (left or top line of the press cell)
// and the pointer boundary p1 (right or bottom line of the pointer cell):
// both end cells are in it, whichever side the pointer is on.
void Span(int32_t p0, int32_t p1, int32_t& first, int32_t& last)
{
    // Press boundary 2 and pointer boundary 5 give 2 to 5, which is cells 3 to 5 counted from 1.
    // With the pointer to the left, press 4 and pointer 2 give 1 to 5, cells 2 to 5, so the press
    // cell stays included. Equal boundaries take the second branch and give two cells.
    if (p0 < p1) {
        first = p0;
        last = p1;
    } else {
        first = std::max(0, p1 - 1);
        last = p0 + 1;
    }
}

const QString kCarryTip = QStringLiteral("提示:按住Ctrl键复制选区,按住Alt键移动选区");

}  // namespace

// Bounds are grid lines, so LampCount and FrameCount themselves are allowed. The result says
// whether either value had to move.
bool ClipDocument::ClampGridPoint(int32_t& Lamp, int32_t& Frame) const
{
    const int32_t lamp = std::clamp(Lamp, 0, std::max(0, State.LampCount));
    const int32_t frame = std::clamp(Frame, 0, std::max(0, State.FrameCount));
    const bool changed = lamp != Lamp || frame != Frame;
    Lamp = lamp;
    Frame = frame;
    return changed;
}

bool ClipDocument::CellInside(int32_t Lamp, int32_t Frame) const
{
    return Lamp >= 1 && Lamp <= State.LampCount && Frame >= 1 && Frame <= State.FrameCount;
}

// SelectionExists and the enabled commands always change together, and TemplateSelectionReady
// relies on the flag.
void ClipDocument::EnableSelectionCommands(bool On)
{
    State.SelectionExists = On;
    if (Events.SelectionCommands)
        Events.SelectionCommands(On);
}

void ClipDocument::ClearSelection()
{
    EnableSelectionCommands(false);
    ShowSelection(false);
    RedrawGrid();
}

// Selection bounds are zero-based grid lines, so 0 to LampCount covers every lamp.
void ClipDocument::SelectWholeClip()
{
    EnableSelectionCommands(true);
    State.SelLeft = 0;
    State.SelTop = 0;
    State.SelRight = State.LampCount;
    State.SelBottom = State.FrameCount;
    ShowSelection(false);
    RedrawGrid();
}

void ClipDocument::SetSelectTool()
{
    State.ToolMode = 1;
    RedrawGrid();
    if (Events.StatusTip)
        Events.StatusTip(QString());
}

// The press cell gives its left and top lines by integer division, the pointer cell gives its
// right and bottom lines by Ceil, and Span orders them. Scroll asks for whole rows or columns past
// the view. With Top 0, Height 100 and CellHeight 10, y = 125 asks for Ceil(2.5) = 3 rows. Above
// or left of the view the request is negative.
ClipDocument::Scroll ClipDocument::GridDrag(double x, double y, const View& view)
{
    ClipEditorState& s = State;
    const double right = static_cast<double>(s.LampCount) * s.CellWidth;
    const double bottom = static_cast<double>(s.FrameCount) * s.CellHeight;
    x = std::clamp(x, 0.0, right);
    y = std::clamp(y, 0.0, bottom);
    s.MouseDownX = std::min(s.MouseDownX, Whole(right));
    s.MouseDownY = std::min(s.MouseDownY, Whole(bottom));

    const int32_t column0 = s.MouseDownX / s.CellWidth;
    const int32_t row0 = s.MouseDownY / s.CellHeight;
    const int32_t column1 = Ceil(x / s.CellWidth);
    const int32_t row1 = Ceil(y / s.CellHeight);

    Scroll scroll;
    if (y >= view.Top + view.Height)
        scroll.Rows = Ceil((y - view.Top - view.Height) / s.CellHeight);
    if (x >= view.Left + view.Width)
        scroll.Columns = Ceil((x - view.Left - view.Width) / s.CellWidth);
    if (y <= view.Top)
        scroll.Rows = Floor((y - view.Top) / s.CellHeight);
    if (x <= view.Left)
        scroll.Columns = Floor((x - view.Left) / s.CellWidth);

    Span(column0, column1, s.SelLeft, s.SelRight);
    Span(row0, row1, s.SelTop, s.SelBottom);
    // At least one cell stays selected, with its start inside the grid, even when the drag
    // collapses.
    s.SelLeft = std::max(0, std::min(s.SelLeft, s.LampCount - 1));
    s.SelTop = std::max(0, std::min(s.SelTop, s.FrameCount - 1));
    s.SelRight = std::max(s.SelRight, s.SelLeft + 1);
    s.SelBottom = std::max(s.SelBottom, s.SelTop + 1);
    // Commands are enabled only when the pointer boundary differs from the press boundary on both
    // axes.
    EnableSelectionCommands(column0 != column1 && row0 != row1);
    ShowSelection(false);
    return scroll;
}

// Selects the whole column under x for every frame and keeps its zero-based index as the anchor
// that LampRulerMove spans from.
void ClipDocument::LampRulerDown(double x)
{
    ClipEditorState& s = State;
    if (s.ToolMode != 1)
        SetSelectTool();
    EnableSelectionCommands(true);
    s.ColumnAnchor = Floor(Whole(x) / static_cast<double>(s.CellWidth));
    s.SelLeft = s.ColumnAnchor;
    s.SelRight = s.ColumnAnchor + 1;
    s.SelTop = 0;
    s.SelBottom = s.FrameCount;
    ShowSelection(false);
}

// The anchor is a cell and c is the pointer's right line, so the two branches match Span. A
// pointer beyond the lamps leaves the selection as it is but may still scroll. Left of the view,
// Trunc is used rather than GridDrag's Floor.
ClipDocument::Scroll ClipDocument::LampRulerMove(double x, const View& view)
{
    ClipEditorState& s = State;
    Scroll scroll;
    if (s.ToolMode != 1)
        return scroll;
    const int32_t c = Ceil(x / s.CellWidth);
    if (c >= 0 && c <= s.LampCount) {
        if (s.ColumnAnchor < c) {
            s.SelLeft = s.ColumnAnchor;
            s.SelRight = c;
        } else {
            s.SelRight = s.ColumnAnchor + 1;
            s.SelLeft = std::max(0, c - 1);
        }
        s.SelRight = std::max(s.SelRight, s.SelLeft + 1);
        ShowSelection(false);
    }
    if (x >= view.Left + view.Width && x <= static_cast<double>(s.LampCount) * s.CellWidth)
        scroll.Columns = Ceil((x - view.Left - view.Width) / s.CellWidth);
    if (x >= 0 && x <= view.Left)
        scroll.Columns = Trunc((x - view.Left) / s.CellWidth);
    return scroll;
}

// UndoBeforePaste is set even for a press in the number zone, which otherwise selects nothing.
void ClipDocument::FrameRulerDown(double x, double y)
{
    ClipEditorState& s = State;
    s.UndoBeforePaste = true;
    if (x <= kFrameNumberZone)
        return;
    if (s.ToolMode != 1)
        SetSelectTool();
    EnableSelectionCommands(true);
    s.RowAnchor = Floor(Whole(y) / static_cast<double>(s.CellHeight));
    s.SelTop = s.RowAnchor;
    s.SelBottom = s.RowAnchor + 1;
    s.SelLeft = 0;
    s.SelRight = s.LampCount;
    ShowSelection(false);
}

// The move is ignored outside the select tool, in the number zone, or above or below the frames.
ClipDocument::Scroll ClipDocument::FrameRulerMove(double x, double y, const View& view)
{
    ClipEditorState& s = State;
    Scroll scroll;
    const double bottom = static_cast<double>(s.FrameCount) * s.CellHeight;
    if (s.ToolMode != 1 || x <= kFrameNumberZone || y <= 0 || y > bottom)
        return scroll;
    const int32_t r = Ceil(y / s.CellHeight);
    if (s.RowAnchor < r) {
        s.SelTop = s.RowAnchor;
        s.SelBottom = r;
    } else {
        s.SelBottom = s.RowAnchor + 1;
        s.SelTop = std::max(0, r - 1);
    }
    s.SelBottom = std::max(s.SelBottom, s.SelTop + 1);
    ShowSelection(false);
    if (y >= view.Top + view.Height)
        scroll.Rows = Ceil((y - view.Top - view.Height) / s.CellHeight);
    if (y <= view.Top)
        scroll.Rows = Trunc((y - view.Top) / s.CellHeight);
    return scroll;
}

void ClipDocument::RulerUp()
{
    RedrawGrid();
}

// The grab point is what CarryMove measures from. Ctrl alone copies with CopyBlock(false). Alt,
// alone or with Ctrl, uses CopyBlock(true) and clears UndoBeforePaste. Any other key leaves
// CarryingBlock false, so CarryUp pastes nothing.
void ClipDocument::CarryDown(int button, int shift, double x, double y)
{
    ClipEditorState& s = State;
    s.CarryingBlock = false;
    s.UndoBeforePaste = true;
    carryGrabX_ = x;
    carryGrabY_ = y;
    if (button != kLeftButton)
        return;  // the right button opens the edit menu
    RedrawGrid();
    if (Events.StatusTip)
        Events.StatusTip(kCarryTip);
    if (shift == kCtrlKey) {
        CopyBlock(false);
        s.CarryingBlock = true;
    } else if (shift == kAltKey || shift == (kCtrlKey | kAltKey)) {
        CopyBlock(true);
        s.UndoBeforePaste = false;
        s.CarryingBlock = true;
    }
}

// Offsets are measured from the grab point, and the lower bound keeps the left and top lines at 0
// or more: SelLeft 2 with a move of -5 columns shifts by -2.
void ClipDocument::CarryMove(double x, double y)
{
    ClipEditorState& s = State;
    // The block jumps by whole cells; its start stays in the grid.
    const int32_t columns = std::max(Whole((x - carryGrabX_) / s.CellWidth), -s.SelLeft);
    const int32_t rows = std::max(Whole((y - carryGrabY_) / s.CellHeight), -s.SelTop);
    if (columns == 0 && rows == 0)
        return;
    s.SelLeft += columns;
    s.SelRight += columns;
    s.SelTop += rows;
    s.SelBottom += rows;
    ShowSelection(false);
}

// Pastes only when a carry began in CarryDown and the paste buffer holds something.
void ClipDocument::CarryUp()
{
    ClipEditorState& s = State;
    if (s.PasteBufferFull && s.CarryingBlock)
        PasteBlock(false);
    s.CarryingBlock = false;
    s.UndoBeforePaste = true;
    RedrawGrid();
}

void ClipDocument::CarryLost()
{
    State.CarryingBlock = false;
    State.UndoBeforePaste = true;
}
