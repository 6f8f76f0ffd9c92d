/*
 * Makes a shape's outline path in its local frame [0, |W|] x [0, |H|] and converts between paths
 * and the 1/65536 vertex form. LocalPath picks a unit-square template per type and scales it to
 * the box. Text is laid out once at a 256-pixel reference size in a process-wide cache, scaled by
 * the font size, then stretched to fill the box. Flatten rebuilds vertex lists from a path,
 * FreeformThrough makes a freeform shape from page points, and FitTextBox resizes a text box in
 * proportion when its text changes.
 */
#include "canvas/model/ShapeOutline.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QStringList>
#include <algorithm>
#include <cmath>

#include "canvas/model/CanvasUnits.h"
#include "foundation/Numeric.h"

namespace {

// Full box span in vertex units: a vertex at 32768 sits in the middle of the box.
constexpr double kUnit = 65536.0;
// Glyphs are laid out at this pixel size and scaled to the font size.
constexpr int kTextReferencePx = 256;
// Flattening works on the outline scaled so that its longer side spans
// this many units (Qt flattens curves to half a unit).
constexpr double kFlattenSpan = 4096.0;

QPainterPath PolygonPath(std::initializer_list<QPointF> unitPoints, double w, double h)
{
    QPainterPath p;
    bool first = true;
    for (const QPointF& u : unitPoints) {
        const QPointF q(u.x() * w, u.y() * h);
        if (first)
            p.moveTo(q);
        else
            p.lineTo(q);
        first = false;
    }
    // Every template closes; its points are fractions of the box, so {0.5, 0} on a 20 x 10 box
    // lands at (10, 0).
    p.closeSubpath();
    return p;
}

QPainterPath RegularPath(int corners, double innerRatio, double w, double h)
{
    // Corners on the ellipse inscribed in the box, the first one at the top;
    // with an inner ratio a star alternates outer and inner corners.
    QPainterPath p;
    // A five-point star walks 10 corners 36 degrees apart, starting at -90; the odd ones sit on an
    // ellipse shrunk by innerRatio.
    const int n = innerRatio > 0.0 ? corners * 2 : corners;
    for (int i = 0; i < n; ++i) {
        const double r = (innerRatio > 0.0 && i % 2 == 1) ? innerRatio : 1.0;
        const double a = (-90.0 + 360.0 * i / n) * CanvasUnits::kRadPerDeg;
        // Angles grow clockwise on screen since y grows down; the first corner, at -90 degrees, is
        // (0.5 w, 0).
        const QPointF q((0.5 + 0.5 * r * std::cos(a)) * w, (0.5 + 0.5 * r * std::sin(a)) * h);
        if (i == 0)
            p.moveTo(q);
        else
            p.lineTo(q);
    }
    p.closeSubpath();
    return p;
}

struct TextEntry {
    QPainterPath path;  // at the reference size
    QSizeF size;
};

const TextEntry& TextAtReference(const TextStyle& t)
{
    static QHash<QString, TextEntry> cache;
    // The key holds the text, family and style flags but not the size, since the entry is kept at
    // reference size and scaled by each caller.
    QString key = t.value;
    key += QChar(0x1F);
    key += t.fontName;
    key += t.bold ? QStringLiteral("|b") : QStringLiteral("|-");
    key += t.italic ? QStringLiteral("i") : QStringLiteral("-");
    auto it = cache.constFind(key);
    if (it != cache.constEnd())
        return *it;
    // Memory is bounded by emptying the whole cache once it passes 8192 entries, not by evicting
    // single ones.
    if (cache.size() > 8192)
        cache.clear();
    QFont f;
    // An empty font name keeps QFont's default family.
    if (!t.fontName.isEmpty())
        f.setFamily(t.fontName);
    f.setPixelSize(kTextReferencePx);
    f.setBold(t.bold);
    f.setItalic(t.italic);
    f.setKerning(true);
    f.setStyleStrategy(QFont::StyleStrategy(QFont::PreferOutline | QFont::PreferQuality));
    const QFontMetricsF fm(f);
    TextEntry e;
    const QStringList lines = t.value.split(QLatin1Char('\n'));
    double width = 0.0;
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        // A trailing carriage return is chopped, so text with CRLF line ends lays out like text
        // with bare newlines.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // Line i's baseline sits at ascent + i * lineSpacing, so the first line's top is at y = 0.
        e.path.addText(QPointF(0.0, fm.ascent() + i * fm.lineSpacing()), f, line);
        width = std::max(width, fm.horizontalAdvance(line));
    }
    e.path.setFillRule(Qt::WindingFill);
    // Height is one full line height plus one line spacing per further line; width is the widest
    // line's advance.
    e.size = QSizeF(width, fm.height() + (lines.size() - 1) * fm.lineSpacing());
    return *cache.insert(key, e);
}

