/*
 * Renders a drawing's page and visible shapes into an enhanced metafile through EmfWriter, using
 * logical units converted from millimetres. Export sets up the frame, the page clip and the page
 * fill, then passes each visible top-level shape to Exporter. Exporter walks the shape's geometry
 * items and emits either a picture or an outline with its fill, pen and arrow heads. Non-solid
 * fills are drawn clipped to the outline inside a saved device context. Each GDI object is
 * deselected before it is deleted, and the cached fill mode is cleared whenever a context is
 * restored.
 */
#include "canvas/formats/EmfExporter.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <vector>

#include "canvas/model/CanvasUnits.h"
#include "canvas/model/DrawingDocument.h"
#include "canvas/formats/EmfWriter.h"
#include "canvas/paint/PagePicture.h"
#include "canvas/model/ShapeGeometry.h"
#include "foundation/Numeric.h"

namespace {

// Coordinates stay within what every reader takes (27 bits).
constexpr int32_t kLimit = (1 << 27) - 1;
// Screen pixels per millimetre of page at zoom 100 %: the scale of the
// metafile, at which pattern cells, texture pixels and arrow heads keep the
// size they have on screen.
const double kPx100 = CanvasUnits::PixelsPerMm(100.0);
// The largest side of a bitmap made for a pattern or texture fill.
constexpr int kMaxFillBitmap = 4096;

// The product is clamped to ±1e9 before rounding half to even, and a failed rounding counts as 0.
// The result is then clamped to ±134217727 (2^27 - 1).
int32_t Units(double mm)
{
    const std::optional<int32_t> v = TryRoundHalfEven(std::clamp(mm * EmfExporter::kUnitsPerMm, -1e9, 1e9));
    return std::clamp(v.value_or(0), -kLimit, kLimit);
}

QPoint L(QPointF mm) { return QPoint(Units(mm.x()), Units(mm.y())); }

// Both corners are rounded first and the size is taken from their difference, so rectangles that
// share an edge in millimetres also share it in units.
QRect LRect(const QRectF& mm)
{
    const QPoint a = L(mm.topLeft());
    const QPoint b = L(mm.bottomRight());
    return QRect(a, QSize(b.x() - a.x(), b.y() - a.y()));
}

// Keeps the low three bytes, the 0x00BBGGRR colour reference layout, and drops the high byte.
uint32_t ColorRef(int32_t c) { return static_cast<uint32_t>(c) & 0x00FFFFFFu; }

bool HasCurves(const QPainterPath& p)
{
    for (int i = 0; i < p.elementCount(); ++i)
        if (p.elementAt(i).type == QPainterPath::CurveToElement)
            return true;
    return false;
}

Qt::BrushStyle PatternOf(int32_t n)
{
    static const Qt::BrushStyle table[] = {
        Qt::HorPattern, Qt::VerPattern, Qt::CrossPattern, Qt::BDiagPattern, Qt::FDiagPattern,
        Qt::DiagCrossPattern, Qt::Dense1Pattern, Qt::Dense2Pattern, Qt::Dense3Pattern, Qt::Dense4Pattern,
        Qt::Dense5Pattern, Qt::Dense6Pattern, Qt::Dense7Pattern, Qt::SolidPattern};
    return table[std::clamp(n, 0, static_cast<int32_t>(std::size(table)) - 1)];
}

class Exporter {
public:
    explicit Exporter(EmfWriter& w) : w_(w) {}

    // A group's own lens opacity multiplies each member's opacity, and hidden members are skipped.
    // The hidden flag of the shape passed in is not tested here; Export checks it for top-level
    // shapes. Pictures use the opacity as alpha, while outlines use it only to be dropped at zero.
    void Shape(const ShapeData& s)
    {
        const ShapeGeometry& g = ShapeGeometry::Of(s);
        const double outer = s.IsGroup() ? s.LensOpacity() : 1.0;
        for (const ShapeGeometry::Item& it : g.items) {
            const ShapeData& st = ShapeGeometry::Leaf(s, it);
            if (&st != &s && st.hidden)
                continue;
            const double opacity = outer * st.LensOpacity();
            if (opacity <= 0.0)
                continue;
            if (st.type == ShapeTypes::kPicture)
                PictureItem(st, it, opacity);
            else
                OutlineItem(st, it);
        }
    }

