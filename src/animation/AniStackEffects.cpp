#include "animation/AniStackEffects.h"

#include <algorithm>
#include <vector>

#include "animation/AniBandRule.h"
#include "animation/AniFlowEffects.h"
#include "core/AniTypeCodes.h"

namespace {

using Path = AniFlowEffects::Path;

// The flow whose paths a stacking type follows.
int32_t FlowTypeOf(int32_t type)
{
    switch (type) {
    case kAniTypeStackForward:
        return kAniTypeFlowForward;
    case kAniTypeStackReverse:
        return kAniTypeFlowReverse;
    case kAniTypeStackContract:
        return kAniTypeFlowContract;
    case kAniTypeStackExpand:
        return kAniTypeFlowExpand;
    default:
        AniGenFrame::Fail("not a stacking type");
    }
}

// Lamps of positions from..to (1 <= from <= to <= Length) of a path, in
// ascending lamp order.
void LampsOf(const Path& path, int64_t from, int64_t to, int64_t& first, int64_t& last)
{
    first = path.Base + path.Step * from;
    last = path.Base + path.Step * to;
    if (first > last)
        std::swap(first, last);
}

// The pile mask: (lamp 0..L, frame 0..Frames), lamp fastest, absent until
// the first channel sizes it.
class PileMask {
public:
    bool Present() const { return frames_ >= 0; }
    int32_t Frames() const { return frames_; }
    // Frames 0..frames, keeping the marks of the frames that remain.
    void Resize(int32_t lamps, int32_t frames)
    {
        stride_ = static_cast<size_t>(lamps) + 1;
        marks_.resize(stride_ * (static_cast<size_t>(frames) + 1), 0);
        frames_ = frames;
    }
    uint8_t* Row(int32_t frame) { return marks_.data() + static_cast<size_t>(frame) * stride_; }

private:
    std::vector<uint8_t> marks_;
    size_t stride_ = 0;
    int32_t frames_ = -1;
};

} // namespace

int32_t AniStackEffects::Total(int32_t type, const AniEditPara& b, int32_t lamps)
{
    FlowTypeOf(type);
    // L / W in double before the multiplication: the rounding of an exact
    // half depends on it.
    const double path = AniGenFrame::Quotient(lamps, b.LoopWidth) * AniGenFrame::Add(b.LoopWidth, b.LoopSpacing);
    const int32_t spacing = AniGenFrame::Mul(b.LoopCount, b.LoopSpacing);
    int32_t total = 0;
    int32_t alternative = 0;
    switch (type) {
    case kAniTypeStackForward:
        total = AniGenFrame::Round(path + b.LoopStart + lamps % b.LoopWidth);
        alternative = AniGenFrame::Add(AniGenFrame::Add(spacing, lamps), b.LoopStart);
        break;
    case kAniTypeStackReverse: {
        total = AniGenFrame::Round(path + b.LoopStart);
        // Only the reverse pile counts the gradient, once.
        const int32_t fade = b.GradientType != 0 ? b.GradientLevels : 0;
        alternative = AniGenFrame::Add(AniGenFrame::Add(AniGenFrame::Add(spacing, fade), lamps), b.LoopStart);
        break;
    }
    default:
        total = AniGenFrame::Round(path / 2 + b.LoopStart + (type == kAniTypeStackExpand ? 1 : 0));
        alternative = AniGenFrame::Round(spacing + lamps / 2.0 + b.LoopStart);
        break;
    }
    // Fewer blocks than the path needs end the segment sooner.
    const int64_t blocks = static_cast<int64_t>(b.LoopCount) * b.LoopWidth;
    if (blocks < alternative && alternative < total)
        return alternative;
    return total;
}