double EmScale(const TextStyle& t)
{
    // A non-finite or non-positive size gives scale 0, collapsing the text to a point; otherwise
    // points are turned into millimetres per reference pixel.
    const double size = std::isfinite(t.size) && t.size > 0.0 ? t.size : 0.0;
    return size * CanvasUnits::kMmPerPoint / kTextReferencePx;
}

QPainterPath CurveThrough(const OutlinePoints& o, double w, double h)
{
    // A smooth curve through the vertices of each contour (Catmull-Rom
    // segments as cubic Beziers); a closed contour wraps around.
    QPainterPath p;
    auto at = [&](size_t i) { return QPointF(o.points[i].x / kUnit * w, o.points[i].y / kUnit * h); };
    for (size_t c = 0; c < o.starts.size(); ++c) {
        const size_t b = static_cast<size_t>(o.starts[c]);
        const size_t e = o.ContourEnd(c);
        if (e <= b)
            continue;
        size_t n = e - b;
        // A closed contour that repeats its first vertex wraps without the repeat.
        if (o.closed && n > 2 && o.points[e - 1] == o.points[b])
            --n;
        auto P = [&](long long k) {
            if (o.closed)
                k = ((k % static_cast<long long>(n)) + static_cast<long long>(n)) % static_cast<long long>(n);
            else
                k = std::clamp<long long>(k, 0, static_cast<long long>(n) - 1);
            return at(b + static_cast<size_t>(k));
        };
        p.moveTo(P(0));
        // A closed contour of n vertices has n segments, the last one back to vertex 0; an open
        // one has n - 1.
        const long long segments = o.closed ? static_cast<long long>(n) : static_cast<long long>(n) - 1;
        for (long long i = 0; i < segments; ++i) {
            const QPointF p0 = P(i - 1), p1 = P(i), p2 = P(i + 1), p3 = P(i + 2);
            // For p0..p3 at x = 0, 1, 2, 3 the controls land at x = 1.33 and 1.67, thirds of the
            // span, so evenly spaced points give an even curve through every vertex.
            p.cubicTo(p1 + (p2 - p0) / 6.0, p2 - (p3 - p1) / 6.0, p2);
        }
        if (o.closed)
            p.closeSubpath();
    }
    return p;
}

}  // namespace

QPainterPath ShapeOutline::PathOfPoints(const OutlinePoints& o, int32_t polygonKind, double w, double h)
{
    // Curve freeforms go through CurveThrough; every other polygon kind joins the vertices with
    // straight lines.
    if (polygonKind == ShapeTypes::kPolygonCurve) {
        QPainterPath p = CurveThrough(o, w, h);
        p.setFillRule(o.windingFill ? Qt::WindingFill : Qt::OddEvenFill);
        return p;
    }
    QPainterPath p;
    for (size_t c = 0; c < o.starts.size(); ++c) {
        const size_t b = static_cast<size_t>(o.starts[c]);
        const size_t e = o.ContourEnd(c);
        if (e <= b)
            continue;
        p.moveTo(o.points[b].x / kUnit * w, o.points[b].y / kUnit * h);
        for (size_t i = b + 1; i < e; ++i)
            p.lineTo(o.points[i].x / kUnit * w, o.points[i].y / kUnit * h);
        // Closing draws back to the contour's first vertex, so a stored repeat of it adds a
        // zero-length edge.
        if (o.closed)
            p.closeSubpath();
    }
    p.setFillRule(o.windingFill ? Qt::WindingFill : Qt::OddEvenFill);
    return p;
}

