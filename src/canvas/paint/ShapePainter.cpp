#include "canvas/paint/ShapePainter.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <limits>

#include "canvas/model/CanvasUnits.h"
#include "canvas/model/DrawingDocument.h"
#include "canvas/model/ShapeGeometry.h"

namespace {

// What painting one outline at one scale (pixels per millimetre) needs,
// before the view's offset: the area to fill and the line as an area to
// fill (or, for lines under a pixel wide, the path for a one-pixel pen),
// curves already flattened. Made once per scale: stroking curves with round
// joins is by far the dearest part of painting.
struct Painted {
    double scale = 0.0;
    QPainterPath fill;
    QPainterPath line;
    bool hairline = false;
    // The same moved by the view's offset, for the next paint at that offset.
    double dx = std::numeric_limits<double>::quiet_NaN();
    double dy = std::numeric_limits<double>::quiet_NaN();
    QPainterPath fillAt;
    QPainterPath lineAt;
    void MoveTo(double x, double y)
    {
        if (x == dx && y == dy)
            return;
        dx = x;
        dy = y;
        fillAt = fill.isEmpty() ? QPainterPath() : fill.translated(x, y);
        lineAt = line.isEmpty() ? QPainterPath() : line.translated(x, y);
    }
};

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
    return table[std::clamp(n, 0, static_cast<int32_t>(std::size(table)) - 1)];
}

bool HasCurves(const QPainterPath& p)
{
    for (int i = 0; i < p.elementCount(); ++i)
        if (p.elementAt(i).type == QPainterPath::CurveToElement)
            return true;
    return false;
}

// Curves to straight segments within 1/8 pixel (Qt flattens to half a unit).
QPainterPath Flattened(const QPainterPath& p)
{
    if (!HasCurves(p))
        return p;
    QList<QPolygonF> polys = p.toSubpathPolygons(QTransform::fromScale(4.0, 4.0));
    qsizetype total = 0;
    for (const QPolygonF& poly : polys)
        total += poly.size();
    QPainterPath out;
    out.setFillRule(p.fillRule());
    out.reserve(total);
    for (QPolygonF& poly : polys) {
        if (poly.isEmpty())
            continue;
        for (QPointF& q : poly)
            q *= 0.25;
        out.addPolygon(poly);
    }
    return out;
}

