#pragma once
// Shared by the format facades (line, fill, lens): read the first shape of
// a selection, write every shape of it.
#include "canvas/Canvas.h"

#include <cstdint>
#include <vector>

namespace FormatAccess {

inline const ShapeData* FirstOf(Canvas* c, const std::vector<int32_t>& ids)
{
    const ShapeData* d = (c && !ids.empty()) ? c->Document().Find(ids.front()) : nullptr;
    return d ? &d->Look() : nullptr;
}

template <class F>
void ForAll(Canvas* c, const std::vector<int32_t>& ids, F&& f)
{
    if (!c)
        return;
    for (int32_t id : ids)
        c->Document().UpdateDeep(id, f);
}

}  // namespace FormatAccess
