#pragma once
// Several shapes at once (the selection, Shapes.Range, a paste), in their
// order (selection order for the selection). Reads give the first shape's
// value, except the box: X1 .. Y2, Width and Height give the union of the
// shapes' (turned) boxes, or the one shape's own values for a range of one.
// Writes go to every shape; writing the box of several shapes scales and
// moves them all with the union box.
#include <QPointer>
#include <QString>
#include <cstdint>
#include <vector>

class Canvas;
class FillFormat;
class LensEffect;
class LineFormat;
class Protection;
class Shape;
class TextFrame;
class Vertices;

class ShapeRange {
public:
    ShapeRange() = default;
    ShapeRange(Canvas* canvas, std::vector<int32_t> ids);

    int Count() const;
    Shape Item(int i) const;     // from 1
    const std::vector<int32_t>& IDs() const { return ids_; }
    int32_t ShapeKind() const;
    int32_t ID() const;
    QString Name() const;
    void SetName(const QString& name) const;

    double X1() const;
    void SetX1(double v) const;
    double Y1() const;
    void SetY1(double v) const;
    double X2() const;
    void SetX2(double v) const;
    double Y2() const;
    void SetY2(double v) const;
    double Width() const;
    void SetWidth(double v) const;
    double Height() const;
    void SetHeight(double v) const;
    double Rotation() const;
    void SetRotation(double degrees) const;
    void Move(double dx, double dy) const;
    void RotateAbout(double degrees, double cx, double cy) const;

    bool Filled() const;
    void SetFilled(bool on) const;
    bool LineVisible() const;
    void SetLineVisible(bool on) const;
    bool Hidden() const;
    void SetHidden(bool on) const;
    bool LensOn() const;
    void SetLensOn(bool on) const;

    LineFormat Line() const;
    FillFormat Fill() const;
    LensEffect Lens() const;
    TextFrame Text() const;
    ::Protection Protection() const;
    ::Vertices Vertices() const;  // of the first shape

    // Exactly these shapes become the selection.
    void Select() const;
    void AddToSelection() const;
    void Delete() const;
    ShapeRange Duplicate() const;
    void ConvertToCurves() const;
    void Order(int code) const;
    // One group of the shapes; it becomes the top shape and the selection.
    Shape Group() const;
    // Breaks up the groups among the shapes; keep as for Shape::Ungroup.
    ShapeRange Ungroup(bool keep = false) const;

private:
    Shape First() const;
    void SetBoxEdge(int which, double v) const;
    std::vector<int32_t> Live() const;

    QPointer<Canvas> c_;
    std::vector<int32_t> ids_;
};