    void FillRect(const QRect& r, int32_t color)
    {
        const uint32_t brush = w_.CreateSolidBrush(ColorRef(color));
        w_.SelectObject(brush);
        w_.SelectObject(EmfWriter::kNullPen);
        const QPoint pts[] = {r.topLeft(), QPoint(r.left() + r.width(), r.top()),
                              QPoint(r.left() + r.width(), r.top() + r.height()), QPoint(r.left(), r.top() + r.height())};
        w_.Polygon(pts);
        w_.SelectObject(EmfWriter::kNullBrush);
        w_.DeleteObject(brush);
    }

private:
    enum class Draw { Fill, Stroke, Both };

    // fillMode_ caches the last mode written. The value 0 matches neither mode, so the next call
    // writes a record.
    void FillMode(const QPainterPath& path)
    {
        const uint32_t mode = path.fillRule() == Qt::WindingFill ? EmfWriter::kWinding : EmfWriter::kAlternate;
        if (mode != fillMode_) {
            w_.SetPolyFillMode(mode);
            fillMode_ = mode;
        }
    }

    // The path's figures as path records (curves kept as Bézier segments).
    void PathRecords(const QPainterPath& path, bool closed)
    {
        // Consecutive lines are batched into one PolylineTo (a single line becomes LineTo), and
        // curve points into one PolyBezierTo. For example, Move, Line, Line, Curve, Data, Data
        // becomes MoveTo, a PolylineTo of 2 points and a PolyBezierTo of 3. In closed mode each
        // figure is closed before the next MoveTo and after the last.
        std::vector<QPoint> run;
        bool runIsCurve = false;
        auto flush = [&] {
            if (run.empty())
                return;
            if (runIsCurve)
                w_.PolyBezierTo(run);
            else if (run.size() == 1)
                w_.LineTo(run.front());
            else
                w_.PolylineTo(run);
            run.clear();
        };
        bool open = false;
        for (int i = 0; i < path.elementCount(); ++i) {
            const QPainterPath::Element e = path.elementAt(i);
            switch (e.type) {
            case QPainterPath::MoveToElement:
                flush();
                if (open && closed)
                    w_.CloseFigure();
                w_.MoveTo(L(e));
                open = true;
                break;
            case QPainterPath::LineToElement:
                if (runIsCurve)
                    flush();
                runIsCurve = false;
                run.push_back(L(e));
                break;
            case QPainterPath::CurveToElement:
                if (!runIsCurve)
                    flush();
                runIsCurve = true;
                run.push_back(L(e));
                break;
            case QPainterPath::CurveToDataElement:
                run.push_back(L(e));
                break;
            }
        }
        flush();
        if (open && closed)
            w_.CloseFigure();
    }

    // Draws the outline with the selected pen and brush.
    void Figure(const QPainterPath& path, bool closed, Draw how)
    {
        // Curve-free paths skip the path bracket. Open paths become one Polyline per subpath;
        // closed paths become a Polygon, or a single PolyPolygon for several subpaths so holes
        // follow the fill mode. Subpaths with fewer than two points are dropped. The how argument
        // applies only to the curve branch.
        if (!HasCurves(path)) {
            const QList<QPolygonF> polys = path.toSubpathPolygons();
            std::vector<QPolygon> pl;
            for (const QPolygonF& poly : polys) {
                QPolygon q;
                for (const QPointF& p : poly)
                    q.append(L(p));
                if (q.size() >= 2)
                    pl.push_back(q);
            }
            if (pl.empty())
                return;
            if (!closed) {
                for (const QPolygon& q : pl)
                    w_.Polyline(q);
            } else if (pl.size() == 1) {
                w_.Polygon(pl.front());
            } else {
                w_.PolyPolygon(pl);
            }
            return;
        }
        w_.BeginPath();
        PathRecords(path, closed);
        w_.EndPath();
        switch (how) {
        case Draw::Fill: w_.FillPath(); break;
        case Draw::Stroke: w_.StrokePath(); break;
        case Draw::Both: w_.StrokeAndFillPath(); break;
        }
    }

    void ClipTo(const QPainterPath& path)
    {
        w_.BeginPath();
        PathRecords(path, true);
        w_.EndPath();
        w_.SelectClipPath();
    }