QPainterPath ShapeOutline::TextPath(const TextStyle& text, QSizeF* size)
{
    const TextEntry& e = TextAtReference(text);
    const double k = EmScale(text);
    if (size)
        *size = QSizeF(e.size.width() * k, e.size.height() * k);
    // The reference-size path is scaled by k, and the natural size is reported in the same scaled
    // units when the caller asks.
    QPainterPath p = QTransform::fromScale(k, k).map(e.path);
    p.setFillRule(Qt::WindingFill);
    return p;
}

QSizeF ShapeOutline::TextSize(const TextStyle& text)
{
    const TextEntry& e = TextAtReference(text);
    const double k = EmScale(text);
    return QSizeF(e.size.width() * k, e.size.height() * k);
}

bool ShapeOutline::IsClosed(const ShapeData& s)
{
    if (s.type == ShapeTypes::kFreeform)
        return s.outline && s.outline->closed;
    // Other types are closed unless ShapeTypes lists them as open; a group has no outline of its
    // own.
    return !ShapeTypes::IsOpenType(s.type) && s.type != ShapeTypes::kGroup;
}

QPainterPath ShapeOutline::LocalPath(const ShapeData& s)
{
    const double w = std::abs(s.Width());
    const double h = std::abs(s.Height());
    QPainterPath p;
    switch (s.type) {
    case ShapeTypes::kRectangle:
    case ShapeTypes::kPicture:
        p.addRect(QRectF(0.0, 0.0, w, h));
        break;
    case ShapeTypes::kRoundRectangle: {
        // Corner radius is 15% of the shorter side: a 40 x 20 box gets 3 mm corners.
        const double r = 0.15 * std::min(w, h);
        p.addRoundedRect(QRectF(0.0, 0.0, w, h), r, r);
        break;
    }
    case ShapeTypes::kEllipse:
        p.addEllipse(QRectF(0.0, 0.0, w, h));
        break;
    case ShapeTypes::kDiamond:
        p = PolygonPath({{0.5, 0.0}, {1.0, 0.5}, {0.5, 1.0}, {0.0, 0.5}}, w, h);
        break;
    case ShapeTypes::kIsoscelesTriangle:
        p = PolygonPath({{0.5, 0.0}, {1.0, 1.0}, {0.0, 1.0}}, w, h);
        break;
    case ShapeTypes::kRightTriangle:
        p = PolygonPath({{0.0, 0.0}, {1.0, 1.0}, {0.0, 1.0}}, w, h);
        break;
    case ShapeTypes::kParallelogram:
        p = PolygonPath({{0.25, 0.0}, {1.0, 0.0}, {0.75, 1.0}, {0.0, 1.0}}, w, h);
        break;
    case ShapeTypes::kTrapezoid:
        p = PolygonPath({{0.25, 0.0}, {0.75, 0.0}, {1.0, 1.0}, {0.0, 1.0}}, w, h);
        break;
    case ShapeTypes::kHexagon:
        p = PolygonPath({{0.25, 0.0}, {0.75, 0.0}, {1.0, 0.5}, {0.75, 1.0}, {0.25, 1.0}, {0.0, 0.5}}, w, h);
        break;
    case ShapeTypes::kOctagon: {
        // On a square box this fraction makes the four cut edges as long as the four straight
        // ones: 1 - 2a and a times the square root of 2 both come to about 0.414.
        const double a = 0.29289;
        p = PolygonPath({{a, 0.0}, {1 - a, 0.0}, {1.0, a}, {1.0, 1 - a}, {1 - a, 1.0}, {a, 1.0}, {0.0, 1 - a}, {0.0, a}},
                        w, h);
        break;
    }
    case ShapeTypes::kPlus: {
        const double a = 1.0 / 3.0, b = 2.0 / 3.0;
        p = PolygonPath({{a, 0.0}, {b, 0.0}, {b, a}, {1.0, a}, {1.0, b}, {b, b}, {b, 1.0}, {a, 1.0}, {a, b},
                         {0.0, b}, {0.0, a}, {a, a}},
                        w, h);
        break;
    }
    case ShapeTypes::kStar:
        // Five points with inner corners at 0.382 of the outer radius; the pentagon below is the
        // same walk without inner corners.
        p = RegularPath(5, 0.382, w, h);
        break;
    case ShapeTypes::kPentagon:
        p = RegularPath(5, 0.0, w, h);
        break;
    case ShapeTypes::kLeftArrow:
        p = PolygonPath({{0.0, 0.5}, {0.4, 0.0}, {0.4, 0.25}, {1.0, 0.25}, {1.0, 0.75}, {0.4, 0.75}, {0.4, 1.0}}, w, h);
        break;
    case ShapeTypes::kArc: {
        // A quarter of the ellipse centred at the bottom-left corner: from
        // the top-left corner to the bottom-right one.
        const QRectF r(-w, 0.0, 2.0 * w, 2.0 * h);
        p.arcMoveTo(r, 90.0);
        p.arcTo(r, 90.0, -90.0);
        break;
    }
    case ShapeTypes::kLine:
    case ShapeTypes::kLink:
    case ShapeTypes::kDimensionBar:
        // A line runs from the local origin to (w, h), and the mirroring in LocalToPage turns that
        // into (x1, y1) to (x2, y2) on the page.
        p.moveTo(0.0, 0.0);
        p.lineTo(w, h);
        break;
    case ShapeTypes::kPlainText:
    case ShapeTypes::kTextBox: {
        QSizeF natural;
        const QPainterPath t = TextPath(s.text, &natural);
        // Text stretches on each axis on its own to fill the box: natural 30 x 10 text in a 60 x
        // 10 box is doubled in width only, and a zero natural size leaves that axis unscaled.
        const double kx = natural.width() > 0.0 ? w / natural.width() : 1.0;
        const double ky = natural.height() > 0.0 ? h / natural.height() : 1.0;
        p = QTransform::fromScale(kx, ky).map(t);
        p.setFillRule(Qt::WindingFill);
        break;
    }
    case ShapeTypes::kFreeform:
        if (s.outline)
            p = PathOfPoints(*s.outline, s.polygonKind, w, h);
        break;
    // Groups, unlisted types and a freeform without an outline give an empty path.
    default:
        break;
    }
    return p;
}

