/*
 * Builds and looks up the shapes of a canvas's page through its document. Lookups turn 1-based
 * positions, names and IDs into Shape and ShapeRange handles that carry the canvas and shape IDs.
 * The Add methods convert caller units to page coordinates with FromUnits and reject the shape if
 * any coordinate fails CanvasUnits::IsSoundCoordinate. They then hand a ShapeData to
 * Document().Add, and a zero ID from Add yields an empty Shape. Every method checks the guarded
 * canvas pointer first, so once the canvas is gone Count is 0 and lookups and adds return empty
 * handles.
 */
#include "canvas/Canvas.h"

#include <cmath>

#include "canvas/model/CanvasUnits.h"
#include "canvas/model/Picture.h"
#include "canvas/model/ShapeOutline.h"

namespace {

// Maps each (xs[i], ys[i]), given in 1/65536 of the box (bx1, by1)-(bx2, by2), to a page point.
// For example, with bx1 = 0, bx2 = 200 and xs[i] = 32768, x is FromUnits(100). It sets *ok false
// and returns no points when the lists differ in length, hold fewer than two entries, or any
// converted coordinate is unsound; one bad point discards the whole list.
template <class T>
std::vector<QPointF> PagePoints(const Canvas& c, double bx1, double by1, double bx2, double by2,
                                std::span<const T> xs, std::span<const T> ys, bool* ok)
{
    std::vector<QPointF> pts;
    *ok = xs.size() == ys.size() && xs.size() >= 2;
    if (!*ok)
        return pts;
    pts.reserve(xs.size());
    for (size_t i = 0; i < xs.size(); ++i) {
        const double x = c.FromUnits(bx1 + static_cast<double>(xs[i]) / 65536.0 * (bx2 - bx1));
        const double y = c.FromUnits(by1 + static_cast<double>(ys[i]) / 65536.0 * (by2 - by1));
        if (!CanvasUnits::IsSoundCoordinate(x) || !CanvasUnits::IsSoundCoordinate(y)) {
            *ok = false;
            return {};
        }
        pts.emplace_back(x, y);
    }
    return pts;
}

}  // namespace

Shapes::Shapes(Canvas* canvas) : c_(canvas) {}

// Counts only what the document itself counts; 0 without a canvas.
int Shapes::Count() const { return c_ ? c_->Document().Count() : 0; }

// i is 1-based, so Item(1) is slot 0 of the document; an i out of range gives an empty Shape.
Shape Shapes::Item(int i) const
{
    if (!c_ || i < 1 || i > c_->Document().Count())
        return {};
    return Shape(c_.data(), c_->Document().At(i - 1).id);
}

// Scans in document order and returns the first match, or an empty Shape when no shape has the
// name.
Shape Shapes::Item(const QString& name) const
{
    if (!c_)
        return {};
    for (const ShapePtr& s : c_->Document().Shapes())
        if (s->name == name)
            return Shape(c_.data(), s->id);
    return {};
}

// A negative SlotOf is taken to mean the document has no such shape.
Shape Shapes::ItemByID(int32_t id) const
{
    if (!c_ || c_->Document().SlotOf(id) < 0)
        return {};
    return Shape(c_.data(), id);
}

// Collects every shape ID in document order; the range is still bound to the canvas when the page
// is empty.
ShapeRange Shapes::Range() const
{
    if (!c_)
        return {};
    std::vector<int32_t> ids;
    ids.reserve(c_->Document().Shapes().size());
    for (const ShapePtr& s : c_->Document().Shapes())
        ids.push_back(s->id);
    return ShapeRange(c_.data(), std::move(ids));
}

// Collects every shape with the name, so duplicates all join the range, and no match gives a range
// with no shapes.
ShapeRange Shapes::Range(const QString& name) const
{
    if (!c_)
        return {};
    std::vector<int32_t> ids;
    for (const ShapePtr& s : c_->Document().Shapes())
        if (s->name == name)
            ids.push_back(s->id);
    return ShapeRange(c_.data(), std::move(ids));
}

// Goes through AddShape, so a line passes the same type and coordinate checks as any box type.
Shape Shapes::AddLine(double x1, double y1, double x2, double y2) const
{
    return AddShape(ShapeTypes::kLine, x1, y1, x2, y2);
}

// Only box types and text boxes are accepted, and all four corners must convert to sound
// coordinates or nothing is added.
Shape Shapes::AddShape(int32_t type, double x1, double y1, double x2, double y2) const
{
    if (!c_ || !(ShapeTypes::IsBoxType(type) || type == ShapeTypes::kTextBox))
        return {};
    ShapeData s;
    s.type = type;
    s.x1 = c_->FromUnits(x1);
    s.y1 = c_->FromUnits(y1);
    s.x2 = c_->FromUnits(x2);
    s.y2 = c_->FromUnits(y2);
    if (!CanvasUnits::IsSoundCoordinate(s.x1) || !CanvasUnits::IsSoundCoordinate(s.y1) || !CanvasUnits::IsSoundCoordinate(s.x2) || !CanvasUnits::IsSoundCoordinate(s.y2))
        return {};
    const int32_t id = c_->Document().Add(std::move(s));
    return id ? Shape(c_.data(), id) : Shape();
}

