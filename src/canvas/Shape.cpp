/*
 * Wraps one shape of a canvas by its ID. Each call looks the ID up again through Doc() and Data(),
 * so a Shape holds no shape data and turns invalid once the ID is gone or the canvas is destroyed.
 * Getters convert stored lengths with ToUnits; setters convert with FromUnits and write through
 * the document, using UpdateDeep for the Filled, LineVisible and LensOn flags and Update for the
 * other fields. The format, protection and vertex objects are built from the same canvas and ID.
 */
#include "canvas/Canvas.h"

#include <cmath>

#include "canvas/model/CanvasUnits.h"


Shape::Shape(Canvas* canvas, int32_t id) : c_(canvas), id_(id) {}

DrawingDocument* Shape::Doc() const { return c_ ? &c_->Document() : nullptr; }

// Null when the canvas is gone or the document has no shape with this ID; IsValid and every getter
// rest on this lookup.
const ShapeData* Shape::Data() const
{
    DrawingDocument* d = Doc();
    return d ? d->Find(id_) : nullptr;
}

bool Shape::IsValid() const { return Data() != nullptr; }

int32_t Shape::ShapeKind() const
{
    const ShapeData* d = Data();
    return d ? ShapeTypes::KindOf(d->type) : 0;
}

int32_t Shape::Type() const
{
    const ShapeData* d = Data();
    return d ? d->type : 0;
}

QString Shape::Name() const
{
    const ShapeData* d = Data();
    return d ? d->name : QString();
}

void Shape::SetName(const QString& name) const
{
    if (DrawingDocument* d = Doc())
        d->Update(id_, [&](ShapeData& s) { s.name = name; });
}

// c_ is dereferenced only after Data() succeeded, which already needs a live canvas.
double Shape::X1() const { const ShapeData* d = Data(); return d ? c_->ToUnits(d->x1) : 0.0; }
double Shape::Y1() const { const ShapeData* d = Data(); return d ? c_->ToUnits(d->y1) : 0.0; }
double Shape::X2() const { const ShapeData* d = Data(); return d ? c_->ToUnits(d->x2) : 0.0; }
double Shape::Y2() const { const ShapeData* d = Data(); return d ? c_->ToUnits(d->y2) : 0.0; }
// Signed: with x1 = 30 and x2 = 10 the width is -20 before unit conversion, the mirrored case.
double Shape::Width() const { const ShapeData* d = Data(); return d ? c_->ToUnits(d->x2 - d->x1) : 0.0; }
double Shape::Height() const { const ShapeData* d = Data(); return d ? c_->ToUnits(d->y2 - d->y1) : 0.0; }

// which picks the field: 0 to 3 set one corner, 4 and 5 set the far corner from the near one, so a
// width of 20 with x1 = 5 gives x2 = 25 and a negative width mirrors the box. The check applies to
// the converted value given.
void Shape::SetCorner(int which, double v) const
{
    DrawingDocument* doc = Doc();
    if (!doc)
        return;
    const double mm = c_->FromUnits(v);
    if (!CanvasUnits::IsSoundCoordinate(mm))
        return;
    doc->Update(id_, [&](ShapeData& s) {
        switch (which) {
        case 0: s.x1 = mm; break;
        case 1: s.y1 = mm; break;
        case 2: s.x2 = mm; break;
        case 3: s.y2 = mm; break;
        case 4: s.x2 = s.x1 + mm; break;
        case 5: s.y2 = s.y1 + mm; break;
        default: break;
        }
    });
}

void Shape::SetX1(double v) const { SetCorner(0, v); }
void Shape::SetY1(double v) const { SetCorner(1, v); }
void Shape::SetX2(double v) const { SetCorner(2, v); }
void Shape::SetY2(double v) const { SetCorner(3, v); }
void Shape::SetWidth(double v) const { SetCorner(4, v); }
void Shape::SetHeight(double v) const { SetCorner(5, v); }

