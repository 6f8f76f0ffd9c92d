/*
 * Reads and writes one direction's guides, which the document keeps in millimetres. Positions are
 * converted to and from the current units, and the 1-based index is mapped to the document's
 * 0-based one.
 */
#include "canvas/Canvas.h"

#include <cmath>

#include "canvas/model/CanvasUnits.h"

Guides::Guides(Canvas* canvas, bool horizontal) : c_(canvas), horizontal_(horizontal) {}

int Guides::Count() const { return c_ ? static_cast<int>(c_->Document().Guides(horizontal_).size()) : 0; }

double Guides::Item(int i) const
{
    if (!c_ || i < 1 || i > Count())
        return 0.0;
    return c_->ToUnits(c_->Document().Guides(horizontal_)[static_cast<size_t>(i - 1)]);
}

void Guides::Add(double position) const
{
    if (!c_)
        return;
    const double mm = c_->FromUnits(position);
    // A position that turns out non-finite or beyond kMaxCoordinate in millimetres adds nothing.
    if (std::isfinite(mm) && std::abs(mm) <= CanvasUnits::kMaxCoordinate)
        c_->Document().AddGuide(horizontal_, mm);
}

bool Guides::Remove(int i) const { return c_ && c_->Document().RemoveGuide(horizontal_, i - 1); }
