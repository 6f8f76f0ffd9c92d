// The frame colour expansion of the play-data builder: every captured
// element gets its lamp's colours over all segments of its group in play
// order, so that the player needs no look-up in the animation store.
#include <algorithm>
#include <climits>
#include <unordered_map>
#include <vector>

#include "core/MainData.h"
#include "core/zlGroupingClass.h"
#include "player/FrameRules.h"
#include "player/zlLoadPlayDataClass.h"

namespace {

constexpr int32_t kZuCount = 120;

bool TakesColours(int32_t t)
{
    return t == PlayZuType::SingleColor || t == PlayZuType::FullColor || t == PlayZuType::Unnamed
        || t == PlayZuType::Transparent || t == PlayZuType::Masking;
}

uint64_t LampKey(int32_t zu, int32_t id)
{
    return (static_cast<uint64_t>(static_cast<uint32_t>(zu)) << 32) | static_cast<uint32_t>(id);
}

// The segment at play position p of the group, or null when the play order
// or the segment list does not have it.
const AniRecord* SegmentAt(const ZuRecord& g, int32_t p)
{
    if (!g.PlayOrder.InRange(p))
        return nullptr;
    const int32_t at = g.PlayOrder(p);
    return g.AniRecords.InRange(at) ? &g.AniRecords(at) : nullptr;
}

// The colours of lamp L in segment S: null when S has no list for the lamp.
const DynArray<int32_t>* LampColours(const AniRecord& s, int32_t lamp)
{
    if (!s.Frames.InRange(lamp))
        return nullptr;
    const DynArray<int32_t>& c = s.Frames(lamp).Colors;
    return c.Dims() == 1 ? &c : nullptr;
}

// Frames lamp L has in segment S: its list's frames 1..upper bound, or,
// when S has no list for the lamp, the segment's frame count (those frames
// stay dark, so the lamp keeps step with the rest of its group).
int64_t FramesOf(const AniRecord& s, int32_t lamp)
{
    if (const DynArray<int32_t>* c = LampColours(s, lamp))
        return std::max(0, c->UBound());
    return std::max(0, s.ZhenCount);
}

}  // namespace

void zlLoadPlayDataClass::LoadAniPlayData()
{
    PlayDataRecord& d = PlayData();
    const MainDataRecord& m = MainData();
    const zlGroupingClass& model = Grouping();
    // The show's length, as the colour lists laid out below follow it.
    d.TotalZhen = m.TotalZhen;
    d.SpeedIndex = m.SpeedIndex;
    d.ZuCount = kZuCount;
    d.HaoCount = m.MaxHaoCount;
    if (!d.Elements.IsDimensioned())
        return;

    const auto groupOf = [&m](int32_t zu) -> const ZuRecord* {
        return m.Groups.InRange(zu) ? &m.Groups(zu) : nullptr;
    };

    // (group, element ID) -> the first lamp of the group that lists the ID.
    std::unordered_map<uint64_t, int32_t> lampOf;
    std::vector<bool> mapped(kZuCount + 1, false);
    const auto mapGroup = [&](int32_t zu, const ZuRecord& g) {
        if (mapped[static_cast<size_t>(zu)])
            return;
        mapped[static_cast<size_t>(zu)] = true;
        if (!g.LampNumbers.IsDimensioned() || !g.LampIds.IsDimensioned())
            return;
        const int32_t lamps = std::min(g.LampNumbers.UBound(), g.LampIds.UBound());
        for (int32_t l = std::max(1, g.LampIds.LBound()); l <= lamps; ++l) {
            const DynArray<int32_t>& ids = g.LampIds(l).Ids;
            if (ids.Dims() != 1)
                continue;
            for (int32_t k = std::max(1, ids.LBound()); k <= ids.UBound(); ++k)
                lampOf.emplace(LampKey(zu, ids(k)), l);
        }
    };

    for (int32_t i = std::max(1, d.Elements.LBound()); i <= d.Elements.UBound(); ++i) {
        PlayElement& e = d.Elements(i);
        e.Zu = model.GetZuForID(e.ID);
        e.Hao = model.GetHaoForID(e.ID);
        e.ZuType = model.ZuType(e.Zu);
        if (e.Zu > kZuCount || e.Zu <= 0) {
            e.ZuType = PlayZuType::OutsideGroups;
            e.Colors.ReDim(0, 0);
            continue;
        }
        const ZuRecord* g = groupOf(e.Zu);
        if (g && e.ZuType == PlayZuType::FlowStrip && g->PlayOrder.Dims() == 1 && g->PlayOrder.UBound() >= 1) {
            if (const AniRecord* first = SegmentAt(*g, 1))
                e.FlowShowBase = first->Para[0].ShowLines;
        }
        if (!g || !g->Enabled || !TakesColours(e.ZuType)) {
            e.Colors.ReDim(0, 0);
            continue;
        }
        mapGroup(e.Zu, *g);
        const auto found = lampOf.find(LampKey(e.Zu, e.ID));
        if (found == lampOf.end()) {
            e.Colors.ReDim(0, 0);
            continue;
        }
        const int32_t lamp = found->second;
        const int32_t positions = g->PlayOrder.Dims() == 1 ? g->PlayOrder.UBound() : 0;

        // The list sized once: the frames of every segment in use.
        int64_t total = 0;
        for (int32_t p = 1; p <= positions; ++p) {
            const AniRecord* s = SegmentAt(*g, p);
            if (s && s->InUse)
                total += FramesOf(*s, lamp);
        }
        total = std::min<int64_t>(total, INT32_MAX - 1);
        e.Colors.ReDim(0, static_cast<int32_t>(total));
        PlayFrameColor* out = e.Colors.Data() + 1;
        PlayFrameColor* const end = out + total;
        for (int32_t p = 1; p <= positions && out < end; ++p) {
            const AniRecord* s = SegmentAt(*g, p);
            if (!s || !s->InUse)
                continue;
            const DynArray<int32_t>* c = LampColours(*s, lamp);
            const int64_t n = std::min<int64_t>(FramesOf(*s, lamp), end - out);
            if (!c) {
                out += n;  // dark frames: the list was made all zero
                continue;
            }
            if (c->LBound() <= 1) {
                const int32_t* from = c->Data() + (1 - c->LBound());
                for (int64_t f = 0; f < n; ++f)
                    *out++ = PlayFrameColor::FromColor(from[f]);
            } else {
                for (int64_t f = 1; f <= n; ++f)
                    *out++ = PlayFrameColor::FromColor(c->InRange(f) ? (*c)(f) : 0);
            }
        }
    }
}
