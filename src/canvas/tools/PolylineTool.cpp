/*
 * Collects clicked vertices in page units and turns them into a freeform shape. The first press
 * starts the figure and fixes its kind: the curve kind is kept and every other canvas kind becomes
 * a straight polygon. Hover and Drag move a rubber point, painted as an unfilled preview in the
 * new-shape defaults, and DoubleClick adds a last point and calls Finish, which builds the shape
 * with FreeformThrough.
 */
#include "canvas/tools/PolylineTool.h"

#include <QPen>
#include <cmath>

#include "canvas/Canvas.h"
#include "canvas/view/CanvasView.h"
#include "canvas/model/ShapeOutline.h"

bool PolylineTool::FarFromLast(QPointF page) const
{
    // With no vertex yet, any point counts as far.
    if (points_.empty())
        return true;
    const ViewTransform v = view_.View();
    const QPointF a = v.ToPixel(points_.back());
    const QPointF b = v.ToPixel(page);
    // Compared in pixels, so a point too close to the last vertex stays too close at every zoom.
    return std::hypot(a.x() - b.x(), a.y() - b.y()) >= CanvasView::kClickSlack;
}

void PolylineTool::Press(const ToolEvent& e)
{
    const QPointF q = view_.Snap(e.page);
    if (!active_) {
        active_ = true;
        const int32_t kind = view_.GetCanvas().PolygonKind();
        kind_ = kind == ShapeTypes::kPolygonCurve ? ShapeTypes::kPolygonCurve : ShapeTypes::kPolygonStraight;
        points_.assign(1, q);
    } else if (FarFromLast(q)) {
        points_.push_back(q);
    }
    rubber_ = q;
    view_.UpdateOverlay();
}

void PolylineTool::Drag(const ToolEvent& e) { Hover(e); }

void PolylineTool::Hover(const ToolEvent& e)
{
    if (!active_)
        return;
    rubber_ = view_.Snap(e.page);
    view_.UpdateOverlay();
}

void PolylineTool::DoubleClick(const ToolEvent& e)
{
    if (!active_)
        return;
    const QPointF q = view_.Snap(e.page);
    if (FarFromLast(q))
        points_.push_back(q);
    Finish();
}

void PolylineTool::Finish()
{
    active_ = false;
    std::vector<QPointF> pts = std::move(points_);
    // Leaves points_ empty whatever state the move left it in.
    points_.clear();
    view_.UpdateOverlay();
    bool closed = false;
    if (pts.size() >= 3) {
        const ViewTransform v = view_.View();
        const QPointF a = v.ToPixel(pts.front());
        const QPointF b = v.ToPixel(pts.back());
        // An end within 2 * kHitPixels of the start drops the end point and closes the figure if
        // three points remain. Example: four points ending on the start give three points, closed;
        // three give two, drawn open.
        if (std::hypot(a.x() - b.x(), a.y() - b.y()) < 2.0 * CanvasView::kHitPixels) {
            pts.pop_back();
            closed = pts.size() >= 3;
        }
    }
    // A click followed by a double click on the same spot leaves one point, and nothing is drawn.
    if (pts.size() < 2)
        return;
    view_.AddDrawnShape(ShapeOutline::FreeformThrough(pts, kind_, closed));
}

void PolylineTool::Cancel()
{
    if (!active_)
        return;
    active_ = false;
    points_.clear();
    view_.UpdateOverlay();
}

void PolylineTool::PaintOverlay(QPainter& p)
{
    if (!active_)
        return;
    std::vector<QPointF> pts = points_;
    // The rubber point is added only when far enough, avoiding a zero-length last segment.
    if (FarFromLast(rubber_))
        pts.push_back(rubber_);
    const ViewTransform v = view_.View();
    if (pts.size() >= 2) {
        ShapeData s = ShapeOutline::FreeformThrough(pts, kind_, false);
        view_.GetCanvas().NewShapeDefaults().ApplyTo(s);
        s.filled = false;
        view_.PaintShape(p, s);
    }
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(QColor(0, 90, 200), 1.0));
    p.setBrush(Qt::white);
    for (const QPointF& q : points_) {
        const QPointF px = v.ToPixel(q);
        p.drawRect(QRectF(px.x() - 2.5, px.y() - 2.5, 5.0, 5.0));
    }
}
