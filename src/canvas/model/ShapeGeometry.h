#pragma once
// The computed geometry of one shape, kept with the shape until it changes:
// its outline on the page (one item per drawn member for a group), the
// bounding box and what hit tests need.
#include <QList>
#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>
#include <QTransform>
#include <memory>
#include <optional>
#include <vector>

#include "canvas/model/ShapeData.h"

class ShapeGeometry {
public:
    struct Item {
        // The drawn shape: the member of a group reached by these member
        // indices from the top shape (empty: the shape itself). The geometry
        // stays valid while only the look (colours, hidden, lens, name)
        // changes, so it names members by place, not by address.
        std::vector<uint32_t> route;
        QPainterPath path;                 // page millimetres
        QTransform localToPage;            // the member's local frame to page
        QRectF bounds;                     // of the path, without the line
        bool closed = false;
        // Straight-segment form of the path, made on the first hit test.
        mutable std::optional<QList<QPolygonF>> polygons;
        const QList<QPolygonF>& Polygons() const;
        // The outline and the line made for painting at one scale (see
        // ShapePainter), kept for the next paint at that scale.
        mutable std::shared_ptr<void> painted;
        // The outline of the item's line in page millimetres (the line width
        // is in millimetres too, so it serves every zoom), made once.
        mutable std::optional<QPainterPath> lineOutline;
    };

    std::vector<Item> items;
    QRectF bounds;          // union of the item bounds
    double lineMargin = 0;  // half the widest line with its arrow heads, millimetres
    mutable std::optional<OutlinePoints> flat;

    // The geometry of a shape, from its cache or made and cached now.
    static const ShapeGeometry& Of(const ShapeData& s);
    // The shape an item draws, for the top shape the geometry belongs to.
    static const ShapeData& Leaf(const ShapeData& top, const Item& it)
    {
        const ShapeData* d = &top;
        for (uint32_t i : it.route)
            d = d->children[i].get();
        return *d;
    }
    // True when the two shapes have the same geometry: the cache of one
    // serves the other (members compared too).
    static bool SameGeometry(const ShapeData& a, const ShapeData& b);
    // True when the point (page millimetres) lies on the shape: inside a
    // filled area (a filled shape, a picture) or within half the line width
    // (plus tolerance) of a visible line.
    bool Hits(const ShapeData& top, QPointF p, double tolerance) const;
    // The vertices of a shape: a freeform's own, for other shapes those that
    // converting to curves would give (made once), none for a group.
    static const OutlinePoints& VerticesOf(const ShapeData& s);

private:
    static std::shared_ptr<const ShapeGeometry> Build(const ShapeData& s);
    static void AddItems(const ShapeData& s, const QTransform& toPage, std::vector<uint32_t>& route,
                         ShapeGeometry& g);
};
