/*
 * Locked reads the flag of the first listed shape only; SetLocked writes it to each listed shape;
 * both do nothing without a live canvas.
 */
#include "canvas/Canvas.h"

Protection::Protection(Canvas* canvas, std::vector<int32_t> ids) : c_(canvas), ids_(std::move(ids)) {}

bool Protection::Locked() const
{
    const ShapeData* d = (c_ && !ids_.empty()) ? c_->Document().Find(ids_.front()) : nullptr;
    return d && d->locked;
}

void Protection::SetLocked(bool on) const
{
    if (!c_)
        return;
    for (int32_t id : ids_)
        c_->Document().Update(id, [on](ShapeData& s) { s.locked = on; });
}
