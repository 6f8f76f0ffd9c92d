/*
 * Collects the pointer's page positions during a left-button drag, taking a new point only once
 * the pointer is at least 2 pixels from the last one taken. On release the points become a
 * scribble polygon shape through ShapeOutline::FreeformThrough. The overlay draws the points so
 * far as a polyline in the new-shape line colour and width, never under one pixel.
 */
#include "canvas/tools/FreehandTool.h"

#include <QPen>
#include <QPolygonF>
#include <cmath>

#include "canvas/Canvas.h"
#include "canvas/model/CanvasUnits.h"
#include "canvas/view/CanvasView.h"
#include "canvas/model/ShapeOutline.h"

namespace {

// The pointer must travel this far (pixels) before a new point is taken.
constexpr double kStepPixels = 2.0;

}  // namespace

void FreehandTool::Press(const ToolEvent& e)
{
    active_ = true;
    points_.assign(1, e.page);
    lastPixel_ = e.pixel;
}

void FreehandTool::Follow(const ToolEvent& e)
{
    // Measured in view pixels, so points lie closer together on the page at higher zoom; a release
    // within 2 pixels of the last kept point adds no point.
    if (std::hypot(e.pixel.x() - lastPixel_.x(), e.pixel.y() - lastPixel_.y()) < kStepPixels)
        return;
    points_.push_back(e.page);
    lastPixel_ = e.pixel;
    view_.UpdateOverlay();
}

void FreehandTool::Drag(const ToolEvent& e)
{
    if (active_)
        Follow(e);
}

void FreehandTool::Release(const ToolEvent& e)
{
    if (!active_)
        return;
    Follow(e);
    active_ = false;
    std::vector<QPointF> pts = std::move(points_);
    // A moved-from vector is only guaranteed valid, not empty, so it is cleared for the next
    // gesture.
    points_.clear();
    view_.UpdateOverlay();
    // A press and release with under 2 pixels of travel leaves one point and adds no shape.
    if (pts.size() >= 2)
        view_.AddDrawnShape(ShapeOutline::FreeformThrough(pts, ShapeTypes::kPolygonScribble, false));
}

void FreehandTool::Cancel()
{
    if (!active_)
        return;
    active_ = false;
    points_.clear();
    view_.UpdateOverlay();
}

void FreehandTool::PaintOverlay(QPainter& p)
{
    if (!active_ || points_.size() < 2)
        return;
    const ViewTransform v = view_.View();
    const NewShapeStyle& st = view_.GetCanvas().NewShapeDefaults();
    QPolygonF line;
    line.reserve(static_cast<qsizetype>(points_.size()));
    for (const QPointF& q : points_)
        line << v.ToPixel(q);
    QPen pen(CanvasUnits::ToQColor(st.line.color));
    pen.setWidthF(std::max(1.0, st.line.width * v.PixelsPerMm()));
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    p.setRenderHint(QPainter::Antialiasing, view_.Antialiasing());
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(line);
}