OutlinePoints ShapeOutline::Flatten(const ShapeData& s)
{
    OutlinePoints out;
    const bool closed = IsClosed(s);
    out.closed = closed;
    out.windingFill = ShapeTypes::IsText(s.type) || (s.outline && s.outline->windingFill);
    // starts is emptied so that each kept contour pushes its own start; the single 0 is put back
    // at the end if no contour survives.
    out.starts.clear();

    auto addContour = [&](std::vector<OutlinePoint> pts) {
        // Drop repeats of a vertex that follows itself; a closed contour
        // ends on its first vertex.
        std::vector<OutlinePoint> clean;
        clean.reserve(pts.size() + 1);
        for (const OutlinePoint& q : pts)
            if (clean.empty() || !(clean.back() == q))
                clean.push_back(q);
        if (closed) {
            // Trailing copies of the first vertex are dropped before exactly one is added back; a
            // closed contour with fewer than two distinct vertices is skipped.
            while (clean.size() > 1 && clean.back() == clean.front())
                clean.pop_back();
            if (clean.size() < 2)
                return;
            clean.push_back(clean.front());
        } else if (clean.size() < 2) {
            // An open contour that was one vertex repeated keeps two copies, so a zero-length line
            // stays a segment; a lone input vertex is dropped.
            if (clean.size() == 1 && pts.size() >= 2)
                clean.push_back(clean.front());  // a line of no length keeps its two ends
            else
                return;
        }
        out.starts.push_back(static_cast<int32_t>(out.points.size()));
        out.points.insert(out.points.end(), clean.begin(), clean.end());
    };

    // Straight freeforms copy their own vertices; curve freeforms and all other shapes are
    // flattened from their path, so curves become polylines.
    if (s.type == ShapeTypes::kFreeform && s.outline && s.polygonKind != ShapeTypes::kPolygonCurve) {
        const OutlinePoints& o = *s.outline;
        for (size_t c = 0; c < o.starts.size(); ++c) {
            const size_t b = static_cast<size_t>(o.starts[c]);
            const size_t e = o.ContourEnd(c);
            if (e > b)
                addContour(std::vector<OutlinePoint>(o.points.begin() + static_cast<long>(b),
                                                     o.points.begin() + static_cast<long>(e)));
        }
    } else {
        const double w = std::abs(s.Width());
        const double h = std::abs(s.Height());
        const double span = std::max(w, h);
        // The path is scaled so its longer side spans 4096 units before flattening, then divided
        // back: a 100 x 50 box uses k = 40.96, and each point is divided by k w or k h into a 0..1
        // fraction.
        const double k = span > 0.0 ? kFlattenSpan / span : 1.0;
        const QList<QPolygonF> polys = LocalPath(s).toSubpathPolygons(QTransform::fromScale(k, k));
        for (const QPolygonF& poly : polys) {
            std::vector<OutlinePoint> pts;
            pts.reserve(static_cast<size_t>(poly.size()));
            for (const QPointF& q : poly) {
                // A zero-width or zero-height box puts every vertex at 0 on that axis.
                const double fx = w > 0.0 ? q.x() / (k * w) : 0.0;
                const double fy = h > 0.0 ? q.y() / (k * h) : 0.0;
                pts.push_back({RoundHalfEven(fx * kUnit), RoundHalfEven(fy * kUnit)});
            }
            addContour(std::move(pts));
        }
    }
    if (out.starts.empty())
        out.starts.push_back(0);
    return out;
}

