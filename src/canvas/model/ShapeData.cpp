/*
 * Implements turning, angle normalisation, the frame transforms and the deep copy of a shape
 * value. Turn and LocalToPage use the same rotation formula, so a point turned by Turn lands where
 * the local frame puts it. TurnedBox turns the four box corners with Turn and bounds them.
 * ChildrenToPage scales a group's base box onto the local frame before LocalToPage.
 */
#include "canvas/model/ShapeData.h"

#include <cmath>

#include "canvas/model/CanvasUnits.h"

QPointF ShapeData::Turn(QPointF p, QPointF c, double degrees)
{
    if (IsUnturned(degrees))
        return p;
    const double a = degrees * CanvasUnits::kRadPerDeg;
    const double ca = std::cos(a);
    const double sa = std::sin(a);
    const double dx = p.x() - c.x();
    const double dy = p.y() - c.y();
    // With 90 degrees and the centre at the origin, (1, 0) goes to (0, -1), upward on screen where
    // y grows down.
    return QPointF(c.x() + dx * ca + dy * sa, c.y() - dx * sa + dy * ca);
}

double ShapeData::NormalizeAngle(double degrees)
{
    if (!std::isfinite(degrees))
        return 0.0;
    // Checked before fmod, which would fold 360 to 0; -720 still comes out 0, and 370 gives 10.
    if (degrees == 360.0)
        return 360.0;
    double r = std::fmod(degrees, 360.0);
    if (r < 0.0)
        r += 360.0;
    if (r >= 360.0 || r == 0.0)
        r = 0.0;  // also turns -0 into 0
    return r;
}

QTransform ShapeData::LocalToPage() const
{
    const double sx = x2 >= x1 ? 1.0 : -1.0;
    const double sy = y2 >= y1 ? 1.0 : -1.0;
    // A negative scale at (x1, y1) sends local (|W|, |H|) to (x2, y2) whichever corner is larger,
    // e.g. x1 = 30, x2 = 10: 30 - 20 = 10.
    const QTransform place(sx, 0.0, 0.0, sy, x1, y1);
    if (IsUnturned(rotation))
        return place;
    const double a = rotation * CanvasUnits::kRadPerDeg;
    const double ca = std::cos(a);
    const double sa = std::sin(a);
    const QPointF c = Center();
    // x' = cx + dx cos + dy sin ; y' = cy - dx sin + dy cos
    const QTransform turn(ca, -sa, sa, ca, 0.0, 0.0);
    // QTransform multiplies row vectors, so the product applies left to right: place, move the
    // centre to the origin, turn, move back.
    return place * QTransform::fromTranslate(-c.x(), -c.y()) * turn * QTransform::fromTranslate(c.x(), c.y());
}

QTransform ShapeData::ChildrenToPage() const
{
    const double w = std::abs(Width());
    const double h = std::abs(Height());
    const double kx = base.width() > 0.0 ? w / base.width() : 1.0;
    const double ky = base.height() > 0.0 ? h / base.height() : 1.0;
    const QTransform toLocal(kx, 0.0, 0.0, ky, -base.left() * kx, -base.top() * ky);
    return toLocal * LocalToPage();
}

QRectF ShapeData::TurnedBox() const
{
    const double l = std::min(x1, x2);
    const double r = std::max(x1, x2);
    const double t = std::min(y1, y2);
    const double b = std::max(y1, y2);
    if (IsUnturned(rotation))
        return QRectF(QPointF(l, t), QPointF(r, b));
    const QPointF c = Center();
    const QPointF p[4] = {Turn({l, t}, c, rotation), Turn({r, t}, c, rotation), Turn({r, b}, c, rotation),
                          Turn({l, b}, c, rotation)};
    double minX = p[0].x(), maxX = p[0].x(), minY = p[0].y(), maxY = p[0].y();
    for (const QPointF& q : p) {
        minX = std::min(minX, q.x());
        maxX = std::max(maxX, q.x());
        minY = std::min(minY, q.y());
        maxY = std::max(maxY, q.y());
    }
    return QRectF(QPointF(minX, minY), QPointF(maxX, maxY));
}

ShapePtr ShapeData::DeepCopy() const
{
    auto copy = std::make_shared<ShapeData>(*this);
    copy->cache.reset();  // the cache points into this shape's own members
    for (ShapePtr& c : copy->children)
        c = c->DeepCopy();
    return copy;
}