double Shape::Rotation() const
{
    const ShapeData* d = Data();
    return d ? d->rotation : 0.0;
}

// NaN or infinite angles are dropped before they reach the document.
void Shape::SetRotation(double degrees) const
{
    if (DrawingDocument* d = Doc(); d && std::isfinite(degrees))
        d->Update(id_, [&](ShapeData& s) { s.rotation = ShapeData::NormalizeAngle(degrees); });
}

void Shape::Move(double dx, double dy) const
{
    if (DrawingDocument* d = Doc())
        d->Move({id_}, c_->FromUnits(dx), c_->FromUnits(dy));
}

void Shape::RotateAbout(double degrees, double cx, double cy) const
{
    // Only the centre is converted to millimetres; the angle goes to the document in degrees.
    if (DrawingDocument* d = Doc())
        d->RotateAbout({id_}, degrees, c_->FromUnits(cx), c_->FromUnits(cy));
}

// The style getters read through Look(), while Hidden reads the shape's own flag.
bool Shape::Filled() const { const ShapeData* d = Data(); return d && d->Look().filled; }
void Shape::SetFilled(bool on) const
{
    if (DrawingDocument* d = Doc())
        d->UpdateDeep(id_, [on](ShapeData& s) { s.filled = on; });
}
bool Shape::LineVisible() const { const ShapeData* d = Data(); return d && d->Look().lineVisible; }
void Shape::SetLineVisible(bool on) const
{
    if (DrawingDocument* d = Doc())
        d->UpdateDeep(id_, [on](ShapeData& s) { s.lineVisible = on; });
}
bool Shape::Hidden() const { const ShapeData* d = Data(); return d && d->hidden; }
void Shape::SetHidden(bool on) const
{
    if (DrawingDocument* d = Doc())
        d->Update(id_, [on](ShapeData& s) { s.hidden = on; });
}
bool Shape::LensOn() const { const ShapeData* d = Data(); return d && d->Look().lensOn; }
void Shape::SetLensOn(bool on) const
{
    if (DrawingDocument* d = Doc())
        d->UpdateDeep(id_, [on](ShapeData& s) { s.lensOn = on; });
}

LineFormat Shape::Line() const { return LineFormat(c_.data(), {id_}); }
FillFormat Shape::Fill() const { return FillFormat(c_.data(), {id_}); }
LensEffect Shape::Lens() const { return LensEffect(c_.data(), {id_}); }
TextFrame Shape::Text() const { return TextFrame(c_.data(), {id_}); }
::Protection Shape::Protection() const { return ::Protection(c_.data(), {id_}); }
::Vertices Shape::Vertices() const { return ::Vertices(c_.data(), id_); }

void Shape::Select() const
{
    if (DrawingDocument* d = Doc())
        d->Select({id_});
}

void Shape::AddToSelection() const
{
    if (DrawingDocument* d = Doc())
        d->AddToSelection(id_);
}

void Shape::Delete() const
{
    if (DrawingDocument* d = Doc())
        d->Delete({id_});
}

Shape Shape::Duplicate() const
{
    DrawingDocument* d = Doc();
    if (!d)
        return {};
    // The document returns the new IDs; an empty list gives an invalid Shape.
    const std::vector<int32_t> made = d->Duplicate({id_});
    return made.empty() ? Shape() : Shape(c_.data(), made.front());
}

void Shape::ConvertToCurves() const
{
    if (DrawingDocument* d = Doc())
        d->ConvertToCurves({id_});
}

void Shape::Order(int code) const
{
    if (DrawingDocument* d = Doc())
        d->Order({id_}, code);
}

// The flag is unnamed and unused; the range holds whatever IDs the document's Ungroup returns.
ShapeRange Shape::Ungroup(bool) const
{
    DrawingDocument* d = Doc();
    if (!d)
        return {};
    return ShapeRange(c_.data(), d->Ungroup({id_}));
}
