/*
 * Implements selecting, moving, band selection and handle resizing, and serves as a base whose
 * virtual handle hooks subclasses replace. Press records a pending gesture for a handle, a move or
 * a band; Drag promotes it once the pointer passes kClickSlack, enters live mode for moves and
 * handles, and builds the page transform map_. Release commits through Move, CommitHandle or
 * FinishBand. frame_, moving_ and moveBox_ are captured at press and read by Drag, PaintOverlay
 * and the commit, so all of them use the selection as it stood then.
 */
#include "canvas/tools/SelectTool.h"

#include <QPen>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

#include "canvas/Canvas.h"
#include "canvas/view/CanvasView.h"
#include "canvas/model/DrawingDocument.h"

namespace {

// Half the side of a handle square in pixels; HandleAt reaches 2 pixels beyond it.
constexpr double kHandleHalf = 3.5;
// Scale factors smaller than this in magnitude are raised to it, keeping the resize map
// invertible.
constexpr double kMinScale = 1e-6;

double Distance(QPointF a, QPointF b) { return std::hypot(a.x() - b.x(), a.y() - b.y()); }

}  // namespace

// ---------------------------------------------------------------- frames

SelectTool::Frame SelectTool::FrameOf(const DrawingDocument& doc, const std::vector<int32_t>& ids, bool lineEnds)
{
    // One shape gives its own turned local box, with line ends at local (0, 0) and (w, h) when
    // requested; several shapes give their unturned page box. No ids or a missing shape give an
    // invalid frame.
    Frame f;
    if (ids.empty())
        return f;
    if (ids.size() == 1) {
        const ShapeData* s = doc.Find(ids.front());
        if (!s)
            return f;
        f.valid = true;
        f.w = std::abs(s->Width());
        f.h = std::abs(s->Height());
        f.toPage = s->LocalToPage();
        if (lineEnds && ShapeTypes::IsLineLike(s->type)) {
            f.line = true;
            f.end1 = f.toPage.map(QPointF(0.0, 0.0));
            f.end2 = f.toPage.map(QPointF(f.w, f.h));
        }
        return f;
    }
    const QRectF box = doc.BoxOf(ids);
    // Only an empty box at the origin means nothing to frame; a zero-size box elsewhere still
    // gives a frame.
    if (box.isNull() && box.topLeft().isNull())
        return f;
    f.valid = true;
    f.toPage = QTransform::fromTranslate(box.left(), box.top());
    f.w = box.width();
    f.h = box.height();
    return f;
}

std::vector<QPointF> SelectTool::HandlePoints(const Frame& f)
{
    if (!f.valid)
        return {};
    if (f.line)
        return {f.end1, f.end2};
    const double w = f.w, h = f.h;
    // Handle indices run clockwise from top-left: 0 top-left, 1 top, 2 top-right, 3 right, 4
    // bottom-right, 5 bottom, 6 bottom-left, 7 left. They are placed in frame space, so they turn
    // with a single shape.
    const QPointF local[8] = {{0, 0}, {w / 2, 0}, {w, 0}, {w, h / 2}, {w, h}, {w / 2, h}, {0, h}, {0, h / 2}};
    std::vector<QPointF> out;
    out.reserve(8);
    for (const QPointF& q : local)
        out.push_back(f.toPage.map(q));
    return out;
}

QTransform SelectTool::ResizeMap(const Frame& f, int handle, QPointF q)
{
    bool ok = false;
    const QTransform inv = f.toPage.inverted(&ok);
    // A line frame or a frame that cannot be inverted gives the identity.
    if (!ok || !f.valid || f.line)
        return {};
    const QPointF lq = inv.map(q);
    double l = 0.0, t = 0.0, r = f.w, b = f.h;
    const bool left = handle == 0 || handle == 6 || handle == 7;
    const bool right = handle == 2 || handle == 3 || handle == 4;
    const bool top = handle == 0 || handle == 1 || handle == 2;
    const bool bottom = handle == 4 || handle == 5 || handle == 6;
    // An axis of zero extent is never scaled, so its factor stays 1.
    if (f.w > 0.0) {
        if (left)
            l = lq.x();
        if (right)
            r = lq.x();
    }
    if (f.h > 0.0) {
        if (top)
            t = lq.y();
        if (bottom)
            b = lq.y();
    }
    double sx = f.w > 0.0 ? (r - l) / f.w : 1.0;
    double sy = f.h > 0.0 ? (b - t) / f.h : 1.0;
    // Example: dragging the right edge onto the left one gives sx = 0, which becomes 1e-6 instead.
    if (std::abs(sx) < kMinScale)
        sx = std::copysign(kMinScale, sx == 0.0 ? 1.0 : sx);
    if (std::abs(sy) < kMinScale)
        sy = std::copysign(kMinScale, sy == 0.0 ? 1.0 : sy);
    // Keep the opposite side where it is when the scale had to be bounded.
    const double tx = left ? r - sx * f.w : l;
    // Example: w = 100, handle 3 dragged to local x 150 gives r = 150, sx = 1.5, tx = 0, so the
    // left edge stays; handle 7 dragged to x 50 gives sx = 0.5, tx = 50.
    const double ty = top ? b - sy * f.h : t;
    const QTransform local(sx, 0.0, 0.0, sy, tx, ty);
    // Page to frame space, scale there, then back to the page.
    return inv * local * f.toPage;
}

