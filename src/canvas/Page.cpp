/*
 * Exposes a canvas's page settings to callers in the current units. Getters read one field of the
 * document's PageSettings, converting lengths with ToUnits, while width and height come from the
 * Canvas itself. Colour, flag, grid and origin setters go through ChangePage, which edits a copy
 * and writes it back; the grid and origin setters first convert with FromUnits and bound-check the
 * millimetre value. A Page holds only a guarded Canvas pointer, so once the canvas is destroyed
 * every read gives 0 or false and every write does nothing or returns false.
 */
#include "canvas/Canvas.h"

#include <cmath>

#include "canvas/model/CanvasUnits.h"

namespace {

// Copies the settings, lets f change the copy, and calls SetPage only when the result differs, so
// writing a value that is already set never reaches SetPage.
template <class F>
void ChangePage(Canvas* c, F&& f)
{
    if (!c)
        return;
    PageSettings p = c->Document().Page();
    f(p);
    if (!(p == c->Document().Page()))
        c->Document().SetPage(p);
}

// Rejects NaN, infinities and any magnitude beyond kMaxCoordinate; a negative value inside the
// bound passes.
bool Finite(double mm) { return std::isfinite(mm) && std::abs(mm) <= CanvasUnits::kMaxCoordinate; }

}  // namespace

Page::Page(Canvas* canvas) : c_(canvas) {}

double Page::Width() const { return c_ ? c_->PageWidth() : 0.0; }
bool Page::SetWidth(double v) const { return c_ && c_->SetPageWidth(v); }
double Page::Height() const { return c_ ? c_->PageHeight() : 0.0; }
bool Page::SetHeight(double v) const { return c_ && c_->SetPageHeight(v); }

int32_t Page::PageColor() const { return c_ ? c_->Document().Page().pageColor : 0; }
void Page::SetPageColor(int32_t v) const { ChangePage(c_, [v](PageSettings& p) { p.pageColor = v; }); }
int32_t Page::ShadowColor() const { return c_ ? c_->Document().Page().shadowColor : 0; }
void Page::SetShadowColor(int32_t v) const { ChangePage(c_, [v](PageSettings& p) { p.shadowColor = v; }); }
int32_t Page::OutlineColor() const { return c_ ? c_->Document().Page().outlineColor : 0; }
void Page::SetOutlineColor(int32_t v) const { ChangePage(c_, [v](PageSettings& p) { p.outlineColor = v; }); }
int32_t Page::BackgroundColor() const { return c_ ? c_->Document().Page().backgroundColor : 0; }
void Page::SetBackgroundColor(int32_t v) const { ChangePage(c_, [v](PageSettings& p) { p.backgroundColor = v; }); }
int32_t Page::GridColor() const { return c_ ? c_->Document().Page().gridColor : 0; }
void Page::SetGridColor(int32_t v) const { ChangePage(c_, [v](PageSettings& p) { p.gridColor = v; }); }
bool Page::ShowPage() const { return c_ && c_->Document().Page().showPage; }
void Page::SetShowPage(bool v) const { ChangePage(c_, [v](PageSettings& p) { p.showPage = v; }); }
bool Page::ShowShadow() const { return c_ && c_->Document().Page().showShadow; }
void Page::SetShowShadow(bool v) const { ChangePage(c_, [v](PageSettings& p) { p.showShadow = v; }); }
bool Page::ShowOutline() const { return c_ && c_->Document().Page().showOutline; }
void Page::SetShowOutline(bool v) const { ChangePage(c_, [v](PageSettings& p) { p.showOutline = v; }); }

double Page::GridSpacingX() const { return c_ ? c_->ToUnits(c_->Document().Page().gridSpacingX) : 0.0; }
bool Page::SetGridSpacingX(double v) const
{
    if (!c_)
        return false;
    const double mm = c_->FromUnits(v);
    // The negated comparison also rejects NaN, which fails every comparison: a spacing of 0, -5 or
    // NaN returns false and leaves the grid as it was.
    if (!(mm > 0.0) || !Finite(mm))
        return false;
    ChangePage(c_, [mm](PageSettings& p) { p.gridSpacingX = mm; });
    return true;
}
double Page::GridSpacingY() const { return c_ ? c_->ToUnits(c_->Document().Page().gridSpacingY) : 0.0; }
bool Page::SetGridSpacingY(double v) const
{
    if (!c_)
        return false;
    const double mm = c_->FromUnits(v);
    if (!(mm > 0.0) || !Finite(mm))
        return false;
    ChangePage(c_, [mm](PageSettings& p) { p.gridSpacingY = mm; });
    return true;
}
double Page::OriginX() const { return c_ ? c_->ToUnits(c_->Document().Page().originX) : 0.0; }
// Unlike the grid spacing, an origin of zero or below is accepted; only a non-finite or
// out-of-range value is ignored, with nothing reported.
void Page::SetOriginX(double v) const
{
    if (!c_ || !Finite(c_->FromUnits(v)))
        return;
    const double mm = c_->FromUnits(v);
    ChangePage(c_, [mm](PageSettings& p) { p.originX = mm; });
}
double Page::OriginY() const { return c_ ? c_->ToUnits(c_->Document().Page().originY) : 0.0; }
void Page::SetOriginY(double v) const
{
    if (!c_ || !Finite(c_->FromUnits(v)))
        return;
    const double mm = c_->FromUnits(v);
    ChangePage(c_, [mm](PageSettings& p) { p.originY = mm; });
}

::Shapes Page::Shapes() const { return ::Shapes(c_.data()); }
::Selection Page::Selection() const { return ::Selection(c_.data()); }
// The flag picks the horizontal (true) or vertical (false) guide set.
Guides Page::HorizontalGuides() const { return Guides(c_.data(), true); }
Guides Page::VerticalGuides() const { return Guides(c_.data(), false); }

Shape Page::ShapeAt(double x, double y) const
{
    if (!c_)
        return {};
    // The point is converted to millimetres before the hit test; an ID of 0 from the document
    // means nothing was hit, which gives an invalid Shape.
    const int32_t id = c_->Document().ShapeAt(QPointF(c_->FromUnits(x), c_->FromUnits(y)));
    return id ? Shape(c_.data(), id) : Shape();
}
