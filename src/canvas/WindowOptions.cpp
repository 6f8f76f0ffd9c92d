/*
 * Forwards named view options to the canvas; with no canvas, reads give an invalid QVariant and
 * writes are dropped.
 */
#include "canvas/Canvas.h"

WindowOptions::WindowOptions(Canvas* canvas) : c_(canvas) {}

QVariant WindowOptions::Item(const QString& name) const { return c_ ? c_->Option(name) : QVariant(); }
void WindowOptions::SetItem(const QString& name, const QVariant& value) const
{
    if (c_)
        c_->SetOption(name, value);
}
