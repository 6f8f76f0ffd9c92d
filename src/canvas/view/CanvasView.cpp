/*
 * Puts a Canvas on screen as a scroll area. It turns Qt mouse, key and paint events into the
 * canvas's signals and into calls on the tool chosen by the edit mode, and it keeps the rulers,
 * the scroll bars and the canvas's view size in step with the viewport. A left press opens a
 * gesture and an undo step. Moves feed the active tool's Drag, and the release (or EndGesture when
 * the release was lost) calls Release and closes the step. During a drag the tools use BeginLive,
 * PaintLiveShapes and EndLive, which paint over a second picture of the page that leaves out the
 * dragged shapes. Text shapes are edited in an InPlaceTextEditor laid over the viewport, with edit
 * mode -1 set until it finishes.
 */
#include "canvas/view/CanvasView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

#include "canvas/Canvas.h"
#include "canvas/model/CanvasUnits.h"
#include "canvas/tools/DrawBoxTool.h"
#include "canvas/tools/FreehandTool.h"
#include "canvas/view/InPlaceTextEditor.h"
#include "canvas/tools/PickPointTool.h"
#include "canvas/tools/PointEditTool.h"
#include "canvas/tools/PolylineTool.h"
#include "canvas/tools/RotateTool.h"
#include "canvas/view/RulerBar.h"
#include "canvas/tools/SelectTool.h"
#include "canvas/paint/ShapePainter.h"
#include "foundation/Numeric.h"

namespace {

// The kind of mouse event that RaiseMouse passes on as a canvas signal.
enum MouseKind { kDown, kMove, kUp };

// The code that the canvas events carry for one button: 1 left, 2 right, 4 middle, 0 for any
// other.
int ButtonCode(Qt::MouseButton b)
{
    switch (b) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

// The same codes ORed together for the buttons held during a move: left and middle held give 1 | 4
// = 5.
int ButtonsCode(Qt::MouseButtons bs)
{
    return (bs & Qt::LeftButton ? 1 : 0) | (bs & Qt::RightButton ? 2 : 0) | (bs & Qt::MiddleButton ? 4 : 0);
}

// ORed shift state: Ctrl and Alt held give 2 | 4 = 6.
int ShiftCode(Qt::KeyboardModifiers m)
{
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}

// A pixel count for a scroll bar, bounded so that it always fits.
int BarPixels(double v)
{
    return RoundHalfEven(std::clamp(v, -1.0e9, 1.0e9));
}

}  // namespace

// Given no canvas, the view makes one and owns it through ownCanvas_; canvas_ then points at
// whichever canvas is shown.
CanvasView::CanvasView(Canvas* canvas, QWidget* parent) : QAbstractScrollArea(parent)
{
    if (!canvas) {
        ownCanvas_ = std::make_unique<Canvas>();
        canvas = ownCanvas_.get();
    }
    canvas_ = canvas;
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    // paintEvent covers every pixel with an opaque picture, so Qt need not clear the viewport
    // first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAttribute(Qt::WA_NoSystemBackground);
    // Tracking lets moves with no button held reach mouseMoveEvent, for hover cursors and ruler
    // marks.
    viewport()->setMouseTracking(true);
    viewport()->setCursor(Qt::ArrowCursor);

    rulerA_ = new RulerBar(Qt::Horizontal, this);
    rulerB_ = new RulerBar(Qt::Vertical, this);
    corner_ = new QWidget(this);
    corner_->setAutoFillBackground(true);
    QPalette pal = corner_->palette();
    pal.setColor(QPalette::Window, QColor(236, 236, 236));
    corner_->setPalette(pal);

    // Each tool is made once and lives as long as the view; CurrentTool only switches activeTool_
    // among them.
    selectTool_ = std::make_unique<SelectTool>(*this);
    rotateTool_ = std::make_unique<RotateTool>(*this);
    pointTool_ = std::make_unique<PointEditTool>(*this);
    boxTool_ = std::make_unique<DrawBoxTool>(*this);
    polylineTool_ = std::make_unique<PolylineTool>(*this);
    freehandTool_ = std::make_unique<FreehandTool>(*this);
    pickTool_ = std::make_unique<PickPointTool>(*this);

    connect(canvas, &Canvas::RepaintRequested, this, &CanvasView::OnRepaintRequested);
    connect(canvas, &Canvas::EditInPlaceRequested, this, &CanvasView::OnEditInPlace);
    // A user's scroll goes through OnScrollBar to the canvas; SyncScrollBars sets syncingBars_ so
    // its own changes do not come back this way.
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { OnScrollBar(); });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { OnScrollBar(); });
    // Margins, rulers and the canvas's view size are set before the first paint.
    SyncLayout();
}

