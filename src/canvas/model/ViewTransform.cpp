/*
 * Converts between page millimetres and view pixels for one zoom and top-left point. It also
 * computes the zoom and top-left that fit or centre a page rectangle in a view. ToPixel and ToPage
 * invert each other through the same scale, and PageToPixel gives that mapping as a matrix.
 */
#include "canvas/model/ViewTransform.h"

#include <algorithm>
#include <limits>

#include "canvas/model/CanvasUnits.h"

double ViewTransform::PixelsPerMm() const { return CanvasUnits::PixelsPerMm(zoom_); }

QTransform ViewTransform::PageToPixel() const
{
    const double k = PixelsPerMm();
    // Scales by k, then shifts so that topLeft_ maps to pixel (0, 0), the same mapping as ToPixel.
    return QTransform(k, 0.0, 0.0, k, -topLeft_.x() * k, -topLeft_.y() * k);
}

QPointF ViewTransform::ToPixel(QPointF mm) const
{
    const double k = PixelsPerMm();
    return QPointF((mm.x() - topLeft_.x()) * k, (mm.y() - topLeft_.y()) * k);
}

QPointF ViewTransform::ToPage(QPointF pixel) const
{
    const double k = PixelsPerMm();
    return QPointF(pixel.x() / k + topLeft_.x(), pixel.y() / k + topLeft_.y());
}

double ViewTransform::FitZoom(QSizeF mm, QSize viewPixels, double fraction)
{
    const double inf = std::numeric_limits<double>::infinity();
    // A side of zero or less gives infinity, so only the other side limits the zoom.
    const double zx = mm.width() > 0.0 ? viewPixels.width() * fraction / (mm.width() / CanvasUnits::kMmPerPixel) * 100.0 : inf;
    const double zy = mm.height() > 0.0 ? viewPixels.height() * fraction / (mm.height() / CanvasUnits::kMmPerPixel) * 100.0 : inf;
    const double z = std::min(zx, zy);
    // When neither side is positive, the result falls back to 100 percent.
    return z == inf ? 100.0 : z;
}

QPointF ViewTransform::CenteredTopLeft(QRectF mm, QSize viewPixels, double zoomPercent)
{
    const double k = CanvasUnits::PixelsPerMm(zoomPercent);
    const QPointF c = mm.center();
    return QPointF(c.x() - viewPixels.width() / 2.0 / k, c.y() - viewPixels.height() / 2.0 / k);
}