void AniStackEffects::Generate(const AniGenFrame& frame, int32_t type)
{
    const int32_t flowType = FlowTypeOf(type);
    Path paths[2];
    int pathCount = 0;
    int64_t tops[2] = {0, 0};
    bool started = false;
    PileMask mask;
    int32_t key = 0;
    int32_t lamps = 0;

    frame.ForEachChannel(type, [&](int32_t c, AniEditPara& block) {
        lamps = AniGenFrame::LampCount();
        if (pathCount == 0) {
            // The tops start at the far ends of the paths.
            pathCount = AniFlowEffects::PathsOf(flowType, lamps, paths);
            for (int i = 0; i < pathCount; ++i)
                tops[i] = paths[i].Length;
        }
        key = c == 0 ? 0 : block.StackCount;
        const int32_t frames = Total(type, block, lamps);
        block.ParaZhen = frames;
        const AniGenFrame::Plane plane = AniGenFrame::CreatePlane(c, lamps, frames);
        mask.Resize(lamps, frames);

        const AniBandRule band(block.LoopStart, block.LoopWidth, block.LoopSpacing, block.LoopCount);
        const bool keyChannel = c == key;
        for (int32_t f = 1; f <= frames; ++f) {
            uint8_t* row = plane.Row(f);
            uint8_t* marks = mask.Row(f);
            for (int i = 0; i < pathCount; ++i) {
                const Path& path = paths[i];
                band.ForEachLitRun(f, path.Length, [&](int64_t from, int64_t to) {
                    int64_t a, z;
                    LampsOf(path, from, to, a, z);
                    std::fill(row + a, row + z + 1, AniGenFrame::kLit);
                });
                if (!keyChannel)
                    continue;
                // Positions in ascending order: the one at the top drops the
                // top by W when its cell is lit (the positions before it were
                // passed under the old top); from there on every position
                // above the top is marked.
                int64_t markFrom = tops[i] + 1;
                if (tops[i] >= 1 && tops[i] <= path.Length
                    && row[path.Base + path.Step * tops[i]] == AniGenFrame::kLit) {
                    markFrom = tops[i];
                    tops[i] -= block.LoopWidth;
                    started = true;
                }
                if (started && std::max<int64_t>(markFrom, 1) <= path.Length) {
                    int64_t a, z;
                    LampsOf(path, std::max<int64_t>(markFrom, 1), path.Length, a, z);
                    std::fill(marks + a, marks + z + 1, uint8_t{1});
                }
            }
        }
    });
    if (!mask.Present())
        return;

    // A full-colour group: every plane takes the last block's length.
    const int32_t last = mask.Frames();
    DynArray<ClipPlane>& planes = ClipPlanes();
    if (frame.FirstChannel() >= 1) {
        for (int32_t c = frame.FirstChannel(); c <= frame.LastChannel(); ++c) {
            if (!planes.InRange(c))
                AniGenFrame::Fail("channel without a plane");
            AniGenFrame::ResizeFrames(planes(c), last);
        }
    }

    // The pile in the key's plane, cleared from the other planes of the type.
    frame.ForEachChannel(type, [&](int32_t c, AniEditPara&) {
        if (c != key && key == 0)
            return;
        const uint8_t value = c == key ? AniGenFrame::kLit : 0;
        DynArray<uint8_t>& levels = planes(c).Levels;
        const size_t stride = static_cast<size_t>(lamps) + 1;
        if (levels.Count(1) != static_cast<int32_t>(stride) || levels.UBound(2) < last)
            AniGenFrame::Fail("plane does not fit the pile");
        uint8_t* cells = levels.Data();
        // Marks are 0 or 1: a marked cell takes the value, the others keep
        // theirs (written without a branch, so the loop runs in vectors).
        const uint8_t* marks = mask.Row(1);
        uint8_t* row = cells + stride;
        const size_t count = static_cast<size_t>(last) * stride;
        for (size_t i = 0; i < count; ++i) {
            const uint8_t keep = static_cast<uint8_t>(marks[i] - 1);  // 0xFF unmarked, 0 marked
            row[i] = static_cast<uint8_t>((row[i] & keep) | (value & ~keep));
        }
    });
}