QPen LinePen(const LineStyle& l, double widthPx)
{
    QPen pen(CanvasUnits::ToQColor(l.color));
    pen.setWidthF(widthPx);
    pen.setStyle(DashOf(l.dashStyle));
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

Painted& PaintedAt(const ShapeGeometry::Item& it, const ShapeData& st, double k)
{
    if (it.painted) {
        auto* p = static_cast<Painted*>(it.painted.get());
        if (p->scale == k)
            return *p;
    }
    auto p = std::make_shared<Painted>();
    p->scale = k;
    const QPainterPath scaled = QTransform::fromScale(k, k).map(it.path);
    if (it.closed && st.filled)
        p->fill = Flattened(scaled);
    if (st.lineVisible) {
        const double widthPx = std::max(0.0, st.line.width * k);
        if (widthPx < 1.0) {
            p->hairline = true;
            p->line = Flattened(scaled);
        } else {
            if (!it.lineOutline) {
                QPainterPathStroker stroker(LinePen(st.line, st.line.width));
                stroker.setCurveThreshold(std::max(1e-4, st.line.width / 400.0));
                QPainterPath outline = stroker.createStroke(it.path);
                outline.setFillRule(Qt::WindingFill);
                it.lineOutline = std::move(outline);
            }
            p->line = Flattened(QTransform::fromScale(k, k).map(*it.lineOutline));
        }
    }
    it.painted = p;
    return *p;
}

double ArrowPixels(double penPx) { return std::max(3.0 * penPx, 8.0); }

void PaintArrow(QPainter& p, QPointF tip, QPointF from, int32_t kind, const QPen& pen)
{
    const double dx = tip.x() - from.x();
    const double dy = tip.y() - from.y();
    const double len = std::hypot(dx, dy);
    if (len <= 0.0 || kind <= 0)
        return;
    const double a = ArrowPixels(pen.widthF());
    const double ux = dx / len, uy = dy / len;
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
    const double half = std::abs(ux) * r.width() / 2.0 + std::abs(uy) * r.height() / 2.0;
    const QPointF c = r.center();
    QLinearGradient g(QPointF(c.x() - ux * half, c.y() - uy * half), QPointF(c.x() + ux * half, c.y() + uy * half));
    g.setColorAt(0.0, CanvasUnits::ToQColor(f.color));
    g.setColorAt(1.0, CanvasUnits::ToQColor(f.backColor));
    return QBrush(g);
}

void FillArea(QPainter& p, const QPainterPath& px, const FillStyle& f)
{
    switch (f.fillType) {
    case ShapeTypes::kFillGradient:
        p.fillPath(px, GradientBrush(f, px.boundingRect()));
        return;
    case ShapeTypes::kFillPattern:
        p.fillPath(px, CanvasUnits::ToQColor(f.backColor));
        p.fillPath(px, QBrush(CanvasUnits::ToQColor(f.color), PatternOf(f.pattern)));
        return;
    case ShapeTypes::kFillTexture:
        if (!f.picture.isNull()) {
            const QRectF r = px.boundingRect();
            QBrush b(f.picture.Image());
            b.setTransform(QTransform::fromTranslate(r.left(), r.top()));
            p.fillPath(px, b);
            return;
        }
        break;
    case ShapeTypes::kFillPicture:
        if (!f.picture.isNull()) {
            p.save();
            p.setClipPath(px, Qt::IntersectClip);
            p.drawImage(px.boundingRect(), f.picture.ImageFor(px.boundingRect().size()));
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
    if (localToPixel.m12() == 0.0 && localToPixel.m21() == 0.0) {
        const bool flipX = localToPixel.m11() < 0.0;
        const bool flipY = localToPixel.m22() < 0.0;
        const QRectF target = localToPixel.mapRect(local);
        const QImage shown = s.picture.ImageFor(target.size());
        if (flipX || flipY)
            p.drawImage(target, shown.mirrored(flipX, flipY));
        else
            p.drawImage(target, shown);
        return;
    }
    p.save();
    p.setTransform(localToPixel, true);
    p.drawImage(local, s.picture.ImageFor(localToPixel.mapRect(local).size()));
    p.restore();
}

}  // namespace

void ShapePainter::Prepare(const ShapeData& s, const QTransform& pageToPixel, double pixelsPerMm)
{
    const ShapeGeometry& g = ShapeGeometry::Of(s);
    for (const ShapeGeometry::Item& it : g.items) {
        const ShapeData& st = ShapeGeometry::Leaf(s, it);
        if (st.type == ShapeTypes::kPicture)
            continue;
        PaintedAt(it, st, pixelsPerMm).MoveTo(pageToPixel.dx(), pageToPixel.dy());
    }
}

QRect ShapePainter::PixelBounds(const ShapeData& s, const QTransform& pageToPixel, double pixelsPerMm)
{
    const ShapeGeometry& g = ShapeGeometry::Of(s);
    double margin = g.lineMargin * pixelsPerMm + 2.0;
    bool arrows = false;
    for (const auto& it : g.items) {
        const ShapeData& st = ShapeGeometry::Leaf(s, it);
        arrows = arrows || st.line.beginArrow || st.line.endArrow;
    }
    if (arrows)
        margin += ArrowPixels(g.lineMargin * 2.0 * pixelsPerMm);
    const QRectF r = pageToPixel.mapRect(g.bounds).adjusted(-margin, -margin, margin, margin);
    if (!(std::abs(r.left()) < 1e9 && std::abs(r.right()) < 1e9 && std::abs(r.top()) < 1e9 && std::abs(r.bottom()) < 1e9))
        return QRect(-1000000000, -1000000000, 2000000000, 2000000000);
    return r.toAlignedRect();
}

void ShapePainter::PaintShape(QPainter& p, const ShapeData& s, const QTransform& pageToPixel, double pixelsPerMm)
{
    const ShapeGeometry& g = ShapeGeometry::Of(s);
    const double outer = s.IsGroup() ? s.LensOpacity() : 1.0;
    // The view's offset; the scale is pixelsPerMm (pageToPixel is a scale
    // and a translation).
    const double dx = pageToPixel.dx();
    const double dy = pageToPixel.dy();
    for (const ShapeGeometry::Item& it : g.items) {
        const ShapeData& st = ShapeGeometry::Leaf(s, it);
        if (&st != &s && st.hidden)
            continue;
        const double opacity = outer * st.LensOpacity();
        if (opacity <= 0.0)
            continue;
        p.setOpacity(opacity);
        if (st.type == ShapeTypes::kPicture) {
            PaintPicture(p, st, it.localToPage * pageToPixel);
            continue;
        }
        Painted& pt = PaintedAt(it, st, pixelsPerMm);
        pt.MoveTo(dx, dy);
        if (!pt.fillAt.isEmpty())
            FillArea(p, pt.fillAt, st.fill);
        if (st.lineVisible && !pt.lineAt.isEmpty()) {
            const QPainterPath& line = pt.lineAt;
            if (pt.hairline) {
                QPen pen = LinePen(st.line, 0.0);
                p.strokePath(line, pen);
            } else {
                p.fillPath(line, CanvasUnits::ToQColor(st.line.color));
            }
        }
        if (st.lineVisible && !it.closed && (st.line.beginArrow || st.line.endArrow)) {
            const QPen solid(CanvasUnits::ToQColor(st.line.color), std::max(0.0, st.line.width * pixelsPerMm));
            const QList<QPolygonF> polys = pageToPixel.map(it.path).toSubpathPolygons();
            if (!polys.isEmpty() && polys.front().size() >= 2 && st.line.beginArrow)
                PaintArrow(p, polys.front()[0], polys.front()[1], st.line.beginArrow, solid);
            if (!polys.isEmpty() && polys.back().size() >= 2 && st.line.endArrow) {
                const QPolygonF& q = polys.back();
                PaintArrow(p, q[q.size() - 1], q[q.size() - 2], st.line.endArrow, solid);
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