    // Bands of solid colour across the shape's bounds, from Color to
    // BackColor along the angle, as the canvas paints its gradients.
    void Gradient(const FillStyle& f, const QRectF& r)
    {
        // The direction is (cos a, -sin a), half is the box's half-extent along it, and reach is
        // half the diagonal plus 1 mm across it. For example, a 100 by 50 mm box at 0 degrees
        // gives direction (1, 0), half 50 and reach about 56.9.
        const double a = f.fillAngle * CanvasUnits::kRadPerDeg;
        const double ux = std::cos(a), uy = -std::sin(a);
        const double half = std::abs(ux) * r.width() / 2.0 + std::abs(uy) * r.height() / 2.0;
        const double reach = std::hypot(r.width(), r.height()) / 2.0 + 1.0;
        const QPointF c = r.center();
        const QColor c0 = CanvasUnits::ToQColor(f.color);
        const QColor c1 = CanvasUnits::ToQColor(f.backColor);
        const int diff = std::max({std::abs(c0.red() - c1.red()), std::abs(c0.green() - c1.green()),
                                   std::abs(c0.blue() - c1.blue())});
        // There is one band per step of the largest channel difference, held between 1 and 256.
        // Black to white gives 255 bands, and equal colours give a single band.
        const int bands = std::clamp(diff, 1, 256);
        w_.SelectObject(EmfWriter::kNullPen);
        const QPointF v(-uy, ux);
        // The first and last bands reach beyond the bounds, so that every
        // point of the shape is covered.
        for (int i = 0; i < bands; ++i) {
            // Each band reaches half a band past its end so that neighbouring bands overlap and
            // leave no gaps. The end bands extend beyond the span, and tm runs from 0 to 1, so the
            // first band is exactly Color and the last is exactly BackColor.
            const double t0 = i == 0 ? -1.0 : static_cast<double>(i) / bands;
            const double t1 = i == bands - 1 ? 2.0 : static_cast<double>(i + 1) / bands + 0.5 / bands;
            const double tm = bands == 1 ? 0.5 : static_cast<double>(i) / (bands - 1);
            const int32_t col = static_cast<int32_t>(
                (RoundHalfEven(c0.red() + (c1.red() - c0.red()) * tm))
                | (RoundHalfEven(c0.green() + (c1.green() - c0.green()) * tm) << 8)
                | (RoundHalfEven(c0.blue() + (c1.blue() - c0.blue()) * tm) << 16));
            const QPointF p0 = c + QPointF(ux, uy) * (-half + 2.0 * half * t0);
            const QPointF p1 = c + QPointF(ux, uy) * (-half + 2.0 * half * t1);
            const QPoint pts[] = {L(p0 - v * reach), L(p1 - v * reach), L(p1 + v * reach), L(p0 + v * reach)};
            const uint32_t brush = w_.CreateSolidBrush(ColorRef(col));
            w_.SelectObject(brush);
            w_.Polygon(pts);
            w_.SelectObject(EmfWriter::kNullBrush);
            w_.DeleteObject(brush);
        }
    }

    // A bitmap of the shape's bounds filled with a brush whose cells are
    // screen pixels at zoom 100 % (patterns and textures look as on screen).
    void BrushBitmap(const QBrush& brush, const QRectF& r)
    {
        const double px = kPx100;
        // The bitmap side is the bounds at zoom-100 pixel density, rounded up and held between 1
        // and 4096. It is drawn back at w / px millimetres wide from the bounds' top-left.
        const int w = std::clamp(static_cast<int>(std::ceil(r.width() * px)), 1, kMaxFillBitmap);
        const int h = std::clamp(static_cast<int>(std::ceil(r.height() * px)), 1, kMaxFillBitmap);
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(Qt::white);
        {
            QPainter p(&img);
            p.fillRect(img.rect(), brush);
        }
        w_.DrawImage(LRect(QRectF(r.topLeft(), QSizeF(w / px, h / px))), img);
    }

    void ClippedFill(const ShapeData& st, const QPainterPath& path)
    {
        const FillStyle& f = st.fill;
        const QRectF r = path.boundingRect();
        w_.SaveDC();
        ClipTo(path);
        switch (f.fillType) {
        case ShapeTypes::kFillGradient:
            Gradient(f, r);
            break;
        case ShapeTypes::kFillPattern: {
            // A pattern is first rendered into an 8 by 8 tile, with BackColor as the background
            // and the pattern in Color, then tiled like a texture.
            QImage tile(8, 8, QImage::Format_RGB32);
            tile.fill(CanvasUnits::ToQColor(f.backColor));
            {
                QPainter p(&tile);
                p.fillRect(tile.rect(), QBrush(CanvasUnits::ToQColor(f.color), PatternOf(f.pattern)));
            }
            BrushBitmap(QBrush(tile), r);
            break;
        }
        case ShapeTypes::kFillTexture:
            BrushBitmap(QBrush(f.picture.Image()), r);
            break;
        case ShapeTypes::kFillPicture:
            w_.DrawImage(LRect(r), f.picture.Image());
            break;
        default:
            break;
        }
        w_.RestoreDC();
        fillMode_ = 0;  // restored with the context: set again before the next fill
    }

