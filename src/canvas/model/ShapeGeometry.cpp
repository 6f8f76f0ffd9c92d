/*
 * Computes a shape's page geometry once, keeps it in the shape's mutable cache and answers hit
 * tests against it. Build walks the shape through AddItems, which descends into groups composing
 * their transforms and records one item per leaf with its route of member indices. Build then
 * unions the item bounds. Hits rejects by the whole bounds first, then tests each item's area and
 * line segments.
 */
#include "canvas/model/ShapeGeometry.h"

#include <algorithm>
#include <cmath>

#include "canvas/model/ShapeOutline.h"

namespace {

double SegmentDistance(QPointF p, QPointF a, QPointF b)
{
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    const double len2 = dx * dx + dy * dy;
    double t = 0.0;
    if (len2 > 0.0)
        t = std::clamp(((p.x() - a.x()) * dx + (p.y() - a.y()) * dy) / len2, 0.0, 1.0);
    return std::hypot(p.x() - (a.x() + t * dx), p.y() - (a.y() + t * dy));
}

double ArrowLength(const LineStyle& l) { return std::max(3.0 * l.width, 0.0); }

}  // namespace

const QList<QPolygonF>& ShapeGeometry::Item::Polygons() const
{
    if (!polygons)
        polygons = path.toSubpathPolygons();
    return *polygons;
}

const ShapeGeometry& ShapeGeometry::Of(const ShapeData& s)
{
    if (!s.cache)
        s.cache = Build(s);
    return *s.cache;
}

void ShapeGeometry::AddItems(const ShapeData& s, const QTransform& toPage, std::vector<uint32_t>& route,
                             ShapeGeometry& g)
{
    if (s.IsGroup()) {
        // The members' own frames map into this group first, then through every enclosing group's
        // transform carried in toPage.
        const QTransform inner = s.ChildrenToPage() * toPage;
        for (size_t i = 0; i < s.children.size(); ++i) {
            route.push_back(static_cast<uint32_t>(i));
            AddItems(*s.children[i], inner, route, g);
            route.pop_back();
        }
        return;
    }
    Item it;
    it.route = route;
    it.localToPage = s.LocalToPage() * toPage;
    it.path = it.localToPage.map(ShapeOutline::LocalPath(s));
    it.closed = ShapeOutline::IsClosed(s);
    it.bounds = it.path.boundingRect();
    // Text without glyph outlines gives an empty path, whose bounds would sit at (0, 0); a
    // zero-size box at the mapped local origin keeps it on the page.
    if (it.path.isEmpty() && ShapeTypes::IsText(s.type))
        it.bounds = QRectF(it.localToPage.map(QPointF(0, 0)), QSizeF(0, 0));
    double margin = s.line.width / 2.0;
    // Arrow heads reach three line widths: a 0.5 mm line with an arrow gets margin 1.5 mm instead
    // of 0.25 mm.
    if (s.line.beginArrow || s.line.endArrow)
        margin = std::max(margin, ArrowLength(s.line));
    g.lineMargin = std::max(g.lineMargin, margin);
    g.items.push_back(std::move(it));
}

std::shared_ptr<const ShapeGeometry> ShapeGeometry::Build(const ShapeData& s)
{
    auto g = std::make_shared<ShapeGeometry>();
    std::vector<uint32_t> route;
    AddItems(s, QTransform(), route, *g);
    bool first = true;
    for (const Item& it : g->items) {
        if (first)
            g->bounds = it.bounds;
        else
            g->bounds = g->bounds.united(it.bounds);
        first = false;
    }
    if (first)  // an empty group keeps its box
        g->bounds = s.TurnedBox();
    return g;
}

const OutlinePoints& ShapeGeometry::VerticesOf(const ShapeData& s)
{
    static const OutlinePoints none;
    if (s.type == ShapeTypes::kFreeform && s.outline)
        return *s.outline;
    if (s.IsGroup())
        return none;
    const ShapeGeometry& g = Of(s);
    // The flattened vertices live in the cached geometry, so a new cache after a change makes them
    // again.
    if (!g.flat)
        g.flat = ShapeOutline::Flatten(s);
    return *g.flat;
}

bool ShapeGeometry::SameGeometry(const ShapeData& a, const ShapeData& b)
{
    if (&a == &b)
        return true;
    const bool same = a.type == b.type && a.polygonKind == b.polygonKind && a.x1 == b.x1 && a.y1 == b.y1
        && a.x2 == b.x2 && a.y2 == b.y2 && a.rotation == b.rotation && a.filled == b.filled
        && a.lineVisible == b.lineVisible && a.line.width == b.line.width && a.line.dashStyle == b.line.dashStyle
        && a.line.beginArrow == b.line.beginArrow && a.line.endArrow == b.line.endArrow && a.outline == b.outline
        && a.text.value == b.text.value && a.text.fontName == b.text.fontName && a.text.size == b.text.size
        && a.text.bold == b.text.bold && a.text.italic == b.text.italic && a.base == b.base
        && a.children.size() == b.children.size();
    if (!same)
        return false;
    for (size_t i = 0; i < a.children.size(); ++i)
        if (!SameGeometry(*a.children[i], *b.children[i]))
            return false;
    return true;
}

bool ShapeGeometry::Hits(const ShapeData& top, QPointF p, double tolerance) const
{
    const double reach = lineMargin + tolerance;
    if (!bounds.adjusted(-reach, -reach, reach, reach).contains(p))
        return false;
    for (const Item& it : items) {
        const ShapeData& s = Leaf(top, it);
        // Hidden members of a group are skipped; the top shape's own hidden flag is not checked
        // here.
        if (&s != &top && s.hidden)
            continue;
        const double r = (s.lineVisible ? s.line.width / 2.0 : 0.0) + tolerance;
        if (!it.bounds.adjusted(-r, -r, r, r).contains(p))
            continue;
        // Pictures count as area even when unfilled; an open path never does, so an unfilled
        // rectangle is hit only near its line.
        const bool area = it.closed && (s.filled || s.type == ShapeTypes::kPicture);
        if (area && it.path.contains(p))
            return true;
        // With the line hidden, a positive tolerance still lets a click near the outline hit, with
        // r equal to the tolerance alone.
        if ((s.lineVisible || tolerance > 0.0) && r > 0.0) {
            for (const QPolygonF& poly : it.Polygons())
                for (qsizetype i = 0; i + 1 < poly.size(); ++i)
                    if (SegmentDistance(p, poly[i], poly[i + 1]) <= r)
                        return true;
        }
    }
    return false;
}