CanvasView::~CanvasView()
{
    if (editor_) {
        // Disconnecting first means the editor's Finished cannot reach FinishTextEditing on a view
        // that is being destroyed.
        disconnect(editor_, nullptr, this, nullptr);
        delete editor_.data();
        // The mode saved when editing began is restored only while the mode is still -1, so a mode
        // set meanwhile stays.
        if (canvas_ && canvas_->EditMode() == -1)
            canvas_->SetEditMode(editorSavedMode_);
    }
    if (canvas_)
        disconnect(canvas_, nullptr, this, nullptr);
    activeTool_ = nullptr;
}

DrawingDocument& CanvasView::Document() const { return canvas_->Document(); }

// With the canvas gone, a default ViewTransform.
ViewTransform CanvasView::View() const { return canvas_ ? canvas_->View() : ViewTransform(); }

void CanvasView::SetAntialiasing(bool on)
{
    antialias_ = on;
    viewport()->update();
}

void CanvasView::InvalidatePicture()
{
    scene_.Invalidate();
    liveScene_.Invalidate();
    viewport()->update();
}

bool CanvasView::IsEditingText() const { return !editor_.isNull(); }

// Calling this is how a change of edit mode takes effect, so OnRepaintRequested and paintEvent
// call it as well as the mouse handlers.
CanvasTool* CanvasView::CurrentTool()
{
    if (!canvas_)
        return nullptr;
    // While a left-button gesture is open, the tool that began it stays, even if the mode changes,
    // so its Drag and Release still reach it.
    if (gesture_)
        return activeTool_;
    CanvasTool* want = nullptr;
    switch (canvas_->EditMode()) {
    // Mode -1 is set while text is edited in place; it has no tool.
    case -1:
        break;
    case 1:
        want = selectTool_.get();
        break;
    case 2:
        want = rotateTool_.get();
        break;
    case 3:
        want = pointTool_.get();
        break;
    case 4:
        // Mode 4 draws. A freeform shape uses the freehand tool for the scribble kind and the
        // polyline tool for the others; every other shape type is drawn as a box.
        if (canvas_->DrawShapeType() == ShapeTypes::kFreeform)
            want = canvas_->PolygonKind() == ShapeTypes::kPolygonScribble ? static_cast<CanvasTool*>(freehandTool_.get())
                                                                          : polylineTool_.get();
        else
            want = boxTool_.get();
        break;
    // Any mode not listed above, 0 included, gets the point-picking tool.
    default:
        want = pickTool_.get();
        break;
    }
    if (want != activeTool_) {
        // A tool that is still busy when the mode changes is cancelled before another takes over.
        if (activeTool_ && activeTool_->Busy())
            activeTool_->Cancel();
        activeTool_ = want;
    }
    return activeTool_;
}

// ---------------------------------------------------------------- services for the tools

QPointF CanvasView::Snap(QPointF mm) const
{
    if (!canvas_ || !canvas_->SnapToGrid())
        return mm;
    const PageSettings& pg = Document().Page();
    // Rounds v to the nearest multiple of step, with ties to even: with step 5, 12.5 gives n =
    // 2.5, which rounds to 2, so the result is 10. A step that is zero, negative or NaN leaves v
    // as it is.
    auto snap = [](double v, double step) {
        if (!(step > 0.0))
            return v;
        const double n = v / step;
        // A quotient of 1e9 or more, or NaN, leaves v unsnapped rather than rounding it.
        if (!(std::abs(n) < 1.0e9))
            return v;
        return RoundHalfEven(n) * step;
    };
    return QPointF(snap(mm.x(), pg.gridSpacingX), snap(mm.y(), pg.gridSpacingY));
}

