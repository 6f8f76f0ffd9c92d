#pragma once
// One shape of the drawing as a value. A shape has a box (X1, Y1)-(X2, Y2)
// in page millimetres, corners in either order (X1 > X2 mirrors the shape),
// and a rotation in degrees about the box centre; a positive angle turns
// counter-clockwise on screen. Its outline lives in a local frame
// [0, |W|] x [0, |H|] that the box maps onto the page (LocalToPage).
//
// Shapes are shared between the page and the undo snapshots: the page holds
// shared pointers and copies a shape before changing it when a snapshot
// holds it too (DrawingDocument::Mutable). The cached geometry travels with
// the value and is dropped on every change.
#include <QImage>
#include <QRectF>
#include <QString>
#include <QTransform>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "canvas/model/OutlinePoints.h"
#include "canvas/model/ShapeStyle.h"
#include "canvas/model/ShapeTypes.h"

class ShapeGeometry;
struct ShapeData;
using ShapePtr = std::shared_ptr<ShapeData>;

struct ShapeData {
    int32_t id = 0;
    int32_t type = ShapeTypes::kRectangle;
    int32_t polygonKind = 0;         // freeform shapes only
    QString name;
    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
    double rotation = 0.0;           // degrees, 0 <= rotation < 360
    bool filled = false;
    bool lineVisible = true;
    bool hidden = false;
    bool lensOn = false;
    bool locked = false;
    LineStyle line;
    FillStyle fill;
    LensStyle lens;
    TextStyle text;
    std::shared_ptr<const OutlinePoints> outline;   // freeform shapes
    StoredPicture picture;                          // picture shapes
    // Group shapes: the members in stacking order, in the page coordinates
    // they had when the group was made; `base` is their box then. The group's
    // own box maps `base` onto the page.
    std::vector<ShapePtr> children;
    QRectF base;

    mutable std::shared_ptr<const ShapeGeometry> cache;

    double Width() const { return x2 - x1; }
    double Height() const { return y2 - y1; }
    QPointF Center() const { return QPointF((x1 + x2) / 2.0, (y1 + y2) / 2.0); }
    bool IsGroup() const { return type == ShapeTypes::kGroup; }
    // How opaque the shape's own transparency lens leaves it: 1 without one.
    double LensOpacity() const
    {
        return lensOn && lens.lensType == ShapeTypes::kLensTransparency
            ? 1.0 - std::clamp(lens.lensAmount, 0, 100) / 100.0
            : 1.0;
    }
    // Where the look (line, fill, lens, text) of the shape is read: the
    // shape itself, or for a group its first member, at any depth.
    const ShapeData& Look() const
    {
        const ShapeData* d = this;
        while (d->IsGroup() && !d->children.empty())
            d = d->children.front().get();
        return *d;
    }
    // Local frame (0..|W|, 0..|H|) to page: mirror by the corner order, then
    // turn about the box centre.
    QTransform LocalToPage() const;
    // For a group: the members' coordinates to page.
    QTransform ChildrenToPage() const;
    // Corners of the box turned with the shape, bounding rectangle.
    QRectF TurnedBox() const;
    // A deep copy (members of a group copied too), sharing nothing mutable.
    ShapePtr DeepCopy() const;
    // Calls f on every shape inside this group, depth first (not on this one).
    template <class F>
    void ForEachDescendant(F&& f) const
    {
        for (const ShapePtr& c : children) {
            f(*c);
            c->ForEachDescendant(f);
        }
    }

    // Turn a point about a centre as the program turns shapes: a positive
    // angle moves a point right of the centre upward on screen.
    static QPointF Turn(QPointF p, QPointF c, double degrees);
    // An angle in [0, 360); a full turn written as exactly 360 is kept as
    // 360 (a mirrored copy of an unturned shape reads 360), and turns like 0.
    static double NormalizeAngle(double degrees);
    // No turn at all: 0 or a full turn kept as 360.
    static bool IsUnturned(double degrees) { return degrees == 0.0 || degrees == 360.0; }
};