// ---------------------------------------------------------------- handles

std::vector<int> SelectTool::ActiveHandles(const Frame& f) const
{
    if (!f.valid)
        return {};
    if (f.line)
        return {0, 1};
    return {0, 1, 2, 3, 4, 5, 6, 7};
}

void SelectTool::PaintHandle(QPainter& p, QPointF pixel, int) const
{
    const QRectF r(pixel.x() - kHandleHalf, pixel.y() - kHandleHalf, 2 * kHandleHalf, 2 * kHandleHalf);
    p.setPen(QPen(Qt::black, 1.0));
    p.setBrush(Qt::white);
    p.drawRect(r);
}

int SelectTool::HandleAt(QPointF pixel) const
{
    const std::vector<int32_t> ids = view_.EditableSelection();
    // The frame is rebuilt from the current editable selection on each call, not taken from
    // frame_.
    const Frame f = FrameOf(view_.Document(), ids, UsesLineEnds());
    const std::vector<QPointF> pts = HandlePoints(f);
    const ViewTransform v = view_.View();
    const double reach = kHandleHalf + 2.0;
    int best = -1;
    double bestD = 0.0;
    for (int h : ActiveHandles(f)) {
        // Handle numbers index the points directly; a line frame has two points and only handles 0
        // and 1.
        const QPointF px = v.ToPixel(pts[static_cast<size_t>(h)]);
        const double d = std::max(std::abs(px.x() - pixel.x()), std::abs(px.y() - pixel.y()));
        if (d <= reach && (best < 0 || d < bestD)) {
            best = h;
            bestD = d;
        }
    }
    return best;
}

// ---------------------------------------------------------------- gestures

void SelectTool::PressOnShapes(const ToolEvent& e, bool allowMove)
{
    DrawingDocument& doc = view_.Document();
    const int32_t id = doc.ShapeAt(e.page, view_.HitToleranceMm());
    if (id != 0) {
        if (e.shift & 1)
            doc.AddToSelection(id);
        else if (!doc.IsSelected(id))
            doc.Select({id});
        view_.RaiseShapeMouseDown(id, e.shift);
        // A false allowMove lets a subclass select without starting a move.
        if (allowMove) {
            // The drag acts on the selection as the handlers left it.
            moving_ = view_.EditableSelection();
            frame_ = FrameOf(view_.Document(), moving_, UsesLineEnds());
            // Its top-left corner is the point that snaps while moving.
            moveBox_ = view_.Document().BoxOf(moving_);
            gesture_ = Gesture::PendingMove;
        }
    } else {
        if (!(e.shift & 1))
            doc.ClearSelection();
        // Without shift the selection was already cleared, so a band without drag just leaves it
        // empty.
        gesture_ = Gesture::PendingBand;
    }
    view_.UpdateOverlay();
}

void SelectTool::Press(const ToolEvent& e)
{
    // Ends any unfinished gesture and live mode before a new one starts.
    Cancel();
    pressPixel_ = e.pixel;
    pressPage_ = e.page;
    map_ = QTransform();
    const int h = HandleAt(e.pixel);
    if (h >= 0) {
        moving_ = view_.EditableSelection();
        frame_ = FrameOf(view_.Document(), moving_, UsesLineEnds());
        handle_ = h;
        // The grabbed end is stored at once, so painting before the first drag shows it in place.
        lineEnd_ = frame_.line ? (h == 0 ? frame_.end1 : frame_.end2) : QPointF();
        gesture_ = Gesture::PendingHandle;
        return;
    }
    PressOnShapes(e, true);
}