double CanvasView::PixelsToMm(double px) const
{
    const double k = View().PixelsPerMm();
    // A zero scale gives 0 rather than a division by zero.
    return k > 0.0 ? px / k : 0.0;
}

std::vector<int32_t> CanvasView::EditableSelection() const
{
    std::vector<int32_t> out;
    if (!canvas_)
        return out;
    const DrawingDocument& doc = Document();
    out.reserve(doc.Selection().size());
    // Ids that no longer name a shape are dropped along with hidden and locked ones.
    for (int32_t id : doc.Selection()) {
        const ShapeData* s = doc.Find(id);
        if (s && !s->hidden && !s->locked)
            out.push_back(id);
    }
    return out;
}

void CanvasView::UpdateOverlay() { viewport()->update(); }

void CanvasView::BeginLive(const std::vector<int32_t>& ids)
{
    if (!canvas_)
        return;
    // The main picture is brought up to date first, because liveScene_ is copied from it minus the
    // dragged shapes.
    const SceneRenderer::Look look{canvas_->ShowGrid(), antialias_};
    scene_.Update(Document(), View(), viewport()->size(), viewport()->devicePixelRatioF(), look);
    liveScene_.CopyWithout(scene_, Document(), std::unordered_set<int32_t>(ids.begin(), ids.end()));
    liveIds_ = ids;
    // The picture of the dragged shapes starts empty; PaintLiveShapes fills it when it is first
    // needed.
    liveLayer_.Clear();
    live_ = true;
    viewport()->update();
}

void CanvasView::EndLive()
{
    live_ = false;
    liveIds_.clear();
    liveLayer_.Clear();
    viewport()->update();
}

void CanvasView::PaintLiveShapes(QPainter& p, const QTransform& pageMap)
{
    if (!canvas_ || liveIds_.empty())
        return;
    const DrawingDocument& doc = Document();
    const ViewTransform v = View();
    const double k = v.PixelsPerMm();
    // A pure move paints the dragged shapes once into liveLayer_ and then draws that picture
    // shifted by the move in whole pixels. For example, a move of 2.5 mm at 4 px/mm gives ox = 10,
    // so the offset is 10 pixels.
    if (pageMap.type() <= QTransform::TxTranslate) {
        const double ox = pageMap.dx() * k;
        const double oy = pageMap.dy() * k;
        // An offset of 1e8 pixels or more, or NaN, would not round to an int, so nothing is drawn.
        if (!(std::abs(ox) < 1.0e8 && std::abs(oy) < 1.0e8))
            return;
        const QPoint off(RoundHalfEven(ox), RoundHalfEven(oy));
        const QRect view(QPoint(0, 0), viewport()->size());
        // The pixel bounds are recomputed only when Covers fails even for an empty rect in this
        // view; otherwise liveBounds_ from an earlier call is reused.
        if (!liveLayer_.Covers(QRect(), v))
            liveBounds_ = ShapeLayer::BoundsOf(doc, liveIds_, v);
        // This is the part of the unmoved shapes that lands in the viewport after the move. With
        // off (10, 0) and an 800-pixel-wide view, it is x from -10 to 789, cut to the shapes'
        // bounds.
        const QRect wanted = view.translated(-off).intersected(liveBounds_);
        if (wanted.isEmpty())
            return;
        if (!liveLayer_.Covers(wanted, v)) {
            // Half a viewport of margin on each side lets later small moves stay inside the
            // painted area without painting again.
            const int mx = view.width() / 2, my = view.height() / 2;
            const QRect area = wanted.adjusted(-mx, -my, mx, my).intersected(liveBounds_);
            liveLayer_.Paint(doc, liveIds_, v, area, viewport()->devicePixelRatioF(), antialias_);
        }
        // The layer's area is in unmoved pixels; adding off puts the picture where the shapes go.
        p.drawImage(liveLayer_.Area().topLeft() + off, liveLayer_.Image());
        return;
    }
    // Any other map, such as a resize or a turn, paints each dragged shape anew through pageMap
    // and then the view's map.
    const QTransform t = pageMap * v.PageToPixel();
    p.save();
    p.setRenderHint(QPainter::Antialiasing, antialias_);
    p.setRenderHint(QPainter::SmoothPixmapTransform, antialias_);
    std::vector<int> order;
    order.reserve(liveIds_.size());
    for (int32_t id : liveIds_) {
        const int s = doc.SlotOf(id);
        if (s >= 0)
            order.push_back(s);
    }
    // Sorting slots paints the shapes in ascending slot order rather than in selection order.
    std::sort(order.begin(), order.end());
    const QRect view(QPoint(0, 0), viewport()->size());
    for (int s : order) {
        const ShapeData& d = doc.At(s);
        // Hidden shapes, and shapes whose mapped bounds miss the viewport, are skipped.
        if (d.hidden || !ShapePainter::PixelBounds(d, t, k).intersects(view))
            continue;
        ShapePainter::PaintShape(p, d, t, k);
    }
    p.restore();
}

