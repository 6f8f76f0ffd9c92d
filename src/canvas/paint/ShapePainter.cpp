#include "canvas/paint/ShapePainter.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>

#include "canvas/model/CanvasUnits.h"
#include "canvas/model/DrawingDocument.h"
#include "canvas/model/ShapeGeometry.h"

namespace {

// The outline and the line of one item as straight segments, in page
// millimetres, flattened finely enough for every scale up to `top` (within
// 1/8 pixel there), so that a zoom step only maps what is kept here:
// stroking curves with round joins and flattening them are by far the
// dearest parts of painting.
struct Flat {
    double top = 0.0;
    // The item's path and the outline of its line, each made on first use.
    std::optional<QPainterPath> area;
    std::optional<QPainterPath> line;
};

// A picture of one item painted at one scale and offset within a pixel,
// with one look, over transparency: painting it at whole pixels gives the
// pixels that painting the item there gives (source-over is associative).
struct Sprite {
    double fx = 0.0, fy = 0.0;
    bool antialias = false;
    double opacity = 1.0;
    int32_t fillColor = 0;
    int32_t lineColor = 0;
    bool operator==(const Sprite& o) const
    {
        return fx == o.fx && fy == o.fy && antialias == o.antialias && opacity == o.opacity
            && fillColor == o.fillColor && lineColor == o.lineColor;
    }
};

// What painting one item at one scale (pixels per millimetre) needs: the
// area to fill and the line as an area to fill (or, for lines under a pixel
// wide, the path for a one-pixel pen), placed at the view's offset, and the
// picture of the item once it was painted twice with one look.
struct Painted {
    // What every paint reads first, together (a whole repaint visits
    // thousands of these, each far from the last).
    double scale = 0.0;
    // The view's offset of fillAt and lineAt.
    double dx = std::numeric_limits<double>::quiet_NaN();
    double dy = std::numeric_limits<double>::quiet_NaN();
    Sprite spriteKey;
    bool spriteTried = false;  // for spriteKey (too large an item keeps none)
    bool fill = false;
    bool line = false;
    bool hairline = false;
    QPoint spriteAt;  // top-left, from the whole pixels of the offset
    QImage sprite;
    // The look the item was last made ready for, and how often in a row.
    Sprite seen;
    int seenCount = 0;
    std::shared_ptr<Flat> flat;
    // The paths at the view's offset, for the next paint at that offset.
    QPainterPath fillAt;
    QPainterPath lineAt;

