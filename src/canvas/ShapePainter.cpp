/*
 * Draws document shapes onto a QPainter in pixel space. PaintShapes walks the document's shapes in
 * order, skips hidden ones and those whose PixelBounds miss the clip, and hands the rest to
 * PaintShape. PaintShape maps each item of the shape's ShapeGeometry with pageToPixel, fills
 * closed items, strokes visible lines and adds arrow heads on open ones, with opacity taken from
 * transparency lenses.
 */
#include "canvas/ShapePainter.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainterPath>
#include <QPen>
#include <algorithm>
#include <cmath>

#include "canvas/CanvasUnits.h"
#include "canvas/DrawingDocument.h"
#include "canvas/ShapeGeometry.h"

namespace {

Qt::PenStyle DashOf(int32_t d)
{
    switch (d) {
    case 1: return Qt::DashLine;
    case 2: return Qt::DotLine;
    case 3: return Qt::DashDotLine;
    case 4: return Qt::DashDotDotLine;
    default: return Qt::SolidLine;
    }
}

Qt::BrushStyle PatternOf(int32_t n)
{
    static const Qt::BrushStyle table[] = {
        Qt::HorPattern, Qt::VerPattern, Qt::CrossPattern, Qt::BDiagPattern, Qt::FDiagPattern,
        Qt::DiagCrossPattern, Qt::Dense1Pattern, Qt::Dense2Pattern, Qt::Dense3Pattern, Qt::Dense4Pattern,
        Qt::Dense5Pattern, Qt::Dense6Pattern, Qt::Dense7Pattern, Qt::SolidPattern};
    // Out-of-range indices are clamped: -3 gives the first entry and 99 the last, SolidPattern.
    return table[std::clamp(n, 0, static_cast<int32_t>(std::size(table)) - 1)];
}

// Head length is three pen widths but at least 8 pixels: a 2 px pen gives 8, a 4 px pen gives 12.
double ArrowPixels(double penPx) { return std::max(3.0 * penPx, 8.0); }

void PaintArrow(QPainter& p, QPointF tip, QPointF from, int32_t kind, const QPen& pen)
{
    const double dx = tip.x() - from.x();
    const double dy = tip.y() - from.y();
    const double len = std::hypot(dx, dy);
    // A zero-length last segment has no direction and would divide by zero below; kind 0 means no
    // head.
    if (len <= 0.0 || kind <= 0)
        return;
    const double a = ArrowPixels(pen.widthF());
    const double ux = dx / len, uy = dy / len;
    // base lies a pixels back from the tip along the line; left and right sit a/2 to either side
    // of it, so the head is as wide as it is long.
    const QPointF base(tip.x() - ux * a, tip.y() - uy * a);
    const QPointF left(base.x() - uy * a * 0.5, base.y() + ux * a * 0.5);
    const QPointF right(base.x() + uy * a * 0.5, base.y() - ux * a * 0.5);
    QPainterPath head;
    head.moveTo(left);
    head.lineTo(tip);
    head.lineTo(right);
    if (kind >= 2) {
        head.closeSubpath();
        p.fillPath(head, pen.color());
    } else {
        p.strokePath(head, pen);
    }
}

QBrush GradientBrush(const FillStyle& f, const QRectF& r)
{
    const double a = f.fillAngle * CanvasUnits::kRadPerDeg;
    const double ux = std::cos(a), uy = -std::sin(a);
    // The y component is negated because pixel y grows downward; half is the box's half-extent
    // along the direction, so at 0 degrees a 100-pixel-wide box runs from 50 left of the centre to
    // 50 right of it.
    const double half = std::abs(ux) * r.width() / 2.0 + std::abs(uy) * r.height() / 2.0;
    const QPointF c = r.center();
    QLinearGradient g(QPointF(c.x() - ux * half, c.y() - uy * half), QPointF(c.x() + ux * half, c.y() + uy * half));
    g.setColorAt(0.0, CanvasUnits::ToQColor(f.color));
    g.setColorAt(1.0, CanvasUnits::ToQColor(f.backColor));
    return QBrush(g);
}

void FillArea(QPainter& p, const QPainterPath& px, const FillStyle& f)
{
    const QRectF r = px.boundingRect();
    switch (f.fillType) {
    case ShapeTypes::kFillGradient:
        p.fillPath(px, GradientBrush(f, r));
        return;
    case ShapeTypes::kFillPattern:
        // The back colour is laid down first so the gaps between pattern strokes show it rather
        // than what lies below.
        p.fillPath(px, CanvasUnits::ToQColor(f.backColor));
        p.fillPath(px, QBrush(CanvasUnits::ToQColor(f.color), PatternOf(f.pattern)));
        return;
    case ShapeTypes::kFillTexture:
        if (!f.picture.isNull()) {
            QBrush b(f.picture);
            b.setTransform(QTransform::fromTranslate(r.left(), r.top()));
            p.fillPath(px, b);
            return;
        }
        break;
    case ShapeTypes::kFillPicture:
        if (!f.picture.isNull()) {
            p.save();
            // Stretches the picture over the bounding box and clips it to the shape; save and
            // restore undo the clip.
            p.setClipPath(px, Qt::IntersectClip);
            p.drawImage(r, f.picture);
            p.restore();
            return;
        }
        break;
    default:
        break;
    }
    p.fillPath(px, CanvasUnits::ToQColor(f.color));
}

void PaintPicture(QPainter& p, const ShapeData& s, const QTransform& localToPixel)
{
    if (s.picture.isNull())
        return;
    const QRectF local(0.0, 0.0, std::abs(s.Width()), std::abs(s.Height()));
    // Without rotation or shear, mapRect gives an upright target rectangle, so a negative scale is
    // carried over by mirroring the image instead.
    if (localToPixel.m12() == 0.0 && localToPixel.m21() == 0.0) {
        const bool flipX = localToPixel.m11() < 0.0;
        const bool flipY = localToPixel.m22() < 0.0;
        const QRectF target = localToPixel.mapRect(local);
        if (flipX || flipY)
            p.drawImage(target, s.picture.mirrored(flipX, flipY));
        else
            p.drawImage(target, s.picture);
        return;
    }
    p.save();
    p.setTransform(localToPixel, true);
    p.drawImage(local, s.picture);
    p.restore();
}

}  // namespace