void SelectTool::Drag(const ToolEvent& e)
{
    const bool far = Distance(e.pixel, pressPixel_) >= CanvasView::kClickSlack;
    switch (gesture_) {
    case Gesture::PendingMove:
        if (!far)
            return;
        // With no editable shape in the selection, the press becomes no gesture at all.
        if (moving_.empty()) {
            gesture_ = Gesture::None;
            return;
        }
        gesture_ = Gesture::Move;
        view_.BeginLive(moving_);
        [[fallthrough]];
    case Gesture::Move: {
        QPointF d = e.page - pressPage_;
        const QPointF corner = moveBox_.topLeft();
        // The box corner snaps, not the pointer. Example: if Snap rounds to a 5 mm grid, a corner
        // at x 12 dragged 4 mm lands at 15, an offset of 3.
        d = view_.Snap(corner + d) - corner;
        map_ = QTransform::fromTranslate(d.x(), d.y());
        break;
    }
    case Gesture::PendingBand:
        if (!far)
            return;
        gesture_ = Gesture::Band;
        [[fallthrough]];
    case Gesture::Band:
        // Kept in pixels; FinishBand converts the two ends to page units.
        band_ = QRectF(pressPixel_, e.pixel).normalized();
        break;
    case Gesture::PendingHandle:
        if (!far)
            return;
        gesture_ = Gesture::Handle;
        view_.BeginLive(moving_);
        [[fallthrough]];
    case Gesture::Handle:
        map_ = HandleMap(e);
        break;
    case Gesture::None:
        return;
    }
    view_.UpdateOverlay();
}

QTransform SelectTool::HandleMap(const ToolEvent& e)
{
    const QPointF q = view_.Snap(e.page);
    if (frame_.line) {
        // For a line the grabbed end is stored and the map stays identity; painting and commit
        // read lineEnd_.
        lineEnd_ = q;
        return {};
    }
    return ResizeMap(frame_, handle_, q);
}

void SelectTool::CommitHandle()
{
    DrawingDocument& doc = view_.Document();
    if (frame_.line) {
        const QPointF a = handle_ == 0 ? lineEnd_ : frame_.end1;
        const QPointF b = handle_ == 1 ? lineEnd_ : frame_.end2;
        // Unchanged ends commit nothing.
        if (a == frame_.end1 && b == frame_.end2)
            return;
        doc.Update(moving_.front(), [&](ShapeData& s) {
            s.x1 = a.x();
            s.y1 = a.y();
            s.x2 = b.x();
            s.y2 = b.y();
            // Rotation is cleared together with writing both ends' page positions.
            s.rotation = 0.0;
        });
        view_.RaiseSelectionTransformed();
        return;
    }
    // An identity map means the handle never moved, so nothing is committed.
    if (map_.isIdentity())
        return;
    doc.Transform(moving_, map_);
    view_.RaiseSelectionTransformed();
}

void SelectTool::Release(const ToolEvent& e)
{
    const Gesture g = gesture_;
    // Pending gestures, clicks without travel, fall to the default case and commit nothing.
    gesture_ = Gesture::None;
    switch (g) {
    case Gesture::Move:
        view_.EndLive();
        // A snapped offset of zero leaves the document untouched.
        if (map_.dx() != 0.0 || map_.dy() != 0.0) {
            view_.Document().Move(moving_, map_.dx(), map_.dy());
            view_.RaiseSelectionTransformed();
        }
        break;
    case Gesture::Handle:
        view_.EndLive();
        CommitHandle();
        break;
    case Gesture::Band:
        FinishBand(e);
        break;
    default:
        break;
    }
    map_ = QTransform();
    moving_.clear();
    view_.UpdateOverlay();
}

void SelectTool::Cancel()
{
    if (gesture_ == Gesture::None)
        return;
    gesture_ = Gesture::None;
    // Pending gestures never entered live mode, so EndLive runs only when live.
    if (view_.IsLive())
        view_.EndLive();
    map_ = QTransform();
    moving_.clear();
    view_.UpdateOverlay();
}

void SelectTool::FinishBand(const ToolEvent& e)
{
    const ViewTransform v = view_.View();
    const QRectF band = QRectF(v.ToPage(pressPixel_), v.ToPage(e.pixel)).normalized();
    DrawingDocument& doc = view_.Document();
    std::vector<int32_t> inside;
    for (const ShapePtr& s : doc.Shapes()) {
        if (s->hidden)
            continue;
        const QRectF b = DrawingDocument::Geometry(*s).bounds;
        // Only shapes whose whole bounds lie inside the band are taken; locked shapes are included
        // and hidden ones are not.
        if (band.contains(b))
            inside.push_back(s->id);
    }
    // With shift the band adds; otherwise it replaces the selection, and an empty band clears it.
    if (e.shift & 1) {
        for (int32_t id : inside)
            doc.AddToSelection(id);
    } else {
        doc.Select(inside);
    }
}

// ---------------------------------------------------------------- painting

