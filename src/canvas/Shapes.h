#pragma once
// Page.Shapes: the shapes of the page in stacking order (item 1 at the
// bottom; a new shape, a new group, a duplicate and a paste go on top).
// Members of a group are not items until the group is broken up.
#include <QImage>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <span>

class Canvas;
class Picture;
class Shape;
class ShapeRange;

class Shapes {
public:
    Shapes() = default;
    explicit Shapes(Canvas* canvas);

    int Count() const;
    Shape Item(int i) const;                  // from 1
    Shape Item(const QString& name) const;    // the lowest shape with the name
    // The shape with the ID; not valid (IsValid false) when there is none.
    Shape ItemByID(int32_t id) const;
    ShapeRange Range() const;                 // all shapes
    ShapeRange Range(const QString& name) const;

    Shape AddLine(double x1, double y1, double x2, double y2) const;
    // A polyline through the points (xs[i], ys[i]) given in 1/65536 of the
    // box (bx1, by1)-(bx2, by2); with the box (0, 0, 65536, 65536) the points
    // are page coordinates.
    Shape AddPolyline(double bx1, double by1, double bx2, double by2, std::span<const double> xs,
                      std::span<const double> ys, bool closed) const;
    Shape AddPolyline(double bx1, double by1, double bx2, double by2, std::span<const int32_t> xs,
                      std::span<const int32_t> ys, bool closed) const;
    // A plain text with its box's top-left corner at (x, y).
    Shape AddText(const QString& text, double x, double y) const;
    Shape AddPicture(const QImage& picture, double x, double y, double w, double h) const;
    // A loaded picture over the box (x, y, w, h); its own size does not
    // matter here (the caller sizes it from Picture.Width/Height).
    Shape AddPicture(const Picture& picture, double x, double y, double w, double h) const;
    // A shape of a box type (rectangle, ellipse, ..., line, arc, text box)
    // over the box (x1, y1)-(x2, y2), as the drawing tools make it.
    Shape AddShape(int32_t type, double x1, double y1, double x2, double y2) const;
    // A freeform of the polygon kind (1 curve, 2 polygon, 3 free-hand)
    // through page points.
    Shape AddFreeform(int32_t polygonKind, std::span<const double> xs, std::span<const double> ys,
                      bool closed) const;
    void SelectAll() const;
    void DeleteAll() const;

private:
    QPointer<Canvas> c_;
};