QRect ShapePainter::PixelBounds(const ShapeData& s, const QTransform& pageToPixel, double pixelsPerMm)
{
    const ShapeGeometry& g = ShapeGeometry::Of(s);
    // Line margin in pixels plus 2 pixels of slack; arrows add the head length of a pen twice
    // lineMargin wide.
    double margin = g.lineMargin * pixelsPerMm + 2.0;
    bool arrows = false;
    for (const auto& it : g.items)
        arrows = arrows || it.style->line.beginArrow || it.style->line.endArrow;
    if (arrows)
        margin += ArrowPixels(g.lineMargin * 2.0 * pixelsPerMm);
    const QRectF r = pageToPixel.mapRect(g.bounds).adjusted(-margin, -margin, margin, margin);
    // Any edge at or beyond 1e9 pixels, or NaN, gives a fixed huge rectangle so toAlignedRect
    // stays within int range.
    if (!(std::abs(r.left()) < 1e9 && std::abs(r.right()) < 1e9 && std::abs(r.top()) < 1e9 && std::abs(r.bottom()) < 1e9))
        return QRect(-1000000000, -1000000000, 2000000000, 2000000000);
    return r.toAlignedRect();
}

void ShapePainter::PaintShape(QPainter& p, const ShapeData& s, const QTransform& pageToPixel, double pixelsPerMm)
{
    const ShapeGeometry& g = ShapeGeometry::Of(s);
    // A transparency lens on a group dims every item: amount 30 gives 0.7, and an item whose own
    // lens has amount 50 then gets 0.35.
    const double outer = (s.IsGroup() && s.lensOn && s.lens.lensType == ShapeTypes::kLensTransparency)
        ? 1.0 - std::clamp(s.lens.lensAmount, 0, 100) / 100.0
        : 1.0;
    for (const ShapeGeometry::Item& it : g.items) {
        const ShapeData& st = *it.style;
        // An item styled by another ShapeData is skipped when that one is hidden; the shape's own
        // flag is checked by PaintShapes.
        if (&st != &s && st.hidden)
            continue;
        double opacity = outer;
        if (st.lensOn && st.lens.lensType == ShapeTypes::kLensTransparency)
            opacity *= 1.0 - std::clamp(st.lens.lensAmount, 0, 100) / 100.0;
        if (opacity <= 0.0)
            continue;
        p.setOpacity(opacity);
        if (st.type == ShapeTypes::kPicture) {
            PaintPicture(p, st, it.localToPage * pageToPixel);
            continue;
        }
        const QPainterPath px = pageToPixel.map(it.path);
        if (it.closed && st.filled)
            FillArea(p, px, st.fill);
        if (st.lineVisible) {
            QPen pen(CanvasUnits::ToQColor(st.line.color));
            // A negative width is clamped to 0, which Qt draws as a one-pixel cosmetic line.
            pen.setWidthF(std::max(0.0, st.line.width * pixelsPerMm));
            pen.setStyle(DashOf(st.line.dashStyle));
            pen.setCapStyle(Qt::RoundCap);
            pen.setJoinStyle(Qt::RoundJoin);
            p.strokePath(px, pen);
            if (!it.closed && (st.line.beginArrow || st.line.endArrow)) {
                QPen solid = pen;
                solid.setStyle(Qt::SolidLine);
                const QList<QPolygonF> polys = px.toSubpathPolygons();
                // The begin arrow uses the first two points of the first subpath, the end arrow
                // the last two of the last subpath.
                if (!polys.isEmpty() && polys.front().size() >= 2 && st.line.beginArrow)
                    PaintArrow(p, polys.front()[0], polys.front()[1], st.line.beginArrow, solid);
                if (!polys.isEmpty() && polys.back().size() >= 2 && st.line.endArrow) {
                    const QPolygonF& q = polys.back();
                    PaintArrow(p, q[q.size() - 1], q[q.size() - 2], st.line.endArrow, solid);
                }
            }
        }
    }
    p.setOpacity(1.0);
}

void ShapePainter::PaintShapes(QPainter& p, const DrawingDocument& doc, const QTransform& pageToPixel,
                               double pixelsPerMm, const QRect& clip)
{
    for (const ShapePtr& s : doc.Shapes()) {
        if (s->hidden)
            continue;
        if (!PixelBounds(*s, pageToPixel, pixelsPerMm).intersects(clip))
            continue;
        PaintShape(p, *s, pageToPixel, pixelsPerMm);
    }
}