void SelectTool::PaintOverlay(QPainter& p)
{
    const DrawingDocument& doc = view_.Document();
    const ViewTransform v = view_.View();
    const bool dragging = gesture_ == Gesture::Move || gesture_ == Gesture::Handle;
    p.setRenderHint(QPainter::Antialiasing, false);
    if (dragging) {
        // A line end being dragged is shown as a copy with the new ends, not through the live
        // transform.
        if (frame_.line && gesture_ == Gesture::Handle) {
            if (const ShapeData* s = doc.Find(moving_.front())) {
                ShapeData t = *s;
                t.cache.reset();
                const QPointF a = handle_ == 0 ? lineEnd_ : frame_.end1;
                const QPointF b = handle_ == 1 ? lineEnd_ : frame_.end2;
                t.x1 = a.x();
                t.y1 = a.y();
                t.x2 = b.x();
                t.y2 = b.y();
                t.rotation = 0.0;
                view_.PaintShape(p, t);
            }
        } else {
            view_.PaintLiveShapes(p, map_);
        }
    }

    // Locked (or otherwise fixed) selected shapes: a dashed box each.
    QPen dashed(QColor(128, 128, 128), 0.0, Qt::DashLine);
    p.setBrush(Qt::NoBrush);
    const std::vector<int32_t>& sel = doc.Selection();
    // Above 2000 selected shapes the dashed boxes are skipped.
    if (sel.size() <= 2000) {
        p.setPen(dashed);
        for (int32_t id : sel) {
            const ShapeData* s = doc.Find(id);
            if (s && s->locked && !s->hidden)
                p.drawRect(v.PageToPixel().mapRect(s->TurnedBox()));
        }
    }

    Frame f;
    QTransform m;
    // During a gesture the frame from press is drawn moved by map_, so frame and handles follow
    // the pointer; otherwise the frame is rebuilt from the selection.
    if (dragging || gesture_ == Gesture::PendingHandle || gesture_ == Gesture::PendingMove) {
        f = frame_;
        m = map_;
    } else {
        f = FrameOf(doc, view_.EditableSelection(), UsesLineEnds());
    }
    if (f.valid) {
        std::vector<QPointF> pts = HandlePoints(f);
        if (f.line && gesture_ == Gesture::Handle)
            pts[static_cast<size_t>(handle_)] = lineEnd_;
        // map_ is applied in page units before the page-to-pixel map.
        const QTransform toPixel = m * v.PageToPixel();
        if (!f.line) {
            QPolygonF outline;
            for (const QPointF& q : {QPointF(0, 0), QPointF(f.w, 0), QPointF(f.w, f.h), QPointF(0, f.h)})
                outline << toPixel.map(f.toPage.map(q));
            p.setPen(QPen(QColor(0, 120, 215), 0.0, Qt::DashLine));
            p.drawPolygon(outline);
        }
        const QTransform handleMap = (f.line && gesture_ == Gesture::Handle) ? v.PageToPixel() : toPixel;
        for (int h : ActiveHandles(f))
            PaintHandle(p, handleMap.map(pts[static_cast<size_t>(h)]), h);
        // Extras get the same map as the frame, so subclass marks move with it.
        PaintFrameExtras(p, f, toPixel);
    }
    if (gesture_ == Gesture::Band) {
        p.setPen(QPen(QColor(0, 120, 215), 0.0, Qt::DashLine));
        p.setBrush(QColor(0, 120, 215, 30));
        p.drawRect(band_);
    }
}

Qt::CursorShape SelectTool::CursorAt(const ToolEvent& e) const
{
    const int h = HandleAt(e.pixel);
    if (h >= 0)
        return HandleCursor(h);
    const DrawingDocument& doc = view_.Document();
    const int32_t id = doc.ShapeAt(e.page, view_.HitToleranceMm());
    if (id != 0) {
        const ShapeData* s = doc.Find(id);
        // The move cursor appears only over an unlocked shape.
        return s && !s->locked ? Qt::SizeAllCursor : Qt::ArrowCursor;
    }
    return Qt::ArrowCursor;
}

Qt::CursorShape SelectTool::HandleCursor(int handle) const
{
    const std::vector<int32_t> ids = view_.EditableSelection();
    const Frame f = FrameOf(view_.Document(), ids, UsesLineEnds());
    // Both line ends show a cross.
    if (f.line)
        return Qt::CrossCursor;
    // Diagonal cursors for corners 0/4 and 2/6, vertical for 1/5, horizontal for 3 and 7; these
    // are screen directions.
    switch (handle) {
    case 0: case 4: return Qt::SizeFDiagCursor;
    case 2: case 6: return Qt::SizeBDiagCursor;
    case 1: case 5: return Qt::SizeVerCursor;
    default: return Qt::SizeHorCursor;
    }
}