    void OutlineItem(const ShapeData& st, const ShapeGeometry::Item& it)
    {
        const FillStyle& f = st.fill;
        const bool fill = it.closed && st.filled;
        // A texture or picture fill without a picture, or a fill type outside the known range,
        // falls back to a solid fill in Color, which uses the figure's own brush. Any other fill
        // is drawn first by ClippedFill; the fill mode is then written again, and the figure only
        // strokes.
        const bool picturePending = (f.fillType == ShapeTypes::kFillTexture || f.fillType == ShapeTypes::kFillPicture)
            && f.picture.isNull();
        const bool solid = f.fillType == ShapeTypes::kFillSolid || picturePending
            || f.fillType > ShapeTypes::kMaxFillType || f.fillType < 0;
        const bool line = st.lineVisible;
        if (!fill && !line)
            return;
        FillMode(it.path);
        bool brushFill = false;
        if (fill && solid)
            brushFill = true;
        else if (fill)
            ClippedFill(st, it.path);
        if (fill && !solid)
            FillMode(it.path);

        uint32_t pen = EmfWriter::kNullPen;
        if (line) {
            const int32_t width = Units(std::max(0.0, st.line.width));
            const uint32_t dash = static_cast<uint32_t>(std::clamp(st.line.dashStyle, 0, ShapeTypes::kMaxDashStyle));
            pen = w_.CreatePen(dash, width, ColorRef(st.line.color));
        }
        uint32_t brush = EmfWriter::kNullBrush;
        if (brushFill)
            brush = w_.CreateSolidBrush(ColorRef(f.color));
        if (line || brushFill) {
            w_.SelectObject(pen);
            w_.SelectObject(brush);
            const Draw how = line && brushFill ? Draw::Both : line ? Draw::Stroke : Draw::Fill;
            Figure(it.path, it.closed && (brushFill || line), how);
            w_.SelectObject(EmfWriter::kNullPen);
            w_.SelectObject(EmfWriter::kNullBrush);
            if (brush != EmfWriter::kNullBrush)
                w_.DeleteObject(brush);
        }
        if (pen != EmfWriter::kNullPen) {
            w_.DeleteObject(pen);
            // Arrow heads are drawn only on open items with a visible line, and only after this
            // pen is deleted, because Arrow creates its own objects.
            if (!it.closed && (st.line.beginArrow || st.line.endArrow))
                Arrows(st, it);
        }
    }

    void Arrow(QPointF tip, QPointF from, int32_t kind, const LineStyle& l)
    {
        const double dx = tip.x() - from.x();
        const double dy = tip.y() - from.y();
        const double len = std::hypot(dx, dy);
        if (len <= 0.0 || kind <= 0)
            return;
        const double penPx = std::max(0.0, l.width * kPx100);
        // The head is the larger of three pen widths and 8 screen pixels, converted to
        // millimetres. For example, a 2-pixel pen gives max(6, 8) = 8. Each barb sits half that
        // length to the side of the shaft. Kind 1 draws an open V; kind 2 and above draws a filled
        // triangle.
        const double a = std::max(3.0 * penPx, 8.0) / kPx100;  // millimetres
        const double ux = dx / len, uy = dy / len;
        const QPointF base(tip.x() - ux * a, tip.y() - uy * a);
        const QPointF left(base.x() - uy * a * 0.5, base.y() + ux * a * 0.5);
        const QPointF right(base.x() + uy * a * 0.5, base.y() - ux * a * 0.5);
        const QPoint pts[] = {L(left), L(tip), L(right)};
        if (kind >= 2) {
            const uint32_t brush = w_.CreateSolidBrush(ColorRef(l.color));
            w_.SelectObject(EmfWriter::kNullPen);
            w_.SelectObject(brush);
            w_.Polygon(pts);
            w_.SelectObject(EmfWriter::kNullBrush);
            w_.DeleteObject(brush);
        } else {
            const uint32_t pen = w_.CreatePen(0, Units(std::max(0.0, l.width)), ColorRef(l.color));
            w_.SelectObject(pen);
            w_.Polyline(pts);
            w_.SelectObject(EmfWriter::kNullPen);
            w_.DeleteObject(pen);
        }
    }