    const QPainterPath& LinePath() const { return hairline ? *flat->area : *flat->line; }
    void MoveTo(double x, double y)
    {
        if (x == dx && y == dy)
            return;
        dx = x;
        dy = y;
        const QTransform t(scale, 0.0, 0.0, scale, x, y);
        fillAt = fill ? t.map(*flat->area) : QPainterPath();
        lineAt = line ? t.map(LinePath()) : QPainterPath();
        // A path builds the form the paint engine reads on its first fill or
        // stroke, without a lock; the band threads fill an item that crosses
        // two bands at once, so the form is built here, on the one thread
        // that prepares the item (two threads building it lose one: a leak,
        // or a read of freed memory).
        if (!fillAt.isEmpty())
            qtVectorPathForPath(fillAt);
        if (!lineAt.isEmpty())
            qtVectorPathForPath(lineAt);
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

// Curves to straight segments within 1/8 pixel at the scale (Qt flattens
// to half a unit), in the path's own units.
QPainterPath Flattened(const QPainterPath& p, double scale)
{
    if (!HasCurves(p))
        return p;
    QList<QPolygonF> polys = p.toSubpathPolygons(QTransform::fromScale(4.0 * scale, 4.0 * scale));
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
            q /= 4.0 * scale;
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

// The smallest power of two at or above the scale (1 for a scale out of
// range, where nothing is seen anyway).
double TopOfGroup(double k)
{
    if (!(k > 1e-9 && k < 1e9))
        return 1.0;
    return std::exp2(std::ceil(std::log2(k)));
}

Painted& PaintedAt(const ShapeGeometry::Item& it, const ShapeData& st, double k)
{
    std::shared_ptr<Flat> flat;
    if (it.painted) {
        auto* p = static_cast<Painted*>(it.painted.get());
        if (p->scale == k)
            return *p;
        flat = p->flat;
    }
    // What was flattened for a scale up to four times this one serves (at
    // most twice the segments needed); else flatten anew, for scales up to
    // the next power of two.
    if (!flat || !(k <= flat->top && flat->top <= 4.0 * k)) {
        const double top = TopOfGroup(k);
        flat = std::make_shared<Flat>();
        flat->top = top;
    }
    auto p = std::make_shared<Painted>();
    p->scale = k;
    p->flat = flat;
    const bool hairline = st.lineVisible && std::max(0.0, st.line.width * k) < 1.0;
    if (!flat->area && ((it.closed && st.filled) || hairline))
        flat->area = Flattened(it.path, flat->top);
    p->fill = it.closed && st.filled && !flat->area->isEmpty();
    if (st.lineVisible) {
        if (hairline) {
            p->hairline = true;
        } else if (!flat->line) {
            if (!it.lineOutline) {
                QPainterPathStroker stroker(LinePen(st.line, st.line.width));
                stroker.setCurveThreshold(std::max(1e-4, st.line.width / 400.0));
                QPainterPath outline = stroker.createStroke(it.path);
                outline.setFillRule(Qt::WindingFill);
                it.lineOutline = std::move(outline);
            }
            flat->line = Flattened(*it.lineOutline, flat->top);
        }
        p->line = !p->LinePath().isEmpty();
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

// Items larger than this (pixels) are painted straight each time, not
// kept as a picture.
constexpr int kMaxSpritePixels = 96 * 96;

// Whether the item may be kept as a picture, and for which look. Pictures,
// filled areas other than a plain colour (their brushes follow the painter's
// origin) and lines with arrow heads are painted straight.
bool SpriteFor(const ShapeGeometry::Item& it, const ShapeData& st, double opacity, double dx, double dy,
               bool antialias, Sprite& out)
{
    if (opacity <= 0.0 || !(std::abs(dx) < 1e9 && std::abs(dy) < 1e9))
        return false;
    if (it.closed && st.filled && st.fill.fillType != ShapeTypes::kFillSolid)
        return false;
    if (st.lineVisible && !it.closed && (st.line.beginArrow || st.line.endArrow))
        return false;
    out.fx = dx - std::floor(dx);
    out.fy = dy - std::floor(dy);
    out.antialias = antialias;
    out.opacity = opacity;
    out.fillColor = st.fill.color;
    out.lineColor = st.line.color;
    return true;
}

void PaintItem(QPainter& p, const Painted& pt, const ShapeData& st, const QPainterPath& fill,
               const QPainterPath& line)
{
    if (!fill.isEmpty())
        FillArea(p, fill, st.fill);
    if (st.lineVisible && !line.isEmpty()) {
        if (pt.hairline)
            p.strokePath(line, LinePen(st.line, 0.0));
        else
            p.fillPath(line, CanvasUnits::ToQColor(st.line.color));
    }
}

void MakeSprite(Painted& pt, const ShapeData& st, const Sprite& key)
{
    pt.sprite = QImage();
    pt.spriteKey = key;
    pt.spriteTried = true;
    const QTransform t(pt.scale, 0.0, 0.0, pt.scale, key.fx, key.fy);
    const QPainterPath fill = pt.fill ? t.map(*pt.flat->area) : QPainterPath();
    const QPainterPath line = pt.line ? t.map(pt.LinePath()) : QPainterPath();
    QRectF r = fill.controlPointRect();
    if (!line.isEmpty())
        r = r.isNull() ? line.controlPointRect() : r.united(line.controlPointRect());
    if (r.isNull() || !(r.width() < 1e5 && r.height() < 1e5))
        return;
    // A pixel more on each side for the pen of hairlines and the edge
    // shading.
    const QRect area = r.toAlignedRect().adjusted(-2, -2, 2, 2);
    if (qint64(area.width()) * area.height() > kMaxSpritePixels)
        return;
    // Painted on a scratch image of the thread and copied out: an image
    // painted on keeps its paint engine, far larger than the picture.
    thread_local QImage scratch;
    if (scratch.width() < area.width() || scratch.height() < area.height())
        scratch = QImage(std::max(scratch.width(), area.width()), std::max(scratch.height(), area.height()),
                         QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < area.height(); ++y)
        std::memset(scratch.scanLine(y), 0, size_t(area.width()) * 4);
    {
        QPainter q(&scratch);
        q.setRenderHint(QPainter::Antialiasing, key.antialias);
        q.translate(-area.left(), -area.top());
        q.setOpacity(key.opacity);
        PaintItem(q, pt, st, fill, line);
    }
    pt.sprite = scratch.copy(QRect(QPoint(0, 0), area.size()));
    pt.spriteAt = area.topLeft();
}

// Whether the painter lays a picture on whole pixels, as it is.
bool PlacesWhole(const QPainter& p)
{
    const QTransform& t = p.transform();
    return t.type() <= QTransform::TxTranslate && t.dx() == std::floor(t.dx()) && t.dy() == std::floor(t.dy())
        && p.compositionMode() == QPainter::CompositionMode_SourceOver;
}

}  // namespace

void ShapePainter::Prepare(const ShapeData& s, const QTransform& pageToPixel, double pixelsPerMm, bool antialias)
{
    const ShapeGeometry& g = ShapeGeometry::Of(s);
    const double outer = s.IsGroup() ? s.LensOpacity() : 1.0;
    const double dx = pageToPixel.dx();
    const double dy = pageToPixel.dy();
    for (const ShapeGeometry::Item& it : g.items) {
        const ShapeData& st = ShapeGeometry::Leaf(s, it);
        if (st.type == ShapeTypes::kPicture)
            continue;
        Painted& pt = PaintedAt(it, st, pixelsPerMm);
        pt.MoveTo(dx, dy);
        if (&st != &s && st.hidden)
            continue;
        Sprite want;
        if (!SpriteFor(it, st, outer * st.LensOpacity(), dx, dy, antialias, want))
            continue;
        if (pt.spriteTried && pt.spriteKey == want)
            continue;
        // The picture is made on the second paint with the same look:
        // a paint at a zoom passed through would only pay for it.
        if (!(pt.seenCount > 0 && pt.seen == want)) {
            pt.seen = want;
            pt.seenCount = 1;
            continue;
        }
        MakeSprite(pt, st, want);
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
    int whole = -1;  // whether the painter places pictures on whole pixels, asked once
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
        if (!pt.sprite.isNull() && (whole < 0 ? (whole = PlacesWhole(p)) : whole)) {
            Sprite key;
            if (SpriteFor(it, st, opacity, dx, dy, p.testRenderHint(QPainter::Antialiasing), key)
                && key == pt.spriteKey) {
                p.setOpacity(1.0);
                p.drawImage(QPoint(static_cast<int>(std::floor(dx)) + pt.spriteAt.x(),
                                   static_cast<int>(std::floor(dy)) + pt.spriteAt.y()),
                            pt.sprite);
                continue;
            }
        }
        pt.MoveTo(dx, dy);
        PaintItem(p, pt, st, pt.fillAt, pt.lineAt);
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
