#include "canvas/Canvas.h"

namespace {

const ShapeData* FirstOf(Canvas* c, const std::vector<int32_t>& ids)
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

}  // namespace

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
    if (v >= 0 && v <= 100)
        ForAll(c_, ids_, [v](ShapeData& s) { s.lens.lensAmount = v; });
}
