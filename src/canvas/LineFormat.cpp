/*
 * Reads a shape list's line format from its first shape and writes it to every shape through
 * FormatAccess. The width is stored in millimetres and converted to the current units both ways.
 */
#include "canvas/Canvas.h"
#include "canvas/FormatAccess.h"

#include <algorithm>
#include <cmath>

#include "canvas/model/CanvasUnits.h"

using FormatAccess::FirstOf;
using FormatAccess::ForAll;

LineFormat::LineFormat(Canvas* canvas, std::vector<int32_t> ids) : c_(canvas), ids_(std::move(ids)) {}

int32_t LineFormat::Color() const { const ShapeData* d = FirstOf(c_, ids_); return d ? d->line.color : 0; }
void LineFormat::SetColor(int32_t v) const { ForAll(c_, ids_, [v](ShapeData& s) { s.line.color = v; }); }

double LineFormat::Width() const
{
    const ShapeData* d = FirstOf(c_, ids_);
    // ToUnits divides the stored millimetres by the canvas's mmPerUnit_.
    return d ? c_->ToUnits(d->line.width) : 0.0;
}
void LineFormat::SetWidth(double v) const
{
    // This guard is needed before FromUnits, which dereferences the canvas.
    if (!c_)
        return;
    const double mm = c_->FromUnits(v);
    // The test is on the converted millimetre value. A negative, NaN or oversized width leaves
    // every shape unchanged, and zero is accepted.
    if (!std::isfinite(mm) || mm < 0.0 || mm > CanvasUnits::kMaxCoordinate)
        return;
    ForAll(c_, ids_, [mm](ShapeData& s) { s.line.width = mm; });
}

int32_t LineFormat::DashStyle() const { const ShapeData* d = FirstOf(c_, ids_); return d ? d->line.dashStyle : 0; }
void LineFormat::SetDashStyle(int32_t v) const
{
    if (v >= 0 && v <= ShapeTypes::kMaxDashStyle)
        ForAll(c_, ids_, [v](ShapeData& s) { s.line.dashStyle = v; });
}
int32_t LineFormat::BeginArrow() const { const ShapeData* d = FirstOf(c_, ids_); return d ? d->line.beginArrow : 0; }
void LineFormat::SetBeginArrow(int32_t v) const
{
    // Both arrow ends share the bound 0..kMaxArrow.
    if (v >= 0 && v <= ShapeTypes::kMaxArrow)
        ForAll(c_, ids_, [v](ShapeData& s) { s.line.beginArrow = v; });
}
int32_t LineFormat::EndArrow() const { const ShapeData* d = FirstOf(c_, ids_); return d ? d->line.endArrow : 0; }
void LineFormat::SetEndArrow(int32_t v) const
{
    if (v >= 0 && v <= ShapeTypes::kMaxArrow)
        ForAll(c_, ids_, [v](ShapeData& s) { s.line.endArrow = v; });
}
