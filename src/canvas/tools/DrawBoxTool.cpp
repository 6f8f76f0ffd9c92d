/*
 * Records a snapped press point and a snapped end point that follows the drag. On release it adds
 * a shape of the draw type read at press, but only if this tool makes that type, the pointer moved
 * at least the click slack in pixels and the two snapped points differ. While dragging, the
 * overlay previews the shape with the new-shape defaults, or draws a dashed rectangle for other
 * types.
 */
#include "canvas/tools/DrawBoxTool.h"

#include <QPen>
#include <algorithm>
#include <cmath>

#include "canvas/Canvas.h"
#include "canvas/view/CanvasView.h"

bool DrawBoxTool::Makes(int32_t type) { return ShapeTypes::IsBoxType(type); }

ShapeData DrawBoxTool::BoxShape(int32_t type, QPointF a, QPointF b)
{
    ShapeData s;
    s.type = type;
    // Line-like types keep their ends in order; box types are normalised, so a drag from (30,20)
    // to (10,5) gives x1=10, y1=5, x2=30, y2=20.
    if (ShapeTypes::IsLineLike(type)) {
        s.x1 = a.x();
        s.y1 = a.y();
        s.x2 = b.x();
        s.y2 = b.y();
    } else {
        s.x1 = std::min(a.x(), b.x());
        s.y1 = std::min(a.y(), b.y());
        s.x2 = std::max(a.x(), b.x());
        s.y2 = std::max(a.y(), b.y());
    }
    return s;
}

bool DrawBoxTool::Traveled() const
{
    return std::hypot(lastPixel_.x() - pressPixel_.x(), lastPixel_.y() - pressPixel_.y()) >= CanvasView::kClickSlack;
}

void DrawBoxTool::Press(const ToolEvent& e)
{
    active_ = true;
    type_ = view_.GetCanvas().DrawShapeType();
    pressPixel_ = lastPixel_ = e.pixel;
    start_ = end_ = view_.Snap(e.page);
}

void DrawBoxTool::Drag(const ToolEvent& e)
{
    if (!active_)
        return;
    lastPixel_ = e.pixel;
    end_ = view_.Snap(e.page);
    view_.UpdateOverlay();
}

void DrawBoxTool::Release(const ToolEvent& e)
{
    if (!active_)
        return;
    lastPixel_ = e.pixel;
    end_ = view_.Snap(e.page);
    active_ = false;
    view_.UpdateOverlay();
    // Travel is measured in pixels but equality on snapped page points, so a long drag that snaps
    // back onto its start adds nothing.
    if (Makes(type_) && Traveled() && start_ != end_)
        view_.AddDrawnShape(BoxShape(type_, start_, end_));
}

void DrawBoxTool::Cancel()
{
    if (!active_)
        return;
    active_ = false;
    view_.UpdateOverlay();
}

void DrawBoxTool::PaintOverlay(QPainter& p)
{
    if (!active_ || !Traveled())
        return;
    if (Makes(type_)) {
        ShapeData s = BoxShape(type_, start_, end_);
        view_.GetCanvas().NewShapeDefaults().ApplyTo(s);
        view_.PaintShape(p, s);
        return;
    }
    const ViewTransform v = view_.View();
    p.setRenderHint(QPainter::Antialiasing, false);
    // Width 0 is a cosmetic one-pixel pen at every zoom.
    p.setPen(QPen(QColor(0, 120, 215), 0.0, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(v.ToPixel(start_), v.ToPixel(end_)).normalized());
}

Qt::CursorShape DrawBoxTool::CursorAt(const ToolEvent&) const
{
    return ShapeTypes::IsText(view_.GetCanvas().DrawShapeType()) ? Qt::IBeamCursor : Qt::CrossCursor;
}
