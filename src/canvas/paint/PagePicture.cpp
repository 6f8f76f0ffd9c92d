/*
 * Paints the page and its shapes onto a given painter, or into a new image at a scale derived from
 * a zoom. Render asks Scale for pixels per millimetre, capped so the picture's sides and area stay
 * within the class limits. It then asks PixelSize for the rounded image size and calls Paint,
 * which fills the page colour and hands the shapes to ShapePainter.
 */
#include "canvas/paint/PagePicture.h"

#include <algorithm>
#include <cmath>

#include "canvas/model/CanvasUnits.h"
#include "canvas/model/DrawingDocument.h"
#include "canvas/paint/ShapePainter.h"
#include "foundation/Numeric.h"

int32_t PagePicture::FillColor(const PageSettings& page)
{
    return page.showPage ? page.pageColor : page.backgroundColor;
}

double PagePicture::Scale(const PageSettings& page, double zoomPercent)
{
    double k = CanvasUnits::PixelsPerMm(zoomPercent);
    // A zero, negative, NaN or infinite scale falls back to the scale at 100 percent.
    if (!(k > 0.0) || !std::isfinite(k))
        k = CanvasUnits::PixelsPerMm(100.0);
    const double w = page.width * k;
    const double h = page.height * k;
    double shrink = 1.0;
    if (w > kMaxSide)
        shrink = std::min(shrink, kMaxSide / w);
    if (h > kMaxSide)
        shrink = std::min(shrink, kMaxSide / h);
    if (w * h > static_cast<double>(kMaxPixels))
        shrink = std::min(shrink, std::sqrt(static_cast<double>(kMaxPixels) / (w * h)));
    return k * shrink;
}

QSize PagePicture::PixelSize(const PageSettings& page, double pixelsPerMm)
{
    auto side = [](double v) {
        const std::optional<int32_t> r = TryRoundHalfEven(v);
        // A value that cannot be rounded to an int becomes 1, and every side is kept between 1 and
        // kMaxSide.
        return std::clamp(r.value_or(1), 1, kMaxSide);
    };
    return QSize(side(page.width * pixelsPerMm), side(page.height * pixelsPerMm));
}

void PagePicture::Paint(QPainter& p, const DrawingDocument& doc, QPointF topLeft, double pixelsPerMm)
{
    const PageSettings& page = doc.Page();
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    const QRectF area(topLeft, QSizeF(page.width * pixelsPerMm, page.height * pixelsPerMm));
    p.setClipRect(area, Qt::IntersectClip);
    p.fillRect(area, CanvasUnits::ToQColor(FillColor(page)));
    QTransform pageToPixel = QTransform::fromScale(pixelsPerMm, pixelsPerMm);
    // The scale applies before the translation, so topLeft is in painter pixels, not millimetres.
    pageToPixel *= QTransform::fromTranslate(topLeft.x(), topLeft.y());
    ShapePainter::PaintShapes(p, doc, pageToPixel, pixelsPerMm, area.toAlignedRect());
    p.restore();
}

QImage PagePicture::Render(const DrawingDocument& doc, double zoomPercent)
{
    const double k = Scale(doc.Page(), zoomPercent);
    const QSize size = PixelSize(doc.Page(), k);
    QImage img(size, QImage::Format_RGB32);
    // A failed allocation returns the null image unpainted.
    if (img.isNull())
        return img;
    img.fill(CanvasUnits::ToQColor(FillColor(doc.Page())));
    QPainter p(&img);
    Paint(p, doc, QPointF(0.0, 0.0), k);
    return img;
}
