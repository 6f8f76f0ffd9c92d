/*
 * Forwards every call to the canvas document's selection; with the canvas gone the range is empty,
 * Count is 0, and Delete and Clear do nothing.
 */
#include "canvas/Canvas.h"

Selection::Selection(Canvas* canvas) : c_(canvas) {}

::ShapeRange Selection::ShapeRange() const
{
    if (!c_)
        return {};
    return ::ShapeRange(c_.data(), c_->Document().Selection());
}

int Selection::Count() const { return c_ ? static_cast<int>(c_->Document().Selection().size()) : 0; }

void Selection::Delete() const
{
    if (c_)
        c_->Document().Delete(c_->Document().Selection());
}

void Selection::Clear() const
{
    if (c_)
        c_->Document().ClearSelection();
}
