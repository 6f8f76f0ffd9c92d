/*
 * Turns the project's groups into numbered channels of frame bytes and encodes each channel for
 * one chip encoding. BuildChannelStreams walks every group that takes part. It gathers the group's
 * segments in play order and gives each lamp of LampNumbers one channel, or three consecutive
 * channels for a full-colour lamp. It records the numbers in ChannelMap and concatenates the
 * lamp's frames segment by segment, filling dark frames where a segment lacks the lamp. Element 0
 * of ChannelFrames and ChannelCode is a placeholder, so channel c is element c. ChannelMapTable
 * keeps the map as one flat vector indexed by group, lamp number and component.
 */
#include "output/ChannelStreams.h"

#include <algorithm>

#include "core/MainData.h"
#include "core/ProjectLimits.h"
#include "player/FrameRules.h"

namespace {

// Red, green and blue channels of a full-colour lamp; also the innermost dimension of
// ChannelMapTable.
constexpr int32_t kComponents = 3;

// Accepts type 0, the full-colour type, 5 and 6; any other type, such as 2, is left out of
// controller output.
bool TypeTakesPart(int32_t type)
{
    return type == 0 || type == PlayZuType::FullColor || type == 5 || type == 6;
}

// Last index of a one-index array; 0 for one never dimensioned.
template <class T>
int32_t Last(const DynArray<T>& a)
{
    // A negative upper bound clamps to 0, so loops of the form 1..Last(a) run zero times on it.
    return a.Dims() == 1 ? std::max(a.UBound(), 0) : 0;
}

// The colours of lamp position j in a segment, or null when the segment
// holds none for it.
const DynArray<int32_t>* LampColors(const AniRecord& a, int32_t j)
{
    // An index outside Frames and a Colors array that is not one-dimensional both count as no
    // colours.
    if (!a.Frames.InRange(j) || a.Frames(j).Colors.Dims() != 1)
        return nullptr;
    return &a.Frames(j).Colors;
}

// Frames a missing lamp is dark for: the longest lamp the segment holds.
int32_t SegmentLength(const AniRecord& a)
{
    // For example, lamps holding 10 and 14 frames give 14; a segment without lamps gives 0.
    int32_t n = 0;
    for (int32_t j = 1; j <= Last(a.Frames); ++j)
        if (const DynArray<int32_t>* c = LampColors(a, j))
            n = std::max(n, Last(*c));
    return n;
}

// The segments of the group along its play order (ids that name no segment
// are passed over).
std::vector<const AniRecord*> SegmentsInOrder(const ZuRecord& g)
{
    std::vector<const AniRecord*> out;
    for (int32_t p = 1; p <= Last(g.PlayOrder); ++p) {
        const int32_t id = g.PlayOrder(p);
        // Ids below 1 or outside AniRecords are skipped; an id repeated in the play order adds the
        // same segment again.
        if (id >= 1 && g.AniRecords.InRange(id))
            out.push_back(&g.AniRecords(id));
    }
    return out;
}

// Frames lamp position j takes in one segment: its own colours, or dark
// frames as long as the segment's other lamps when it has none; nothing
// from a segment without lamp frames.
int32_t LampLength(const AniRecord& a, int32_t j, int32_t darkLength)
{
    // An empty segment adds no dark frames either, even for a lamp it lacks.
    if (Last(a.Frames) == 0)
        return 0;
    const DynArray<int32_t>* colors = LampColors(a, j);
    return colors ? Last(*colors) : darkLength;
}

// Appends the frames of lamp position j of one segment to the channels
// (their room is reserved).
void AppendLamp(const AniRecord& a, int32_t j, int32_t darkLength, std::vector<uint8_t>* ch[3],
                int channels)
{
    const DynArray<int32_t>* colors = LampColors(a, j);
    // Without colours the lamp gets n zero bytes on each channel, where n is the segment's longest
    // lamp.
    if (!colors) {
        const int32_t n = LampLength(a, j, darkLength);
        for (int k = 0; k < channels; ++k)
            ch[k]->insert(ch[k]->end(), static_cast<size_t>(n), 0);
        return;
    }
    // Frames 1..n; a frame below the array's lower bound reads dark.
    const int32_t n = Last(*colors);
    // Each channel receives exactly n bytes, matching LampLength, so the reserved room suffices.
    // For example, LBound 3 and n 10 give two dark frames, then the eight values of frames 3..10;
    // LBound 0 or 1 copies from frame 1.
    const int32_t from = std::clamp(colors->LBound(), 1, n + 1);
    const int32_t* c = colors->Data() + (from - colors->LBound());
    for (int k = 0; k < channels; ++k) {
        std::vector<uint8_t>& out = *ch[k];
        out.insert(out.end(), static_cast<size_t>(from - 1), 0);
        // Component k takes byte k of the 32-bit colour: red is the low byte, green byte 1, blue
        // byte 2; a single-channel lamp uses only the low byte.
        const int shift = 8 * k;
        for (int32_t f = 0; f <= n - from; ++f)
            out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(c[f]) >> shift));
    }
}

}  // namespace

// Row 0 of groups and lamp numbers is kept, so numbers index directly without an offset.
ChannelMapTable::ChannelMapTable() : cells_(static_cast<size_t>(kMaxZu + 1) * (kMaxHao + 1) * kComponents, 0) {}

