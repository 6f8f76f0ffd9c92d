// The clip editor's grid and rulers: drawing, scrolling, the overlays, the
// mouse on grid and rulers (strokes, selection drags, carrying a block) and
// the keys.
#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "clipeditor/ClipGridPainter.h"
#include "clipeditor/ClipGridRules.h"
#include "clipeditor/widgets/ClipEditorPictures.h"
#include "clipeditor/widgets/ClipPicture.h"
#include "clipeditor/widgets/FrmAniCustom.h"

namespace {

// Pixel width of the frame ruler's marker column: an x past it lies over the frame numbers, and
// the 16-pixel marker is centred inside it.
constexpr int kMarkerColumn = ClipGridRules::kMarkerColumn;
constexpr int kMarkerSize = 16;
// Hover marks: 2 x 16 pixels in the frame ruler, 6 x 3 in the lamp ruler.
constexpr int kRowMarkWidth = 2;
constexpr int kColumnMarkWidth = 6;
constexpr int kColumnMarkHeight = 3;
// The grey of the hover marks in both rulers.
const QColor kHoverColor(128, 128, 128);
const QColor kDivisionColor(0, 160, 0);
// Each 120 units of the wheel's angle scroll 3 rows.
constexpr int kWheelUnit = 120;
constexpr int kWheelRows = 3;

// Maps Qt's modifiers onto the document's key bits, which combine: Shift with Ctrl gives kShiftKey
// | kCtrlKey.
int ShiftState(Qt::KeyboardModifiers m)
{
    int s = 0;
    if (m & Qt::ShiftModifier)
        s |= ClipDocument::kShiftKey;
    if (m & Qt::ControlModifier)
        s |= ClipDocument::kCtrlKey;
    if (m & Qt::AltModifier)
        s |= ClipDocument::kAltKey;
    return s;
}

// Only the left and right buttons have document codes; the middle button and any other give 0.
int ButtonOf(Qt::MouseButton b)
{
    return b == Qt::LeftButton ? ClipDocument::kLeftButton : b == Qt::RightButton ? ClipDocument::kRightButton : 0;
}

// Reduces the held buttons to a single code; when both are down, left wins.
int ButtonsHeld(Qt::MouseButtons b)
{
    if (b & Qt::LeftButton)
        return ClipDocument::kLeftButton;
    if (b & Qt::RightButton)
        return ClipDocument::kRightButton;
    return 0;
}

}  // namespace

// ---- drawing

QPoint FrmAniCustom::Origin() const
{
    // The scroll values count cells, so the view's top-left in grid pixels is value times cell
    // size: HScr at 3 with CellWidth 12 gives x 36. The bars start at -1, which puts the origin
    // one cell before the first lamp and frame.
    return QPoint(HScr->value() * Doc.State.CellWidth, VScr->value() * Doc.State.CellHeight);
}

// The visible part of the grid in grid pixels, which the document's move handlers use to decide
// when to scroll during a drag.
ClipDocument::View FrmAniCustom::GridView() const
{
    const QPoint o = Origin();
    return ClipDocument::View{static_cast<double>(o.x()), static_cast<double>(o.y()),
                              static_cast<double>(PicTable->width()), static_cast<double>(PicTable->height())};
}

// Repainting the grid image wipes any selection frame drawn into it, so the flag is cleared here
// and set again by DrawSelection when PaintCells runs.
void FrmAniCustom::DrawGridAndRulers()
{
    const QPoint o = Origin();
    selectionShown_ = false;
    ClipGridPainter::DrawGridAndRulers(PicTable->Image(), PicSnpList->Image(), PicZenList->Image(), Doc.State,
                                       {o.x(), o.y()});
    PicSnpList->update();
    PicZenList->update();
}

// In select mode (ToolMode 1), the selection frame is drawn again over the freshly painted cells.
void FrmAniCustom::PaintCells()
{
    const QPoint o = Origin();
    ClipGridPainter::PaintCells(PicTable->Image(), Doc.State, {o.x(), o.y()});
    if (Doc.State.ToolMode == 1)
        DrawSelection(true);
    PicTable->update();
}

