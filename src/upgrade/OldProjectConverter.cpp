/*
 * Maps the old side-file record onto this version's project record. Convert copies the header
 * values and clamps the speed and limits. It builds groups 1..kMaxZu through ConvertGroup, or as
 * empty groups where the old array lacks that index, then copies the ID table. ConvertGroup maps
 * the type and copies each array through CopyFrom1. ConvertSegment turns each lamp's frame flags
 * into colours by the group's old type. CopyFrom1 dimensions each copy from 0 and leaves element 0
 * uncopied.
 */
#include "upgrade/OldProjectConverter.h"

#include <algorithm>

#include "core/ProjectLimits.h"
#include "core/SharedHelpers.h"

namespace {

// Frame flag bits of the side file.
constexpr uint8_t kFlagLit = 1;
constexpr uint8_t kFlagRed = 2;
constexpr uint8_t kFlagGreen = 4;
constexpr uint8_t kFlagBlue = 8;
// The old single-colour group type.
constexpr int32_t kOldSingleColour = 0;
// The highest old group type (matte picture).
constexpr int32_t kOldMaxType = 8;

// The upper bound of an array, 0 when it is empty or never dimensioned.
template <class T>
int32_t UpperFrom0(const DynArray<T>& a)
{
    // Clamped at 0, so an upper bound below 0 yields a 0..0 array and no copied elements.
    return a.IsDimensioned() ? std::max(0, a.UBound()) : 0;
}

// Elements 1..upper bound of from into to, dimensioned 0..upper bound; each
// element through copy(from element, to element).
template <class From, class To, class Copy>
void CopyFrom1(const DynArray<From>& from, DynArray<To>& to, Copy&& copy)
{
    const int32_t ub = UpperFrom0(from);
    to.ReDim(0, ub);
    for (int32_t i = 1; i <= ub; ++i)
        if (from.InRange(i))
            copy(from(i), to(i));
}

} // namespace

int32_t OldProjectConverter::ZuTypeFromOld(int32_t oldType)
{
    if (oldType < 0 || oldType > kOldMaxType)
        return -1;
    // Old 0 and 1 keep their codes, old 2 becomes 3 and old 8 becomes 9, so today's code 2 never
    // comes from an old file.
    return oldType <= 1 ? oldType : oldType + 1;
}

int32_t OldProjectConverter::ColorFromFlags(int32_t oldType, uint8_t flags)
{
    // Only bit 0 counts here, giving 255 or 0.
    if (oldType == kOldSingleColour)
        return (flags & kFlagLit) ? 0xFF : 0;
    // Example: flags 0x0A (red and blue) give 0xFF + 0xFF0000 = 0xFF00FF; bit 0 is ignored outside
    // single-colour groups.
    int32_t color = 0;
    if (flags & kFlagRed)
        color += 0xFF;
    if (flags & kFlagGreen)
        color += 0xFF00;
    if (flags & kFlagBlue)
        color += 0xFF0000;
    return color;
}

int32_t OldProjectConverter::CountSegmentsInUse(const OldMainData& old)
{
    int32_t count = 0;
    // Groups above kMaxZu are not counted, matching Convert, which drops them.
    const int32_t groups = old.Groups.IsDimensioned() ? std::min(kMaxZu, old.Groups.UBound()) : 0;
    for (int32_t i = 1; i <= groups; ++i) {
        // Only groups whose Enabled is -1 count; any other value skips the group.
        if (!old.Groups.InRange(i) || old.Groups(i).Enabled != -1)
            continue;
        const DynArray<OldAniRecord>& segments = old.Groups(i).AniRecords;
        // Here any non-zero InUse counts.
        for (int32_t j = 1; j <= segments.UBound(); ++j)
            if (segments.InRange(j) && segments(j).InUse != 0)
                ++count;
    }
    return count;
}

MainDataRecord OldProjectConverter::Convert(const OldMainData& old, const MainDataRecord& base)
{
    MainDataRecord m;
    // The tag and first two reserved values come from base; the old CarriedValue lands in
    // Reserved3.
    m.VersionTag = base.VersionTag;
    m.Reserved1 = base.Reserved1;
    m.Reserved2 = base.Reserved2;
    m.SpeedIndex = old.SpeedIndex;
    ClampSpeedIndex(m.SpeedIndex);
    m.Reserved3 = old.CarriedValue;
    // Example: an old MaxZuCount of 0 becomes 1, and one above kMaxZu becomes kMaxZu.
    m.MaxZuCount = std::clamp(old.MaxZuCount, 1, kMaxZu);
    m.MaxHaoCount = std::clamp(old.MaxHaoCount, 1, kMaxHao);
    m.TotalZhen = old.TotalZhen;

    // The result always has groups 1..kMaxZu, whatever the old array's bounds.
    m.Groups.ReDim(1, kMaxZu);
    for (int32_t i = 1; i <= kMaxZu; ++i) {
        if (old.Groups.InRange(i))
            ConvertGroup(old.Groups(i), m.Groups(i));
        else
            InitEmptyGroup(m.Groups(i));
    }

    CopyFrom1(old.IdTable, m.IdTable, [](const IdEntry& from, IdEntry& to) { to = from; });
    return m;
}

void OldProjectConverter::ConvertGroup(const OldZuRecord& from, ZuRecord& to)
{
    to.Enabled = from.Enabled;
    to.ZuType = ZuTypeFromOld(from.ZuType);
    // The throw leaves Convert without a result; the caller catches it.
    if (to.ZuType < 0)
        throw RecordError("group type outside the old set");
    to.ZuTotalZhen = from.ZuTotalZhen;
    // The raw old type, not the mapped one, decides the colour conversion, since ColorFromFlags
    // tests old code 0.
    const int32_t oldType = from.ZuType;
    CopyFrom1(from.AniRecords, to.AniRecords,
              [oldType](const OldAniRecord& a, AniRecord& b) { ConvertSegment(a, oldType, b); });
    CopyFrom1(from.LampNumbers, to.LampNumbers, [](int32_t a, int32_t& b) { b = a; });
    CopyFrom1(from.LampIds, to.LampIds, [](const IdList& a, IdList& b) {
        CopyFrom1(a.Ids, b.Ids, [](int32_t x, int32_t& y) { y = x; });
    });
    // An old table stored empty stays empty; the play order is rebuilt from
    // the segments after the upgrade.
    if (from.PlayOrder.IsDimensioned())
        CopyFrom1(from.PlayOrder, to.PlayOrder, [](int32_t a, int32_t& b) { b = a; });
}

void OldProjectConverter::ConvertSegment(const OldAniRecord& from, int32_t oldType, AniRecord& to)
{
    to.AniPos = from.AniPos;
    to.InUse = from.InUse;
    to.ZhenCount = from.ZhenCount;
    to.RGBInPhase = from.RGBInPhase;
    // All four parameter blocks are copied unchanged.
    std::copy(std::begin(from.Para), std::end(from.Para), std::begin(to.Para));
    // Frames are indexed by lamp and each lamp's Colors by frame, both from 1.
    CopyFrom1(from.Frames, to.Frames, [oldType](const LampFlags& lamp, LampFrames& frames) {
        CopyFrom1(lamp.Flags, frames.Colors,
                  [oldType](uint8_t flags, int32_t& color) { color = ColorFromFlags(oldType, flags); });
    });
}