bool ChannelMapTable::InRange(int32_t Zu, int32_t Hao, int32_t component)
{
    return Zu >= 0 && Zu <= kMaxZu && Hao >= 0 && Hao <= kMaxHao && component >= 1 && component <= kComponents;
}

size_t ChannelMapTable::Index(int32_t Zu, int32_t Hao, int32_t component)
{
    // The three components of one lamp sit next to each other, and the lamps of one group are
    // contiguous.
    return (static_cast<size_t>(Zu) * (kMaxHao + 1) + static_cast<size_t>(Hao)) * kComponents
        + static_cast<size_t>(component - 1);
}

int32_t ChannelMapTable::operator()(int32_t Zu, int32_t Hao, int32_t component) const
{
    // Reads outside the ranges give 0, which means no channel.
    return InRange(Zu, Hao, component) ? cells_[Index(Zu, Hao, component)] : 0;
}

void ChannelMapTable::Set(int32_t Zu, int32_t Hao, int32_t component, int32_t channel)
{
    // Writes outside the ranges are dropped silently.
    if (InRange(Zu, Hao, component))
        cells_[Index(Zu, Hao, component)] = channel;
}

void ChannelMapTable::Clear()
{
    std::fill(cells_.begin(), cells_.end(), 0);
}

const std::vector<uint8_t>* ChannelTables::StreamOf(int32_t Zu, int32_t Hao, int32_t ColorIndex) const
{
    // Colour index 0 reads as red. Channel 0, and any number past ChannelCode, gives null.
    const int32_t c = ChannelMap(Zu, Hao, ColorIndex == 0 ? kRedComponent : ColorIndex);
    if (c < 1 || static_cast<size_t>(c) >= ChannelCode.size())
        return nullptr;
    return &ChannelCode[static_cast<size_t>(c)];
}

std::vector<int32_t> LampsInUse(const MainDataRecord& m, int32_t Zu)
{
    std::vector<int32_t> out;
    if (Zu < 1 || Zu > kMaxZu)
        return out;
    // The ascending loop makes the result sorted.
    for (int32_t hao = 1; hao <= kMaxHao; ++hao)
        if (m.ZuHaoIds.InRange(Zu, hao) && Last(m.ZuHaoIds(Zu, hao).Ids) >= 1)
            out.push_back(hao);
    return out;
}

bool GroupTakesPart(const MainDataRecord& m, int32_t Zu)
{
    if (Zu < 1 || Zu > kMaxZu || !m.Groups.InRange(Zu))
        return false;
    if (!TypeTakesPart(m.Groups(Zu).ZuType))
        return false;
    for (int32_t hao = 1; hao <= kMaxHao; ++hao)
        if (m.ZuHaoIds.InRange(Zu, hao) && Last(m.ZuHaoIds(Zu, hao).Ids) >= 1)
            return true;
    return false;
}

ChannelTables BuildChannelStreams(const MainDataRecord& m, ChipEncoding e)
{
    ChannelTables t;
    t.Encoding = e;
    // Placeholder element 0, so channel c lands at element c.
    t.ChannelFrames.emplace_back();
    for (int32_t zu = 1; zu <= kMaxZu; ++zu) {
        // A group with no total frames is skipped even when it takes part.
        if (!GroupTakesPart(m, zu) || m.Groups(zu).ZuTotalZhen < 1)
            continue;
        const ZuRecord& g = m.Groups(zu);
        const bool rgb = g.ZuType == PlayZuType::FullColor;
        const int channels = rgb ? kComponents : 1;
        const std::vector<const AniRecord*> segments = SegmentsInOrder(g);
        // Dark lengths are computed once per segment, parallel to segments, and reused for every
        // lamp.
        std::vector<int32_t> darkLength;
        for (const AniRecord* a : segments)
            darkLength.push_back(SegmentLength(*a));
        // j is the lamp's position in LampNumbers and indexes each segment's Frames; hao, the
        // lamp's number, keys the map.
        for (int32_t j = 1; j <= Last(g.LampNumbers); ++j) {
            if (!g.LampNumbers.InRange(j))
                continue;
            const int32_t hao = g.LampNumbers(j);
            const int32_t first = t.ChannelCount + 1;
            size_t length = 0;
            // The total length is summed first so each channel is reserved once.
            for (size_t s = 0; s < segments.size(); ++s)
                length += static_cast<size_t>(LampLength(*segments[s], j, darkLength[s]));
            std::vector<uint8_t>* ch[kComponents] = {};
            for (int k = 0; k < channels; ++k) {
                t.ChannelMap.Set(zu, hao, k + 1, first + k);
                t.ChannelFrames.emplace_back();
                t.ChannelFrames.back().reserve(length);
            }
            // Pointers are taken only after all emplace_back calls, because growing ChannelFrames
            // can move its elements.
            for (int k = 0; k < channels; ++k)
                ch[k] = &t.ChannelFrames[static_cast<size_t>(first + k)];
            for (size_t s = 0; s < segments.size(); ++s)
                AppendLamp(*segments[s], j, darkLength[s], ch, channels);
            // ChannelFrames always holds ChannelCount + 1 elements, which keeps first + k equal to
            // each channel's element.
            t.ChannelCount += channels;
        }
    }
    t.ChannelCode.resize(t.ChannelFrames.size());
    // Version1.1 writes halved values back into ChannelFrames during encoding.
    for (size_t c = 1; c < t.ChannelFrames.size(); ++c)
        t.ChannelCode[c] = EncodeChannel(e, t.ChannelFrames[c]);
    return t;
}