    void Arrows(const ShapeData& st, const ShapeGeometry::Item& it)
    {
        // Curves come flattened from toSubpathPolygons. The begin head sits on the first subpath
        // and the end head on the last.
        const QList<QPolygonF> polys = it.path.toSubpathPolygons();
        if (polys.isEmpty())
            return;
        if (polys.front().size() >= 2 && st.line.beginArrow)
            Arrow(polys.front()[0], polys.front()[1], st.line.beginArrow, st.line);
        const QPolygonF& q = polys.back();
        if (q.size() >= 2 && st.line.endArrow)
            Arrow(q[q.size() - 1], q[q.size() - 2], st.line.endArrow, st.line);
    }

    void PictureItem(const ShapeData& st, const ShapeGeometry::Item& it, double opacity)
    {
        if (st.picture.isNull())
            return;
        // For example, an opacity of 0.5 gives 127.5, which rounds half to even to 128.
        const int alpha = std::clamp(RoundHalfEven(opacity * 255.0), 0, 255);
        const QRectF local(0.0, 0.0, std::abs(st.Width()), std::abs(st.Height()));
        const QTransform& m = it.localToPage;
        if (m.m12() == 0.0 && m.m21() == 0.0 && m.m11() > 0.0 && m.m22() > 0.0) {
            w_.DrawImage(LRect(m.mapRect(local)), st.picture.Image(), alpha);
            return;
        }
        // Turned or mirrored: through the world transform, the picture laid
        // out in hundredths of a millimetre of its own frame.
        constexpr double kLocalUnitsPerMm = 100.0;
        // Qt composes left to right: hundredths of a millimetre of the picture frame, then
        // millimetres, then the page through localToPage, then logical units. Each integer side
        // then differs from the true size by at most 0.01 mm.
        const QTransform toLogical = QTransform::fromScale(1.0 / kLocalUnitsPerMm, 1.0 / kLocalUnitsPerMm) * m
            * QTransform::fromScale(EmfExporter::kUnitsPerMm, EmfExporter::kUnitsPerMm);
        const auto side = [](double mm) {
            return std::clamp(TryRoundHalfEven(std::min(mm * kLocalUnitsPerMm, 1e9)).value_or(1), 1, kLimit);
        };
        w_.SaveDC();
        // The world transform lasts only until RestoreDC, which also discards the fill mode, so
        // fillMode_ is cleared afterwards.
        w_.ModifyWorldTransform(toLogical);
        w_.DrawImage(QRect(0, 0, side(local.width()), side(local.height())), st.picture.Image(), alpha);
        w_.RestoreDC();
        fillMode_ = 0;
    }

    // Not owned by the exporter.
    EmfWriter& w_;
    uint32_t fillMode_ = 0;
};

}  // namespace

QByteArray EmfExporter::Export(const DrawingDocument& doc)
{
    const PageSettings& page = doc.Page();
    // The logical extent is the page in units, at least 1 on each axis.
    const int32_t wl = std::max(1, Units(page.width));
    const int32_t hl = std::max(1, Units(page.height));
    // At 1:100 the frame in hundredths of a millimetre is the page in
    // millimetres. The reference device has 1000 pixels to the millimetre,
    // so that one device pixel, the logical unit, is 1/1000 mm of frame,
    // a tenth of a millimetre of page.
    const int32_t fw = std::max(1, TryRoundHalfEven(page.width).value_or(1));
    const int32_t fh = std::max(1, TryRoundHalfEven(page.height).value_or(1));
    const QSize deviceMm(320, 240);
    const QSize devicePixels(deviceMm.width() * 1000, deviceMm.height() * 1000);
    EmfWriter w(QRect(0, 0, wl, hl), QRect(0, 0, fw, fh), devicePixels, deviceMm,
                QStringLiteral("LumiquadCAD") + QChar(0) + QStringLiteral("Page"));
    // Transparent background mode keeps hatch and dash gaps from being painted in the background
    // colour.
    w.SetBkModeTransparent();
    w.IntersectClipRect(QRect(0, 0, wl, hl));
    Exporter ex(w);
    // The page colour is painted first, then the shapes in document order, so later shapes cover
    // earlier ones.
    ex.FillRect(QRect(0, 0, wl, hl), PagePicture::FillColor(page));
    for (const ShapePtr& s : doc.Shapes()) {
        if (!s->hidden)
            ex.Shape(*s);
    }
    return w.Finish();
}