// Adds a straight polygon; this overload and the int32_t one differ only in the element type
// passed to PagePoints.
Shape Shapes::AddPolyline(double bx1, double by1, double bx2, double by2, std::span<const double> xs,
                          std::span<const double> ys, bool closed) const
{
    if (!c_)
        return {};
    bool ok = false;
    const std::vector<QPointF> pts = PagePoints(*c_, bx1, by1, bx2, by2, xs, ys, &ok);
    if (!ok)
        return {};
    const int32_t id = c_->Document().Add(ShapeOutline::FreeformThrough(pts, ShapeTypes::kPolygonStraight, closed));
    return id ? Shape(c_.data(), id) : Shape();
}

Shape Shapes::AddPolyline(double bx1, double by1, double bx2, double by2, std::span<const int32_t> xs,
                          std::span<const int32_t> ys, bool closed) const
{
    if (!c_)
        return {};
    bool ok = false;
    const std::vector<QPointF> pts = PagePoints(*c_, bx1, by1, bx2, by2, xs, ys, &ok);
    if (!ok)
        return {};
    const int32_t id = c_->Document().Add(ShapeOutline::FreeformThrough(pts, ShapeTypes::kPolygonStraight, closed));
    return id ? Shape(c_.data(), id) : Shape();
}

// polygonKind must lie from kPolygonCurve to kPolygonScribble, or nothing is added.
Shape Shapes::AddFreeform(int32_t polygonKind, std::span<const double> xs, std::span<const double> ys,
                          bool closed) const
{
    if (!c_ || polygonKind < ShapeTypes::kPolygonCurve || polygonKind > ShapeTypes::kPolygonScribble)
        return {};
    bool ok = false;
    // With the box (0, 0)-(65536, 65536) the scaling cancels (xs[i] / 65536 * 65536 = xs[i]), so
    // each point reaches FromUnits unchanged.
    const double unit = 65536.0;  // points are page coordinates
    const std::vector<QPointF> pts = PagePoints(*c_, 0.0, 0.0, unit, unit, xs, ys, &ok);
    if (!ok)
        return {};
    const int32_t id = c_->Document().Add(ShapeOutline::FreeformThrough(pts, polygonKind, closed));
    return id ? Shape(c_.data(), id) : Shape();
}

// Adds plain text whose box size comes from the measured text.
Shape Shapes::AddText(const QString& text, double x, double y) const
{
    if (!c_)
        return {};
    ShapeData s;
    s.type = ShapeTypes::kPlainText;
    s.text.value = text;
    // The size is already in page coordinates and is added after the corner is converted, so only
    // (x, y) are caller units.
    const QSizeF size = ShapeOutline::TextSize(s.text);
    s.x1 = c_->FromUnits(x);
    s.y1 = c_->FromUnits(y);
    if (!CanvasUnits::IsSoundCoordinate(s.x1) || !CanvasUnits::IsSoundCoordinate(s.y1))
        return {};
    s.x2 = s.x1 + size.width();
    s.y2 = s.y1 + size.height();
    const int32_t id = c_->Document().Add(std::move(s));
    return id ? Shape(c_.data(), id) : Shape();
}

// A null image adds nothing. w and h are added in caller units before conversion, so the far
// corner is FromUnits(x + w), FromUnits(y + h).
Shape Shapes::AddPicture(const QImage& picture, double x, double y, double w, double h) const
{
    if (!c_ || picture.isNull())
        return {};
    ShapeData s;
    s.type = ShapeTypes::kPicture;
    s.picture = StoredPicture(picture);
    s.x1 = c_->FromUnits(x);
    s.y1 = c_->FromUnits(y);
    s.x2 = c_->FromUnits(x + w);
    s.y2 = c_->FromUnits(y + h);
    if (!CanvasUnits::IsSoundCoordinate(s.x1) || !CanvasUnits::IsSoundCoordinate(s.y1) || !CanvasUnits::IsSoundCoordinate(s.x2) || !CanvasUnits::IsSoundCoordinate(s.y2))
        return {};
    const int32_t id = c_->Document().Add(std::move(s));
    return id ? Shape(c_.data(), id) : Shape();
}

// Uses only the picture's image; the image's own size does not affect the box.
Shape Shapes::AddPicture(const Picture& picture, double x, double y, double w, double h) const
{
    return AddPicture(picture.Image(), x, y, w, h);
}

// Both bulk actions do nothing once the canvas is gone.
void Shapes::SelectAll() const
{
    if (c_)
        c_->Document().SelectAll();
}

void Shapes::DeleteAll() const
{
    if (c_)
        c_->Document().DeleteAll();
}