// The order matters: the grid and rulers go down first and the cells are painted on top.
void FrmAniCustom::Redraw()
{
    DrawGridAndRulers();
    PaintCells();
}

// Lamps run across and frames run down, so each bar's maximum comes from its own count, the
// widget's size on that axis and the cell size.
void FrmAniCustom::SetScrollRanges()
{
    const ClipEditorState& s = Doc.State;
    HScr->setMaximum(ClipGridRules::ScrollMaximum(s.LampCount, PicTable->width(), s.CellWidth));
    VScr->setMaximum(ClipGridRules::ScrollMaximum(s.FrameCount, PicTable->height(), s.CellHeight));
}

// The marker is painted by the frame ruler's overlay from CurrentFrame, so a repaint is enough to
// move it.
void FrmAniCustom::PlaceFrameMarker()
{
    PicZenList->update();
}

// The division lines are drawn in the grid's overlay from Doc.DivisionLineLamps(), so a repaint is
// enough to place them.
void FrmAniCustom::PlaceDivisionLines()
{
    PicTable->update();
}

// The flag tells the overlay and the mouse hit tests whether a selection is on screen; with
// WithFrame false, the image is left alone and only a repaint is asked for.
void FrmAniCustom::DrawSelection(bool WithFrame)
{
    selectionShown_ = Doc.State.SelectionExists;
    if (WithFrame && selectionShown_) {
        const QPoint o = Origin();
        ClipGridPainter::DrawSelectionFrame(PicTable->Image(), Doc.State, {o.x(), o.y()});
    }
    PicTable->update();
}

// Converts the selection's cell bounds into widget pixels, one pixel wider and taller than the
// span. With SelLeft 2, SelRight 5, CellWidth 10 and origin x 0, it starts at x 20 and is 31 wide.
// It is empty when no selection is shown, so contains() is then false.
QRect FrmAniCustom::SelectionOverlay() const
{
    if (!selectionShown_)
        return QRect();
    const ClipEditorState& s = Doc.State;
    const QPoint o = Origin();
    return QRect(s.CellWidth * s.SelLeft - o.x(), s.CellHeight * s.SelTop - o.y(),
                 (s.SelRight - s.SelLeft) * s.CellWidth + 1, (s.SelBottom - s.SelTop) * s.CellHeight + 1);
}

