/*
 * Reads the lens of the first shape and writes it to every listed shape through FormatAccess.
 * Setters drop values out of range.
 */
#include "canvas/Canvas.h"
#include "canvas/FormatAccess.h"

using FormatAccess::FirstOf;
using FormatAccess::ForAll;

LensEffect::LensEffect(Canvas* canvas, std::vector<int32_t> ids) : c_(canvas), ids_(std::move(ids)) {}

int32_t LensEffect::LensType() const { const ShapeData* d = FirstOf(c_, ids_); return d ? d->lens.lensType : 0; }
void LensEffect::SetLensType(int32_t v) const
{
    if (v >= 0 && v <= ShapeTypes::kMaxLensType)
        ForAll(c_, ids_, [v](ShapeData& s) { s.lens.lensType = v; });
}
int32_t LensEffect::LensAmount() const { const ShapeData* d = FirstOf(c_, ids_); return d ? d->lens.lensAmount : 0; }
void LensEffect::SetLensAmount(int32_t v) const
{
    // The amount is a percentage: 150 or -1 is ignored.
    if (v >= 0 && v <= 100)
        ForAll(c_, ids_, [v](ShapeData& s) { s.lens.lensAmount = v; });
}