void CanvasView::PaintShape(QPainter& p, const ShapeData& s, const QTransform& pageMap) const
{
    const ViewTransform v = View();
    p.save();
    p.setRenderHint(QPainter::Antialiasing, antialias_);
    p.setRenderHint(QPainter::SmoothPixmapTransform, antialias_);
    ShapePainter::PaintShape(p, s, pageMap * v.PageToPixel(), v.PixelsPerMm());
    p.restore();
}

int32_t CanvasView::AddDrawnShape(ShapeData s)
{
    if (!canvas_)
        return 0;
    // The canvas's new-shape look is applied and any cache the tool left is dropped before the
    // shape enters the document.
    canvas_->NewShapeDefaults().ApplyTo(s);
    s.cache.reset();
    const int32_t id = Document().Add(std::move(s));
    // An id of 0 means Add refused the shape. canvas_ is a QPointer and is checked again, since
    // code reached from Add may delete the canvas.
    if (id == 0 || !canvas_)
        return 0;
    Document().Select({id});
    emit canvas_->DrawingFinished();
    return id;
}

void CanvasView::RaiseShapeMouseDown(int32_t id, int shift)
{
    // The button is always 1, because only left presses reach the tools.
    if (canvas_)
        emit canvas_->ShapeMouseDown(id, 1, shift);
}

void CanvasView::RaiseSelectionTransformed()
{
    if (canvas_)
        emit canvas_->SelectionTransformed();
}

// ---------------------------------------------------------------- layout and scrolling

void CanvasView::SyncLayout()
{
    // inLayout_ stops this from running again inside itself.
    if (!canvas_ || inLayout_)
        return;
    inLayout_ = true;
    const bool ra = canvas_->RulerA();
    const bool rb = canvas_->RulerB();
    // Each shown ruler takes kRulerSize (20) pixels of margin off the top or the left; a hidden
    // one takes 0.
    const int top = ra ? kRulerSize : 0;
    const int left = rb ? kRulerSize : 0;
    // Margins and scroll-bar policies are set only when they differ, so a repeated call changes
    // nothing.
    if (viewportMargins() != QMargins(left, top, 0, 0))
        setViewportMargins(left, top, 0, 0);
    const Qt::ScrollBarPolicy ha = canvas_->ScrollBarA() ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    const Qt::ScrollBarPolicy vb = canvas_->ScrollBarB() ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    if (horizontalScrollBarPolicy() != ha)
        setHorizontalScrollBarPolicy(ha);
    if (verticalScrollBarPolicy() != vb)
        setVerticalScrollBarPolicy(vb);
    const QRect vp = viewport()->geometry();
    // The rulers and the corner fill the margin strips just outside the viewport; their sizes come
    // from the same margins, so a hidden ruler gets zero height or width.
    rulerA_->setGeometry(vp.left(), vp.top() - top, vp.width(), top);
    rulerB_->setGeometry(vp.left() - left, vp.top(), left, vp.height());
    corner_->setGeometry(vp.left() - left, vp.top() - top, left, top);
    rulerA_->setVisible(ra);
    rulerB_->setVisible(rb);
    corner_->setVisible(ra && rb);
    // The canvas fits and centres in the drawing area. Setting its size asks
    // for a repaint, which comes back here: set each side once.
    const QSize size = viewport()->size();
    if (canvas_->ViewSize().width() != size.width())
        canvas_->SetWidth(size.width());
    // canvas_ is checked again, since setting the width may lead to the canvas being deleted.
    if (canvas_ && canvas_->ViewSize().height() != size.height())
        canvas_->SetHeight(size.height());
    inLayout_ = false;
}