// These marks are drawn on each paint above the grid image, so scrolling or dragging never has to
// erase them from the image.
void FrmAniCustom::PaintOverlayGrid(QPainter& p)
{
    const QPoint o = Origin();
    // Division lines of the step fill: green, dotted, over the grid's height.
    p.setPen(QPen(kDivisionColor, 1, Qt::DotLine));
    for (int32_t lamp : Doc.DivisionLineLamps()) {
        const int x = Doc.State.CellWidth * lamp - o.x();
        p.drawLine(x, 0, x, PicTable->height());
    }
    const QRect sel = SelectionOverlay();
    if (!sel.isNull()) {
        p.setPen(QPen(Qt::white, 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        // The outline from QPainter reaches one pixel past the rectangle's width and height, so
        // shrinking it by one keeps the frame inside the overlay's pixels.
        p.drawRect(sel.adjusted(0, 0, -1, -1));
    }
}

void FrmAniCustom::PaintOverlayLampRuler(QPainter& p)
{
    // hoverLamp_ is 1-based and 0 means no mark; the mark sits at the bottom of the lamp ruler,
    // under the column's left edge.
    if (hoverLamp_ > 0)
        p.fillRect((hoverLamp_ - 1) * Doc.State.CellWidth - Origin().x(), PicSnpList->height() - kColumnMarkHeight,
                   kColumnMarkWidth, kColumnMarkHeight, kHoverColor);
}

void FrmAniCustom::PaintOverlayFrameRuler(QPainter& p)
{
    const int oy = Origin().y();
    const ClipEditorState& s = Doc.State;
    // The hover mark is a thin bar just right of the marker column, one cell tall, on the hovered
    // frame's row.
    if (hoverFrame_ > 0)
        p.fillRect(kMarkerColumn + 1, (hoverFrame_ - 1) * s.CellHeight - oy, kRowMarkWidth, s.CellHeight,
                   kHoverColor);
    // Built once, on the first paint, and reused by every later one.
    static const QPixmap marker = ClipEditorPictures::FrameMarker();
    // The marker is centred in its column, with its top on the current frame's row.
    p.drawPixmap((kMarkerColumn - kMarkerSize) / 2, (s.CurrentFrame - 1) * s.CellHeight - oy, marker);
}

// ---- scrolling

void FrmAniCustom::ApplyScroll(const ClipDocument::Scroll& s, bool raiseMaximum)
{
    // With raiseMaximum set, a drag past the last column grows the horizontal range so scrolling
    // can go on. Rows never raise the maximum, so QScrollBar clamps them to the range. Each change
    // of value fires valueChanged, and that redraws.
    if (s.Columns != 0) {
        const int v = HScr->value() + s.Columns;
        if (raiseMaximum && v > HScr->maximum())
            HScr->setMaximum(v);
        HScr->setValue(v);
    }
    if (s.Rows != 0)
        VScr->setValue(VScr->value() + s.Rows);
}

// When the value does not change, valueChanged does not fire, so the redraw must be asked for
// here. The marker is placed in both cases.
void FrmAniCustom::KeepFrameInView(int32_t frame)
{
    const int v = ClipGridRules::KeepFrameInView(frame, Origin().y(), PicTable->height(), VScr->value(),
                                                 VScr->minimum(), VScr->maximum());
    if (v != VScr->value())
        VScr->setValue(v);
    else
        Redraw();
    PlaceFrameMarker();
}

// Keys reach the grid's event filter only while the grid has focus, so focus is taken back after
// each ruler, toolbar or grid action.
void FrmAniCustom::FocusGrid()
{
    if (PicTable->isEnabled())
        PicTable->setFocus(Qt::OtherFocusReason);
}

// The document returns a cell only when a stroke painted one; only that cell's rectangle is
// repainted, not the whole widget.
void FrmAniCustom::FillPainted(const std::optional<ClipDocument::PaintedCell>& cell)
{
    if (!cell)
        return;
    const QPoint o = Origin();
    const QRect r =
        ClipGridPainter::FillCell(PicTable->Image(), Doc.State, {o.x(), o.y()}, cell->Lamp, cell->Frame, cell->Color);
    if (!r.isEmpty())
        PicTable->update(r);
}

// ---- the grid

void FrmAniCustom::GridPress(QMouseEvent* e)
{
    FocusGrid();
    const QPoint pos = e->position().toPoint();
    const QPoint o = Origin();
    int shift = ShiftState(e->modifiers());
    const int button = ButtonOf(e->button());
    // The document can still be carrying a block that this widget no longer tracks, for example
    // after a missed release; that carry is ended before the new press is handled.
    if (Doc.State.CarryingBlock && !carrying_)
        CarryLost();
    // A press inside the shown selection picks up or moves the block, with offsets measured from
    // the selection's top-left. Shift is dropped from the carry flags. A press anywhere else goes
    // to the document as a stroke or a new selection, in grid pixels.
    if (SelectionOverlay().contains(pos)) {
        // Ctrl+Shift moves a block as Alt does (desktops keep Alt-drag).
        if ((shift & ClipDocument::kCtrlKey) && (shift & ClipDocument::kShiftKey))
            shift = ClipDocument::kAltKey;
        const QRect sel = SelectionOverlay();
        Doc.CarryDown(button, shift & ~ClipDocument::kShiftKey, pos.x() - sel.left(), pos.y() - sel.top());
        // A right click inside the selection still informs the document, then opens the edit menu
        // at the cursor and starts no drag.
        if (button == ClipDocument::kRightButton) {
            mnuPop->exec(e->globalPosition().toPoint());
            return;
        }
        carrying_ = button == ClipDocument::kLeftButton;
        // The carry cursor shows when the document went into carrying; otherwise the move cursor
        // shows.
        PicTable->setCursor(Doc.State.CarryingBlock ? ClipEditorPictures::CarryCursor() : QCursor(Qt::SizeAllCursor));
        return;
    }
    FillPainted(Doc.MouseDown(button, shift, pos.x() + o.x(), pos.y() + o.y()));
}

void FrmAniCustom::GridMove(QMouseEvent* e)
{
    // While a block is carried, every move goes to CarryMove, whatever the buttons.
    if (carrying_) {
        CarryMove(e);
        return;
    }
    const int button = ButtonsHeld(e->buttons());
    // No button is held, yet the document is carrying: the release was missed, so the carry is
    // dropped before the hover is handled.
    if (button == 0) {
        if (Doc.State.CarryingBlock)
            CarryLost();
        GridHover(e);
        return;
    }
    const QPoint pos = e->position().toPoint();
    const QPoint o = Origin();
    ClipDocument::Scroll scroll;
    FillPainted(Doc.MouseMove(button, ShiftState(e->modifiers()), pos.x() + o.x(), pos.y() + o.y(), GridView(),
                              &scroll));
    // MouseMove fills in scroll when the pointer leaves the view; the horizontal range may grow so
    // a stroke can go past the last column.
    ApplyScroll(scroll, true);
}

void FrmAniCustom::GridHover(QMouseEvent* e)
{
    const QPoint pos = e->position().toPoint();
    const QRect sel = SelectionOverlay();
    const ClipEditorState& s = Doc.State;
    // Over the selection, the tooltip shows the overlay's size in cells: a 31-pixel width with
    // CellWidth 10 reads 4.
    if (sel.contains(pos)) {
        PicTable->setCursor(Qt::SizeAllCursor);
        PicTable->setToolTip(
            QStringLiteral("%1x%2").arg(sel.width() / s.CellWidth + 1).arg(sel.height() / s.CellHeight + 1));
        return;
    }
    // Leaving the selection restores the cursor of the current tool.
    SyncTool();
    const QPoint o = Origin();
    const int gx = pos.x() + o.x();
    const int gy = pos.y() + o.y();
    // Lamps and frames are 1-based, and negative grid coordinates (the margin cell) give 0: gx 25
    // with CellWidth 12 gives lamp 3.
    const int lamp = gx >= 0 ? gx / s.CellWidth + 1 : 0;
    const int frame = gy >= 0 ? gy / s.CellHeight + 1 : 0;
    // Outside the lamp and frame counts, the previous hover mark stays in place.
    const int markLamp = lamp >= 1 && lamp <= s.LampCount ? lamp : hoverLamp_;
    const int markFrame = frame >= 1 && frame <= s.FrameCount ? frame : hoverFrame_;
    if (markLamp != hoverLamp_) {
        hoverLamp_ = markLamp;
        PicSnpList->update();
    }
    if (markFrame != hoverFrame_) {
        hoverFrame_ = markFrame;
        PicZenList->update();
    }
    const QString tip = QStringLiteral("%1,%2").arg(lamp).arg(frame);
    // The tooltip is set only when its text changes, not on every move.
    if (PicTable->toolTip() != tip)
        PicTable->setToolTip(tip);
}

void FrmAniCustom::GridRelease(QMouseEvent* e)
{
    FocusGrid();
    // A left release moves the block to its final offset and then drops it; any other button
    // abandons the carry.
    if (carrying_) {
        carrying_ = false;
        if (e->button() == Qt::LeftButton) {
            const QRect sel = SelectionOverlay();
            const QPoint pos = e->position().toPoint();
            Doc.CarryMove(pos.x() - sel.left(), pos.y() - sel.top());
            Doc.CarryUp();
        } else {
            CarryLost();
        }
        SyncTool();
        return;
    }
    // The middle button maps to 0 and is passed to the document as 0.
    Doc.MouseUp(ButtonOf(e->button()));
    SyncTool();
}

void FrmAniCustom::CarryMove(QMouseEvent* e)
{
    // Left is no longer held, so its release went to another widget and the carry cannot finish
    // normally.
    if (!(e->buttons() & Qt::LeftButton)) {
        // The release went elsewhere.
        carrying_ = false;
        CarryLost();
        return;
    }
    const QPoint pos = e->position().toPoint();
    QRect sel = SelectionOverlay();
    // The offset is taken against the overlay as it is before any edge scroll below.
    Doc.CarryMove(pos.x() - sel.left(), pos.y() - sel.top());
    // Near the window's edges the view follows the block.
    const QPoint inWindow = PicTable->mapTo(this, pos);
    const ClipGridRules::CarryScroll edge = ClipGridRules::CarryEdge(inWindow.x(), inWindow.y(), width(), height());
    if (edge.Columns != 0)
        HScr->setValue(ClipGridRules::EdgeScroll(HScr->value(), edge.Columns, HScr->minimum(), HScr->maximum()));
    if (edge.Rows != 0)
        VScr->setValue(ClipGridRules::EdgeScroll(VScr->value(), edge.Rows, VScr->minimum(), VScr->maximum()));
    // The overlay is forced on so the frame follows the block even if DrawSelection has not run
    // since.
    selectionShown_ = true;
    sel = SelectionOverlay();
    const ClipEditorState& s = Doc.State;
    PicTable->setToolTip(QStringLiteral("%1x%2").arg(sel.width() / s.CellWidth + 1).arg(sel.height() / s.CellHeight + 1));
    PicTable->update();
}

// The widget flag is always cleared; the document is told only while it is carrying, so a second
// call does not reach it again.
void FrmAniCustom::CarryLost()
{
    // A carry whose drop never came: the next paste takes its snapshot again.
    carrying_ = false;
    if (Doc.State.CarryingBlock)
        Doc.CarryLost();
}

// ---- the rulers

void FrmAniCustom::LampRulerPress(QMouseEvent* e)
{
    FocusGrid();
    if (e->button() != Qt::LeftButton)
        return;
    // Only a left press counts; its x is converted to grid pixels.
    Doc.LampRulerDown(e->position().x() + Origin().x());
    SyncTool();
}

void FrmAniCustom::LampRulerMove(QMouseEvent* e)
{
    if (!(e->buttons() & Qt::LeftButton))
        return;
    // Scrolling from the lamp ruler never raises the horizontal maximum.
    ApplyScroll(Doc.LampRulerMove(e->position().x() + Origin().x(), GridView()), false);
}

void FrmAniCustom::LampRulerRelease(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        Doc.RulerUp();
    FocusGrid();
}

void FrmAniCustom::FrameRulerPress(QMouseEvent* e)
{
    // The step counter is reset on both press and release, whatever the button.
    Doc.State.StepCounter = 0;
    FocusGrid();
    if (e->button() != Qt::LeftButton)
        return;
    // The frame ruler does not scroll sideways, so x stays in widget pixels while y is converted
    // to grid pixels.
    Doc.FrameRulerDown(e->position().x(), e->position().y() + Origin().y());
    SyncTool();
}

void FrmAniCustom::FrameRulerMove(QMouseEvent* e)
{
    const double x = e->position().x();
    const double gy = e->position().y() + Origin().y();
    if (e->buttons() & Qt::LeftButton) {
        ApplyScroll(Doc.FrameRulerMove(x, gy, GridView()), false);
        return;
    }
    // The numbers area lies right of the marker column and within the frames' height. It gets
    // ruler cursor 2 and the numbers tooltip; the rest of the ruler gets cursor 1 and the
    // current-frame tooltip.
    const bool numbers = x > kMarkerColumn && gy > 0 && gy <= static_cast<double>(Doc.State.FrameCount) * Doc.State.CellHeight;
    PicZenList->setCursor(ClipEditorPictures::RulerCursor(numbers ? 2 : 1));
    PicZenList->setToolTip(numbers ? QStringLiteral("帧序号") : QStringLiteral("当前帧"));
}

void FrmAniCustom::FrameRulerRelease(QMouseEvent* e)
{
    Doc.State.StepCounter = 0;
    FocusGrid();
    if (e->button() != Qt::LeftButton)
        return;
    // The frame under the release point becomes the current frame, which the marker and the canvas
    // preview then show.
    Doc.State.CurrentFrame =
        ClipGridRules::RulerReleaseFrame(e->position().y() + Origin().y(), Doc.State.FrameCount);
    Doc.ResetAutoTempCurrently();
    PlaceFrameMarker();
    ShowClipFrame();
    // A release over the numbers in select mode redraws the grid so a selection made from the
    // ruler shows.
    if (e->position().x() > kMarkerColumn && Doc.State.ToolMode == 1)
        Redraw();
}

// ---- wheel and keys

void FrmAniCustom::GridWheel(QWheelEvent* e)
{
    // Angles are summed so small steps from high-resolution wheels add up: three deltas of 40 make
    // one step. Each full 120 scrolls 3 rows, a positive angle scrolls up, and the rest carries to
    // the next event.
    wheelAngle_ += e->angleDelta().y();
    while (std::abs(wheelAngle_) >= kWheelUnit) {
        const int dir = wheelAngle_ > 0 ? -1 : 1;
        wheelAngle_ += dir * kWheelUnit;
        VScr->setValue(std::clamp(VScr->value() + dir * kWheelRows, VScr->minimum(), VScr->maximum()));
    }
    e->accept();
}

void FrmAniCustom::StepFrame(int32_t delta)
{
    // A step outside 1..FrameCount leaves the current frame as it is, but the view still scrolls
    // to bring it into sight.
    const int32_t f = Doc.State.CurrentFrame + delta;
    if (f >= 1 && f <= Doc.State.FrameCount) {
        Doc.State.CurrentFrame = f;
        ShowClipFrame();
    }
    KeepFrameInView(Doc.State.CurrentFrame);
}

bool FrmAniCustom::KeyDown(int key)
{
    // Returns true for the keys it handles, so the event filter can consume them.
    const int page = ClipGridRules::PageRows(PicTable->height());
    switch (key) {
    case Qt::Key_PageUp: VScr->setValue(std::max(VScr->minimum(), VScr->value() - page)); return true;
    case Qt::Key_PageDown: VScr->setValue(std::min(VScr->maximum(), VScr->value() + page)); return true;
    case Qt::Key_Left: StepFrame(-1); return true;
    case Qt::Key_Right: StepFrame(1); return true;
    default: return false;
    }
}

bool FrmAniCustom::eventFilter(QObject* watched, QEvent* e)
{
    // The step toolbar's filter sees every event first, before the checks below.
    StepToolbarFilter(watched, e);
    // Holding the play slider pauses the preview, and releasing it resumes play.
    if (watched == SlidAniPlay && preview_) {
        if (e->type() == QEvent::MouseButtonPress)
            preview_->Paused = true;
        else if (e->type() == QEvent::MouseButtonRelease)
            preview_->Paused = false;
    }
    switch (e->type()) {
    case QEvent::Resize:
        // Only the resize of PicList's parent, the body, relays out the controls.
        if (PicList && watched == PicList->parentWidget())
            LayoutControls();
        break;
    case QEvent::MouseButtonRelease:
        // A click on the channel swatch cycles through channels 0, 1, 2, 3 and back to 0.
        if (watched == PicCannels && PicCannels->isEnabled())
            SetChannel((Doc.State.Channels + 1) % 4);
        if (watched == PicPenColor && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton)
            PickPenColor(static_cast<QMouseEvent*>(e)->globalPosition().toPoint());
        break;
    case QEvent::KeyPress: {
        // Any key ends the step buttons' auto-repeat.
        if (repeat_)
            repeat_->KeyPressed();
        const int key = static_cast<QKeyEvent*>(e)->key();
        // Handled keys are consumed, and Escape on the grid is swallowed.
        if (KeyDown(key) || (watched == PicTable && key == Qt::Key_Escape))
            return true;
        // Up and Down on the grid scroll 3 rows, the same as one wheel step, clamped to the range.
        if (watched == PicTable && (key == Qt::Key_Up || key == Qt::Key_Down)) {
            const int step = key == Qt::Key_Up ? -kWheelRows : kWheelRows;
            VScr->setValue(std::clamp(VScr->value() + step, VScr->minimum(), VScr->maximum()));
            return true;
        }
        break;
    }
    // Every key release goes to the document and is then passed on, not consumed.
    case QEvent::KeyRelease: Doc.KeyUp(); break;
    default: break;
    }
    return QDialog::eventFilter(watched, e);
}