ShapeData ShapeOutline::FreeformThrough(const std::vector<QPointF>& points, int32_t polygonKind, bool closed)
{
    ShapeData s;
    s.type = ShapeTypes::kFreeform;
    s.polygonKind = polygonKind;
    auto o = std::make_shared<OutlinePoints>();
    o->closed = closed;
    // With no points the shape keeps a zero box at the origin and an empty outline.
    if (!points.empty()) {
        double minX = points[0].x(), maxX = minX, minY = points[0].y(), maxY = minY;
        for (const QPointF& q : points) {
            minX = std::min(minX, q.x());
            maxX = std::max(maxX, q.x());
            minY = std::min(minY, q.y());
            maxY = std::max(maxY, q.y());
        }
        const double w = maxX - minX;
        const double h = maxY - minY;
        o->points.reserve(points.size());
        for (const QPointF& q : points)
            o->points.push_back({w > 0.0 ? RoundHalfEven((q.x() - minX) / w * kUnit) : 0,
                                 h > 0.0 ? RoundHalfEven((q.y() - minY) / h * kUnit) : 0});
        // The box is the points' bounding box with corners in ascending order, so the new shape is
        // never mirrored.
        s.x1 = minX;
        s.y1 = minY;
        s.x2 = maxX;
        s.y2 = maxY;
    }
    s.outline = std::move(o);
    return s;
}

void ShapeOutline::FitTextBox(ShapeData& s, const TextStyle& before)
{
    if (!ShapeTypes::IsText(s.type))
        return;
    const QSizeF was = TextSize(before);
    const QSizeF now = TextSize(s.text);
    const double w = std::abs(s.Width());
    const double h = std::abs(s.Height());
    // Each side scales by new over old natural size: a 40 mm box whose text grows from 20 to 30
    // becomes 60 mm; with no old size or a flat box, the new natural size is used directly.
    const double nw = was.width() > 0.0 && w > 0.0 ? w * now.width() / was.width() : now.width();
    const double nh = was.height() > 0.0 && h > 0.0 ? h * now.height() / was.height() : now.height();
    // x1 and y1 stay fixed and each side keeps its sign, so a mirrored box stays mirrored.
    s.x2 = s.x1 + (s.x2 >= s.x1 ? nw : -nw);
    s.y2 = s.y1 + (s.y2 >= s.y1 ? nh : -nh);
}