void CanvasView::SyncScrollBars()
{
    if (!canvas_)
        return;
    // The range, in pixels, covers the page plus half a viewport on each side, grown to take in
    // what is visible now, so the present position falls within it. At 4 px/mm an 800-pixel-wide
    // view gives mx = 100 mm, so a 210 mm page spans -100 to 310 mm: hmin is -400 and hmax is 1240
    // - 800 = 440.
    const ViewTransform v = View();
    const double k = v.PixelsPerMm();
    const QSize vs = viewport()->size();
    if (!(k > 0.0) || vs.isEmpty())
        return;
    const PageSettings& pg = Document().Page();
    const double mx = vs.width() / k * 0.5;
    const double my = vs.height() / k * 0.5;
    const QRectF visible(v.TopLeftMm(), QSizeF(vs.width() / k, vs.height() / k));
    const QRectF ext = QRectF(0.0, 0.0, pg.width, pg.height).adjusted(-mx, -my, mx, my).united(visible);
    // OnScrollBar ignores the valueChanged signals raised by the set calls below.
    syncingBars_ = true;
    QScrollBar* h = horizontalScrollBar();
    const int hmin = BarPixels(std::floor(ext.left() * k));
    // Taking the max with hmin keeps the maximum from falling below the minimum when the extent is
    // narrower than the viewport.
    const int hmax = std::max(hmin, BarPixels(std::ceil(ext.right() * k)) - vs.width());
    h->setRange(hmin, hmax);
    h->setPageStep(vs.width());
    // A single step is a twentieth of the viewport, at least one pixel.
    h->setSingleStep(std::max(1, vs.width() / 20));
    h->setValue(BarPixels(visible.left() * k));
    QScrollBar* vb = verticalScrollBar();
    const int vmin = BarPixels(std::floor(ext.top() * k));
    const int vmax = std::max(vmin, BarPixels(std::ceil(ext.bottom() * k)) - vs.height());
    vb->setRange(vmin, vmax);
    vb->setPageStep(vs.height());
    vb->setSingleStep(std::max(1, vs.height() / 20));
    vb->setValue(BarPixels(visible.top() * k));
    syncingBars_ = false;
}

void CanvasView::OnScrollBar()
{
    if (syncingBars_ || !canvas_)
        return;
    const double k = View().PixelsPerMm();
    if (!(k > 0.0))
        return;
    const int hx = horizontalScrollBar()->value();
    const int vy = verticalScrollBar()->value();
    const PageSettings& pg = Document().Page();
    // A bar value is the view's top-left in pixels from the page's corner. Dividing by the scale,
    // adding the page origin and converting with ToUnits gives the canvas's scroll in its own
    // units.
    const double x = hx / k + pg.originX;
    const double y = vy / k + pg.originY;
    const QPointF now = View().TopLeftMm();
    // Each axis is written only when its bar disagrees with the present scroll after rounding, so
    // a matching bar never writes back a slightly different value.
    if (BarPixels(now.x() * k) != hx)
        canvas_->SetScrollX(canvas_->ToUnits(x));
    if (BarPixels(now.y() * k) != vy)
        canvas_->SetScrollY(canvas_->ToUnits(y));
}

void CanvasView::scrollContentsBy(int, int)
{
    // The canvas holds the scroll position; the scroll bars only set it.
}

// When the canvas changes, the layout, the bars and the tool follow it before the view and rulers
// repaint; CurrentTool is called here to switch tools on a mode change.
void CanvasView::OnRepaintRequested()
{
    SyncLayout();
    SyncScrollBars();
    CurrentTool();
    viewport()->update();
    rulerA_->update();
    rulerB_->update();
}

