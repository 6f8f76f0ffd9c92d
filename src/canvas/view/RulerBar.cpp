/*
 * Draws one ruler strip of a canvas view. paintEvent fills the dirty area and draws a border line
 * along the inner edge. It then reads the view's transform and lays ticks at page-millimetre
 * positions: numbered ticks at LabelStep spacing, shorter ticks between them, and last a red line
 * at the pointer mark. SetMark stores the mark and invalidates only narrow strips around the old
 * and new positions, so moving the pointer repaints little.
 */
#include "canvas/view/RulerBar.h"

#include <QPaintEvent>
#include <QPainter>
#include <cmath>

#include "canvas/view/CanvasView.h"

namespace {

constexpr double kLabelPixels = 60.0;
constexpr double kMinorPixels = 5.0;

}  // namespace

RulerBar::RulerBar(Qt::Orientation orientation, CanvasView* view)
    : QWidget(view), orientation_(orientation), view_(view)
{
    // The widget paints every pixel itself, so Qt skips erasing the background; the fill at the
    // start of paintEvent is what keeps stale pixels away.
    setAttribute(Qt::WA_OpaquePaintEvent);
    QFont f = font();
    f.setPixelSize(9);
    setFont(f);
}

double RulerBar::LabelStep(double pixelsPerMm, double minPixels)
{
    // A zero, negative, NaN or infinite scale gives 1 mm, so log10 below never sees a bad value.
    if (!(pixelsPerMm > 0.0) || !std::isfinite(pixelsPerMm))
        return 1.0;
    // Starts at the decade just below the required spacing. For 4 px/mm and 60 px: 60/4 = 15,
    // decade 10; 1×10 gives 40 px (too close), 2×10 gives 80 px, so 20 mm.
    double decade = std::pow(10.0, std::floor(std::log10(minPixels / pixelsPerMm)));
    for (int guard = 0; guard < 4; ++guard, decade *= 10.0)
        for (double m : {1.0, 2.0, 5.0})
            if (m * decade * pixelsPerMm >= minPixels)
                return m * decade;
    return 10.0 * decade;
}

void RulerBar::SetMark(double pixel, bool shown)
{
    // Nothing visible changed: the mark is still hidden, or is still shown at the same pixel.
    if (shown == markShown_ && (!shown || pixel == mark_))
        return;
    // The old strip must be computed before mark_ is overwritten, so the old line gets erased.
    const int old = static_cast<int>(std::floor(mark_));
    const bool wasShown = markShown_;
    mark_ = pixel;
    markShown_ = shown;
    const int now = static_cast<int>(std::floor(pixel));
    auto strip = [&](int at) {
        return orientation_ == Qt::Horizontal ? QRect(at - 2, 0, 5, height()) : QRect(0, at - 2, width(), 5);
    };
    if (wasShown)
        update(strip(old));
    if (shown)
        update(strip(now));
}

void RulerBar::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    const QColor back(236, 236, 236);
    const QColor ink(70, 70, 70);
    p.fillRect(e->rect(), back);
    const bool across = orientation_ == Qt::Horizontal;
    const int len = across ? width() : height();
    const int depth = across ? height() : width();
    p.setPen(QColor(160, 160, 160));
    if (across)
        p.drawLine(0, depth - 1, len, depth - 1);
    else
        p.drawLine(depth - 1, 0, depth - 1, len);

    const ViewTransform v = view_->View();
    const double k = v.PixelsPerMm();
    if (k > 0.0 && std::isfinite(k)) {
        const double origin = across ? v.TopLeftMm().x() : v.TopLeftMm().y();
        const double step = LabelStep(k, kLabelPixels);
        // Minor spacing is a tenth, fifth or half of the label step, whichever first comes at
        // least 5 px apart. At 4 px/mm and 20 mm labels, 2 mm gives 8 px.
        double minor = step / 10.0;
        if (minor * k < kMinorPixels)
            minor = step / 5.0;
        if (minor * k < kMinorPixels)
            minor = step / 2.0;
        const int first = static_cast<int>(std::floor(origin / minor));
        // Two extra ticks cover the partial spacing at each end. For 800 px at 8 px per tick: 100
        // + 2 = 102.
        const int count = static_cast<int>(std::ceil(len / (minor * k))) + 2;
        p.setPen(ink);
        for (int i = 0; i < count; ++i) {
            const double mm = (first + i) * minor;
            const double at = (mm - origin) * k;
            const double ratio = mm / step;
            // A tolerance absorbs floating-point error in mm / step. Ticks halfway between labels
            // get a medium length.
            const bool major = std::abs(ratio - std::round(ratio)) < 1e-6;
            const bool half = !major && std::abs(ratio * 2.0 - std::round(ratio * 2.0)) < 1e-6;
            const double tick = major ? depth * 0.6 : half ? depth * 0.35 : depth * 0.2;
            if (across)
                p.drawLine(QLineF(at, depth - tick, at, depth));
            else
                p.drawLine(QLineF(depth - tick, at, depth, at));
            if (major) {
                // A rounding residue near zero prints as 0.
                const QString label = QString::number(std::abs(mm) < minor * 1e-6 ? 0.0 : mm, 'g', 10);
                if (across) {
                    p.drawText(QPointF(at + 2.0, 9.0), label);
                } else {
                    p.save();
                    // Vertical labels are rotated to read upward, placed just before their tick.
                    p.translate(9.0, at - 2.0);
                    p.rotate(-90.0);
                    p.drawText(QPointF(0.0, 0.0), label);
                    p.restore();
                }
            }
        }
    }
    if (markShown_) {
        p.setPen(QColor(220, 0, 0));
        if (across)
            p.drawLine(QLineF(mark_, 0, mark_, depth));
        else
            p.drawLine(QLineF(0, mark_, depth, mark_));
    }
}
