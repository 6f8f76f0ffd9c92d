/*
 * Keeps SelectTool's press, move and band gestures and replaces its handle hooks with turning. The
 * four corner handles start a turn; HandleMap measures the angle from the press point to the
 * pointer about the centre of the frame captured at press, and CommitHandle passes that angle and
 * centre to RotateAbout.
 */
#include "canvas/tools/RotateTool.h"

#include <QPen>
#include <cmath>

#include "canvas/model/CanvasUnits.h"
#include "canvas/view/CanvasView.h"
#include "canvas/model/DrawingDocument.h"

double RotateTool::AngleBetween(QPointF c, QPointF from, QPointF to)
{
    // The y differences are negated because page y grows downward. Example: c = (0, 0), from (1,
    // 0), to (0, -1), above on screen, gives a1 = 90, so the result is +90.
    const double a0 = std::atan2(-(from.y() - c.y()), from.x() - c.x());
    const double a1 = std::atan2(-(to.y() - c.y()), to.x() - c.x());
    double deg = (a1 - a0) / CanvasUnits::kRadPerDeg;
    // Wraps into (-180, 180]; for example 270 becomes -90 and -180 becomes 180.
    while (deg > 180.0)
        deg -= 360.0;
    while (deg <= -180.0)
        deg += 360.0;
    return deg;
}

QTransform RotateTool::TurnMap(QPointF c, double degrees)
{
    const double a = degrees * CanvasUnits::kRadPerDeg;
    const double ca = std::cos(a);
    const double sa = std::sin(a);
    // Shifts the centre to the origin, turns, then shifts back; with Qt's row-vector order the
    // left factor applies first.
    return QTransform::fromTranslate(-c.x(), -c.y()) * QTransform(ca, -sa, sa, ca, 0.0, 0.0)
        * QTransform::fromTranslate(c.x(), c.y());
}

std::vector<int> RotateTool::ActiveHandles(const Frame& f) const
{
    if (!f.valid)
        return {};
    return {0, 2, 4, 6};
}

void RotateTool::PaintHandle(QPainter& p, QPointF pixel, int) const
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(Qt::black, 1.0));
    p.setBrush(Qt::white);
    p.drawEllipse(pixel, 4.5, 4.5);
    p.setBrush(QColor(0, 120, 215));
    p.setPen(Qt::NoPen);
    p.drawEllipse(pixel, 1.5, 1.5);
    p.restore();
}

void RotateTool::PaintFrameExtras(QPainter& p, const Frame& f, const QTransform& toPixel) const
{
    const QPointF c = toPixel.map(f.toPage.map(QPointF(f.w / 2.0, f.h / 2.0)));
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(QColor(0, 120, 215), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, 5.0, 5.0);
    p.drawLine(QLineF(c.x() - 8.0, c.y(), c.x() + 8.0, c.y()));
    p.drawLine(QLineF(c.x(), c.y() - 8.0, c.x(), c.y() + 8.0));
    p.restore();
}

QTransform RotateTool::HandleMap(const ToolEvent& e)
{
    // The centre comes from frame_, fixed at press, and neither point is snapped, so the angle is
    // not snapped either.
    centre_ = frame_.toPage.map(QPointF(frame_.w / 2.0, frame_.h / 2.0));
    angle_ = AngleBetween(centre_, pressPage_, e.page);
    return TurnMap(centre_, angle_);
}

void RotateTool::CommitHandle()
{
    // A zero angle commits nothing; angle_ is reset after a commit, so a later commit without a
    // drag does nothing.
    if (angle_ == 0.0)
        return;
    view_.Document().RotateAbout(moving_, angle_, centre_.x(), centre_.y());
    angle_ = 0.0;
    view_.RaiseSelectionTransformed();
}