void CanvasView::resizeEvent(QResizeEvent* e)
{
    QAbstractScrollArea::resizeEvent(e);
    SyncLayout();
    SyncScrollBars();
}

// ---------------------------------------------------------------- painting

void CanvasView::paintEvent(QPaintEvent*)
{
    QPainter p(viewport());
    if (!canvas_) {
        p.fillRect(viewport()->rect(), Qt::gray);
        return;
    }
    if (!canvas_->Redraw()) {
        // Nothing new while repainting is off: what was shown stays.
        if (!scene_.Image().isNull())
            p.drawImage(QPoint(0, 0), scene_.Image());
        return;
    }
    const SceneRenderer::Look look{canvas_->ShowGrid(), antialias_};
    const QSize size = viewport()->size();
    const qreal dpr = viewport()->devicePixelRatioF();
    // During a drag the picture without the dragged shapes is used, and the tool paints them over
    // it.
    SceneRenderer& base = live_ ? liveScene_ : scene_;
    base.Update(Document(), View(), size, dpr, look);
    // The picture is opaque: a straight copy.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(QPoint(0, 0), base.Image());
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    CanvasTool* tool = CurrentTool();
    if (tool != selectTool_.get() && tool != rotateTool_.get() && !Document().Selection().empty()) {
        // Other tools mark the selection with a light frame.
        const QRectF box = Document().BoxOf(Document().Selection());
        p.setPen(QPen(QColor(0, 120, 215), 0.0, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(View().PageToPixel().mapRect(box));
    }
    // The tool paints last, over the page, so its handles, band and shapes in progress lie on top.
    if (tool)
        tool->PaintOverlay(p);
}

// ---------------------------------------------------------------- mouse

ToolEvent CanvasView::MakeEvent(const QMouseEvent* e, int button) const
{
    ToolEvent ev;
    // ev.pixel is in viewport pixels, and ev.page is the same point in page millimetres under the
    // present view.
    ev.pixel = e->position();
    ev.page = View().ToPage(ev.pixel);
    ev.button = button;
    ev.shift = ShiftCode(e->modifiers());
    return ev;
}

void CanvasView::RaiseMouse(int kind, int button, const ToolEvent& ev)
{
    if (!canvas_)
        return;
    // At 15 twips per pixel, pixel (10, 4) is raised as (150, 60).
    const double x = ev.pixel.x() * kTwipsPerPixel;
    const double y = ev.pixel.y() * kTwipsPerPixel;
    switch (kind) {
    case kDown: emit canvas_->CanvasMouseDown(button, ev.shift, x, y); break;
    case kMove: emit canvas_->CanvasMouseMove(button, ev.shift, x, y); break;
    default: emit canvas_->CanvasMouseUp(button, ev.shift, x, y); break;
    }
}

// Closes a gesture whose release was lost, or ends one for Escape when given null. The tool gets
// Release only when an event is passed, and the undo step opened at the press is ended either way.
void CanvasView::EndGesture(const ToolEvent* release)
{
    if (!gesture_)
        return;
    // Clearing gesture_ first lets CurrentTool switch tools again.
    gesture_ = false;
    if (activeTool_ && release)
        activeTool_->Release(*release);
    if (undoOpen_ && canvas_) {
        undoOpen_ = false;
        canvas_->EndUndoStep();
    }
}

void CanvasView::mousePressEvent(QMouseEvent* e)
{
    if (!canvas_)
        return;
    setFocus(Qt::MouseFocusReason);
    if (editor_)
        FinishTextEditing(true);
    const int button = ButtonCode(e->button());
    const ToolEvent ev = MakeEvent(e, button);
    if (button == 1 && gesture_)
        EndGesture(&lastEvent_);  // the release of the last gesture never came
    // CanvasMouseDown is raised for every button, before any tool acts.
    RaiseMouse(kDown, button, ev);
    // Handlers of CanvasMouseDown may delete the canvas, so it is checked again; only the left
    // button goes on to a tool.
    if (button != 1 || !canvas_)
        return;
    // The tool is picked before gesture_ is set, so it follows the present mode and then stays
    // fixed until the gesture ends.
    CanvasTool* tool = CurrentTool();
    gesture_ = true;
    traveled_ = false;
    pressPixel_ = ev.pixel;
    lastEvent_ = ev;
    // Everything changed from here to the release, by the tool or by event handlers, falls into
    // this one undo step.
    canvas_->BeginUndoStep();
    undoOpen_ = true;
    if (tool)
        tool->Press(ev);
}

void CanvasView::mouseMoveEvent(QMouseEvent* e)
{
    if (!canvas_)
        return;
    const ToolEvent ev = MakeEvent(e, ButtonsCode(e->buttons()));
    SetPointerMarks(ev.pixel, true);
    RaiseMouse(kMove, ev.button, ev);
    if (!canvas_)
        return;
    // A move with the left button no longer held means the release never arrived here, so the
    // gesture ends with the last event seen.
    if (gesture_ && !(e->buttons() & Qt::LeftButton))
        EndGesture(&lastEvent_);
    if (gesture_) {
        // Once the pointer is kClickSlack (3) pixels from the press, the gesture is no longer a
        // click, even if it comes back. A move from (0, 0) to (2, 2) is 2.83 pixels away, so it is
        // still a click.
        if (std::hypot(ev.pixel.x() - pressPixel_.x(), ev.pixel.y() - pressPixel_.y()) >= kClickSlack)
            traveled_ = true;
        lastEvent_ = ev;
        if (activeTool_)
            activeTool_->Drag(ev);
        return;
    }
    CanvasTool* tool = CurrentTool();
    // Hover and the cursor change only with no button held, so a right-button drag changes
    // neither.
    if (tool && e->buttons() == Qt::NoButton) {
        tool->Hover(ev);
        viewport()->setCursor(tool->CursorAt(ev));
    }
}

void CanvasView::mouseReleaseEvent(QMouseEvent* e)
{
    if (!canvas_)
        return;
    const int button = ButtonCode(e->button());
    const ToolEvent ev = MakeEvent(e, button);
    // Right and middle releases, and left releases with no open gesture, only raise CanvasMouseUp.
    if (button != 1 || !gesture_) {
        RaiseMouse(kUp, button, ev);
        return;
    }
    if (std::hypot(ev.pixel.x() - pressPixel_.x(), ev.pixel.y() - pressPixel_.y()) >= kClickSlack)
        traveled_ = true;
    // The tool finishes first, raising SelectionTransformed or DrawingFinished. CanvasMouseUp and
    // CanvasClick follow, and only then does the undo step close, so changes made by their
    // handlers join it.
    gesture_ = false;
    if (activeTool_)
        activeTool_->Release(ev);
    RaiseMouse(kUp, button, ev);
    if (!traveled_ && canvas_)
        emit canvas_->CanvasClick();
    if (undoOpen_ && canvas_) {
        undoOpen_ = false;
        canvas_->EndUndoStep();
    }
    // The cursor follows the tool of the mode now current, which may differ if the mode changed
    // during the gesture.
    if (CanvasTool* tool = CurrentTool())
        viewport()->setCursor(tool->CursorAt(ev));
}

void CanvasView::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (!canvas_)
        return;
    const int button = ButtonCode(e->button());
    // A double click of another button is handled as a plain press and raises CanvasMouseDown
    // again.
    if (button != 1) {
        mousePressEvent(e);
        return;
    }
    // The second press of a left double click opens no gesture and no undo step; any gesture still
    // open is closed first.
    if (gesture_)
        EndGesture(&lastEvent_);
    if (editor_)
        FinishTextEditing(true);
    const ToolEvent ev = MakeEvent(e, button);
    if (CanvasTool* tool = CurrentTool())
        tool->DoubleClick(ev);
    if (canvas_)
        emit canvas_->CanvasDblClick();
}

void CanvasView::keyPressEvent(QKeyEvent* e)
{
    // On Escape during a tool's gesture, the undo step closes without a Release and then the tool
    // cancels. Other keys are ignored so they pass on to the parent.
    if (e->key() == Qt::Key_Escape && activeTool_ && activeTool_->Busy()) {
        EndGesture(nullptr);
        activeTool_->Cancel();
        e->accept();
        return;
    }
    e->ignore();
}

bool CanvasView::viewportEvent(QEvent* e)
{
    if (e->type() == QEvent::Leave)
        SetPointerMarks(QPointF(), false);
    return QAbstractScrollArea::viewportEvent(e);
}

void CanvasView::SetPointerMarks(QPointF pixel, bool inside)
{
    // A mark shows only on a ruler that is visible.
    rulerA_->SetMark(pixel.x(), inside && rulerA_->isVisible());
    rulerB_->SetMark(pixel.y(), inside && rulerB_->isVisible());
}

// ---------------------------------------------------------------- text in place

void CanvasView::OnEditInPlace(int32_t id)
{
    if (!canvas_)
        return;
    const ShapeData* s = Document().Find(id);
    // Only a visible text shape can be edited in place.
    if (!s || !ShapeTypes::IsText(s->type) || s->hidden)
        return;
    if (editor_)
        FinishTextEditing(true);
    if (gesture_)
        EndGesture(&lastEvent_);
    // With mode -1, CurrentTool gives no tool while the editor is shown; the old mode is kept for
    // FinishTextEditing.
    editorSavedMode_ = canvas_->EditMode();
    canvas_->SetEditMode(-1);
    editorId_ = id;

    const ViewTransform v = View();
    const double k = v.PixelsPerMm();
    auto* ed = new InPlaceTextEditor(viewport());
    QFont f = ed->font();
    if (!s->text.fontName.isEmpty())
        f.setFamily(s->text.fontName);
    f.setBold(s->text.bold);
    f.setItalic(s->text.italic);
    // The text size in points becomes pixels at this zoom and is rounded up, then kept within 8 to
    // 200: 16.9 gives 17, and 3.2 gives 8.
    const double px = s->text.size * CanvasUnits::kMmPerPoint * k;
    f.setPixelSize(std::clamp(static_cast<int>(std::ceil(px)), 8, 200));
    ed->setFont(f);
    ed->setPlainText(s->text.value);
    QRect r = v.PageToPixel().mapRect(s->TurnedBox()).toAlignedRect();
    // The editor is the shape's box on screen made 16 pixels wider and 8 taller, at least 160 wide
    // and two text lines plus 8 tall, then cut to the viewport.
    r.setWidth(std::max(r.width() + 16, 160));
    r.setHeight(std::max(r.height() + 8, f.pixelSize() * 2 + 8));
    r = r.intersected(viewport()->rect().adjusted(0, 0, -1, -1));
    // When the cut leaves less than 80 by 24 pixels, the editor goes near the top-left corner
    // instead, at most 320 by 120.
    if (r.width() < 80 || r.height() < 24)
        r = QRect(8, 8, std::min(320, viewport()->width() - 16), std::min(120, viewport()->height() - 16));
    ed->setGeometry(r);
    connect(ed, &InPlaceTextEditor::Finished, this, [this](bool keep) { FinishTextEditing(keep); });
    // editor_ is a QPointer, so it turns null if the editor is deleted elsewhere.
    editor_ = ed;
    ed->show();
    ed->setFocus(Qt::OtherFocusReason);
    ed->selectAll();
}

void CanvasView::FinishTextEditing(bool keep)
{
    if (!editor_)
        return;
    InPlaceTextEditor* ed = editor_;
    // editor_ is cleared first, so a call that arrives while this one runs returns at once.
    editor_ = nullptr;
    const QString text = ed->toPlainText();
    ed->hide();
    // deleteLater rather than delete, since this can run inside the editor's own Finished signal.
    ed->deleteLater();
    if (!canvas_)
        return;
    if (canvas_->EditMode() == -1)
        canvas_->SetEditMode(editorSavedMode_);
    const ShapeData* s = Document().Find(editorId_);
    // The text is written only when kept and changed, and only if the shape still exists.
    if (keep && s && s->text.value != text)
        TextFrame(canvas_.data(), {editorId_}).SetValue(text);
    setFocus(Qt::OtherFocusReason);
    viewport()->update();
}
