/*
 * Reads and writes the fill of a list of shapes through the canvas's document. Reads take only the
 * first ID's shape (its Look()) and fall back to 0, 0.0 or a null image when the canvas is gone,
 * the list is empty or that shape is missing. Writes run a lambda over every ID with UpdateDeep.
 * Ranged setters test the value first, so a value out of range changes no shape.
 */
#include "canvas/Canvas.h"
#include "canvas/FormatAccess.h"
#include "canvas/model/Picture.h"

#include <cmath>

using FormatAccess::FirstOf;
using FormatAccess::ForAll;

// The IDs are not checked here. An ID that has no shape simply reads as default.
FillFormat::FillFormat(Canvas* canvas, std::vector<int32_t> ids) : c_(canvas), ids_(std::move(ids)) {}

int32_t FillFormat::Color() const { const ShapeData* d = FirstOf(c_, ids_); return d ? d->fill.color : 0; }
void FillFormat::SetColor(int32_t v) const { ForAll(c_, ids_, [v](ShapeData& s) { s.fill.color = v; }); }
int32_t FillFormat::BackColor() const { const ShapeData* d = FirstOf(c_, ids_); return d ? d->fill.backColor : 0; }
void FillFormat::SetBackColor(int32_t v) const { ForAll(c_, ids_, [v](ShapeData& s) { s.fill.backColor = v; }); }
int32_t FillFormat::FillType() const { const ShapeData* d = FirstOf(c_, ids_); return d ? d->fill.fillType : 0; }
void FillFormat::SetFillType(int32_t v) const
{
    // A type outside 0..kMaxFillType is silently dropped.
    if (v >= 0 && v <= ShapeTypes::kMaxFillType)
        ForAll(c_, ids_, [v](ShapeData& s) { s.fill.fillType = v; });
}
double FillFormat::FillAngle() const { const ShapeData* d = FirstOf(c_, ids_); return d ? d->fill.fillAngle : 0.0; }
void FillFormat::SetFillAngle(double v) const
{
    // Rejects NaN, infinities and angles beyond ±1e6. A value such as 720 is stored as given, not
    // reduced modulo 360.
    if (std::isfinite(v) && std::abs(v) <= 1e6)
        ForAll(c_, ids_, [v](ShapeData& s) { s.fill.fillAngle = v; });
}
int32_t FillFormat::Pattern() const { const ShapeData* d = FirstOf(c_, ids_); return d ? d->fill.pattern : 0; }
void FillFormat::SetPattern(int32_t v) const
{
    if (v >= 0 && v <= ShapeTypes::kMaxPattern)
        ForAll(c_, ids_, [v](ShapeData& s) { s.fill.pattern = v; });
}
void FillFormat::SetPicture(const QImage& picture) const
{
    // A StoredPicture is built from the image once for each shape. The fill type is switched to
    // picture in the same update, so the picture shows at once.
    ForAll(c_, ids_, [&](ShapeData& s) {
        s.fill.picture = StoredPicture(picture);
        s.fill.fillType = ShapeTypes::kFillPicture;
    });
}
void FillFormat::SetPicture(const ::Picture& picture) const { SetPicture(picture.Image()); }
// With no first shape this gives a null QImage.
QImage FillFormat::Picture() const { const ShapeData* d = FirstOf(c_, ids_); return d ? d->fill.picture.Image() : QImage(); }
