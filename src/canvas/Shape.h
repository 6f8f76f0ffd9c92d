#pragma once
// One shape of a page, named by its ID. A Shape for a missing ID is not
// valid: IsValid() is false, reads give 0 or empty, writes do nothing.
//
// The box (X1, Y1)-(X2, Y2) is in the current units; X1 > X2 (or Y1 > Y2)
// is kept and mirrors the shape; Width and Height are signed (X2 - X1,
// Y2 - Y1). Rotation is in degrees about the box centre, counter-clockwise
// on screen for a positive angle. Style setters (line, fill, lens, text,
// Filled, LineVisible, LensOn) on a group apply to all its members; reads
// give the first member's.
#include <QPointer>
#include <QString>
#include <cstdint>

class Canvas;
class DrawingDocument;
class FillFormat;
class LensEffect;
class LineFormat;
class Protection;
class ShapeRange;
class TextFrame;
class Vertices;
struct ShapeData;

class Shape {
public:
    Shape() = default;
    Shape(Canvas* canvas, int32_t id);

    bool IsValid() const;
    int32_t ID() const { return IsValid() ? id_ : 0; }
    // ShapeTypes::kKind...: 19 text, 1 closed figure, 2 line, 3 curve, 4 picture, 5 group.
    int32_t ShapeKind() const;
    // The drawing type code (ShapeTypes::kRectangle ...).
    int32_t Type() const;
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
    ::Vertices Vertices() const;

    void Select() const;
    void AddToSelection() const;
    void Delete() const;
    // A copy on top with a fresh ID, the same name and properties, in the
    // same place (reported by ShapeCreated).
    Shape Duplicate() const;
    void ConvertToCurves() const;
    // 0 to the bottom, 1 one down, 2 one up, 3 to the top.
    void Order(int code) const;
    // Breaks up a group; the members come back with their IDs. keep is
    // accepted for the callers; one level is broken up either way.
    ShapeRange Ungroup(bool keep = false) const;

private:
    const ShapeData* Data() const;
    DrawingDocument* Doc() const;
    void SetCorner(int which, double v) const;

    QPointer<Canvas> c_;
    int32_t id_ = 0;
};
