/*
 * Runs the effect editor's generation step and moves colours between the working planes
 * (ClipPlanes) and the current segment's stored per-lamp frame colours. GenerateAll sets the
 * channel range, runs every generator in a fixed order, each inside Trap, and then evens out the
 * planes' frame lengths. FirstChannel and LastChannel hold the range only as GetCl_Cu last set it,
 * so the generators and AniTempWriteToMainData read whatever range was current at that call.
 * CurrentSegment looks the segment up afresh from CurrentZu and CurrentAniId each time. A stored
 * colour packs one channel per byte: red in bits 0..7, green in 8..15, blue in 16..23.
 */
#include "animation/zlAniTypeClass.h"

#include <algorithm>
#include <vector>

#include "animation/AniFlowEffects.h"
#include "animation/AniGradientEnvelope.h"
#include "animation/AniPushEffects.h"
#include "animation/AniSimpleEffects.h"
#include "animation/AniStackEffects.h"
#include "animation/AniSwellEffects.h"
#include "core/AniTypeCodes.h"
#include "core/AniCursor.h"
#include "core/ClipPlane.h"
#include "core/GroupTypes.h"
#include "core/MainData.h"
#include "core/ProjectLimits.h"
#include "foundation/Prompts.h"

namespace {

// Frames a segment loads into the planes when it has none.
constexpr int32_t kEmptySegmentFrames = 500;
// Lamps by frames walked at a time between planes and stored colours.
constexpr int32_t kTileLamps = 32;
constexpr int32_t kTileFrames = 64;

// The cells of one plane, as far as they exist, for the transfers.
struct PlaneCells {
    // The cell for lamp l and frame f sits at cells + (l - lb1) + (f - lb2) * stride, so lamps
    // vary fastest along a row and each frame is one row of stride cells.
    const uint8_t* cells = nullptr;
    int64_t lb1 = 0, lb2 = 0, stride = 0;
    // Upper bounds start below any lower bound, so a plane that leaves these untouched clips every
    // loop range to empty.
    int64_t ub1 = -1, ub2 = -1;
    explicit PlaneCells(const DynArray<ClipPlane>& planes, int32_t c)
    {
        // Only an existing, two-dimensional, non-empty plane sets cells; otherwise cells stays
        // null and WritePlanes skips that channel.
        if (!planes.InRange(c) || planes(c).Levels.Dims() != 2 || planes(c).Levels.Size() == 0)
            return;
        const DynArray<uint8_t>& l = planes(c).Levels;
        cells = l.Data();
        lb1 = l.LBound(1);
        lb2 = l.LBound(2);
        ub1 = l.UBound(1);
        ub2 = l.UBound(2);
        stride = l.Count(1);
    }
};

} // namespace

bool zlAniTypeClass::GetZuTypeIsRGB() const
{
    const int32_t zu = CurrentZu();
    // A group number outside 1..kMaxZu, or one missing from Groups, counts as not full colour, so
    // GetCl_Cu falls back to the 0..0 range.
    if (zu < 1 || zu > kMaxZu || !MainData().Groups.InRange(zu))
        return false;
    return IsRGBGroup(MainData().Groups(zu).ZuType);
}

void zlAniTypeClass::GetCl_Cu()
{
    if (GetZuTypeIsRGB()) {
        FirstChannel = 1;
        LastChannel = 3;
    } else {
        FirstChannel = 0;
        LastChannel = 0;
    }
}

void zlAniTypeClass::ShowDataError()
{
    MsgBox(QStringLiteral("请检查输入的数据是否有误"), Prompts::Ok, Prompts::Icon::Warning, kTitle2004());
}

void zlAniTypeClass::AniEditTypeCustom()
{
    Trap([&] {
        // The callback ignores both the channel and its block, so each channel it is called for
        // repeats the same reload from the current segment.
        Frame().ForEachChannel(kAniTypeCustom, [](int32_t, AniEditPara&) { AniLoadEditParaFromMainDataHook(); });
    });
}

// Each generator gets a fresh Frame() built from the current channel range, and a failure inside
// one is caught by Trap, so GenerateAll goes on to the next generator.
void zlAniTypeClass::AniEditTypeWu() { Trap([&] { AniSimpleEffects::None(Frame()); }); }
void zlAniTypeClass::AniEditTypeChangAn() { Trap([&] { AniSimpleEffects::AlwaysDark(Frame()); }); }
void zlAniTypeClass::AniEditTypeChangLiang() { Trap([&] { AniSimpleEffects::AlwaysOn(Frame()); }); }
void zlAniTypeClass::AniEditTypeShanShou() { Trap([&] { AniSimpleEffects::Flash(Frame()); }); }
void zlAniTypeClass::AniEditTypeZxLuShui() { Trap([&] { AniFlowEffects::Generate(Frame(), kAniTypeFlowForward); }); }
void zlAniTypeClass::AniEditTypeFxLuShui() { Trap([&] { AniFlowEffects::Generate(Frame(), kAniTypeFlowReverse); }); }
void zlAniTypeClass::AniEditTypeSxLuShui() { Trap([&] { AniFlowEffects::Generate(Frame(), kAniTypeFlowContract); }); }
void zlAniTypeClass::AniEditTypeKzLuShui() { Trap([&] { AniFlowEffects::Generate(Frame(), kAniTypeFlowExpand); }); }
void zlAniTypeClass::AniEditTypeZxDuiJi() { Trap([&] { AniStackEffects::Generate(Frame(), kAniTypeStackForward); }); }
void zlAniTypeClass::AniEditTypeFxDuiJi() { Trap([&] { AniStackEffects::Generate(Frame(), kAniTypeStackReverse); }); }
void zlAniTypeClass::AniEditTypeSxDuiJi() { Trap([&] { AniStackEffects::Generate(Frame(), kAniTypeStackContract); }); }
void zlAniTypeClass::AniEditTypeKzDuiJi() { Trap([&] { AniStackEffects::Generate(Frame(), kAniTypeStackExpand); }); }
void zlAniTypeClass::AniEditTypePengZhang() { Trap([&] { AniSwellEffects::Generate(Frame(), kAniTypeSwell); }); }
void zlAniTypeClass::AniEditTypeShouSou() { Trap([&] { AniSwellEffects::Generate(Frame(), kAniTypeShrink); }); }
void zlAniTypeClass::AniEditTypeHuXi() { Trap([&] { AniSwellEffects::Generate(Frame(), kAniTypeBreathe); }); }
void zlAniTypeClass::AniEditTypeZxTuiJin() { Trap([&] { AniPushEffects::Generate(Frame(), kAniTypePushForward); }); }
void zlAniTypeClass::AniEditTypeFxTuiJin() { Trap([&] { AniPushEffects::Generate(Frame(), kAniTypePushReverse); }); }
void zlAniTypeClass::AniEditTypeZxHuiTui() { Trap([&] { AniPushEffects::Generate(Frame(), kAniTypeRetreatForward); }); }
void zlAniTypeClass::AniEditTypeFxHuiTui() { Trap([&] { AniPushEffects::Generate(Frame(), kAniTypeRetreatReverse); }); }
void zlAniTypeClass::AniEditTypeZxTuiLa() { Trap([&] { AniPushEffects::Generate(Frame(), kAniTypePushPullForward); }); }
void zlAniTypeClass::AniEditTypeFxTuiLa() { Trap([&] { AniPushEffects::Generate(Frame(), kAniTypePushPullReverse); }); }
void zlAniTypeClass::AniEditTypeZxBuJin() { Trap([&] { AniPushEffects::Generate(Frame(), kAniTypeStepForward); }); }
void zlAniTypeClass::AniEditTypeFxBuJin() { Trap([&] { AniPushEffects::Generate(Frame(), kAniTypeStepReverse); }); }

void zlAniTypeClass::GenerateAll()
{
    // Custom (99) runs after the first four and before the rest, so the later
    // generators read the blocks it reloads.
    static constexpr void (zlAniTypeClass::*kOrder[])() = {
        &zlAniTypeClass::AniEditTypeWu,
        &zlAniTypeClass::AniEditTypeChangAn,
        &zlAniTypeClass::AniEditTypeChangLiang,
        &zlAniTypeClass::AniEditTypeShanShou,
        &zlAniTypeClass::AniEditTypeCustom,
        &zlAniTypeClass::AniEditTypeZxLuShui,
        &zlAniTypeClass::AniEditTypeFxLuShui,
        &zlAniTypeClass::AniEditTypeSxLuShui,
        &zlAniTypeClass::AniEditTypeKzLuShui,
        &zlAniTypeClass::AniEditTypeZxDuiJi,
        &zlAniTypeClass::AniEditTypeFxDuiJi,
        &zlAniTypeClass::AniEditTypeSxDuiJi,
        &zlAniTypeClass::AniEditTypeKzDuiJi,
        &zlAniTypeClass::AniEditTypePengZhang,
        &zlAniTypeClass::AniEditTypeShouSou,
        &zlAniTypeClass::AniEditTypeHuXi,
        &zlAniTypeClass::AniEditTypeZxTuiJin,
        &zlAniTypeClass::AniEditTypeFxTuiJin,
        &zlAniTypeClass::AniEditTypeZxHuiTui,
        &zlAniTypeClass::AniEditTypeFxHuiTui,
        &zlAniTypeClass::AniEditTypeZxTuiLa,
        &zlAniTypeClass::AniEditTypeFxTuiLa,
        &zlAniTypeClass::AniEditTypeZxBuJin,
        &zlAniTypeClass::AniEditTypeFxBuJin,
    };
    // The range is set before any generator runs, because every Frame() those generators build
    // copies FirstChannel and LastChannel at that moment.
    GetCl_Cu();
    for (auto generator : kOrder)
        (this->*generator)();
    // Generators can leave planes with different frame counts, so the equaliser runs last to give
    // every plane one length and set ClipFrameCount.
    AniEditReDimPreTempUbound();
}

void zlAniTypeClass::AniEditReDimPreTempUbound()
{
    GetCl_Cu();
    DynArray<ClipPlane>& planes = ClipPlanes();
    // Only planes in the channel range decide the length, but the resize below touches every
    // plane. For example, range 1..3 with frame upper bounds 120, 200 and 150 resizes all planes
    // to 200. If no plane in the range is two-dimensional, longest stays 0.
    int32_t longest = 0;
    for (int32_t c = FirstChannel; c <= LastChannel; ++c)
        if (planes.InRange(c) && planes(c).Levels.Dims() == 2)
            longest = std::max(longest, planes(c).Levels.UBound(2));
    for (ClipPlane& plane : planes.Storage()) {
        if (plane.Levels.Dims() != 2)
            continue;
        try {
            AniGenFrame::ResizeFrames(plane, longest);
        } catch (const AniGenError&) {
            // A plane that cannot take that length keeps its own.
        }
    }
    // This is set to longest even when a resize above failed, so afterwards a plane may be shorter
    // than ClipFrameCount.
    ClipFrameCount() = longest;
}

AniRecord* zlAniTypeClass::CurrentSegment()
{
    const int32_t zu = CurrentZu();
    const int32_t id = CurrentAniId();
    DynArray<ZuRecord>& groups = MainData().Groups;
    // The segment id has no upper check here; InRange on the group's AniRecords decides whether it
    // exists.
    if (zu < 1 || zu > kMaxZu || id < 1 || !groups.InRange(zu))
        return nullptr;
    DynArray<AniRecord>& segments = groups(zu).AniRecords;
    return segments.InRange(id) ? &segments(id) : nullptr;
}

void zlAniTypeClass::AniConverTempToTureColor()
{
    // Equalising first means every plane the envelope shapes has the same frame length.
    AniEditReDimPreTempUbound();
    const AniRecord* segment = CurrentSegment();
    const int32_t frames = segment ? segment->ZhenCount : 0;
    const int32_t lamps = ZuInsHaoCountHook(CurrentZu());
    GetCl_Cu();
    // Without a segment, or with ZhenCount below 1, the planes stay equalised but unshaped.
    if (!segment || frames < 1)
        return;
    DynArray<ClipPlane>& planes = ClipPlanes();
    // Channel c uses the block Para[c], so the block index equals the channel index: 0 for a
    // single-colour group, 1..3 for a full-colour one.
    for (int32_t c = FirstChannel; c <= LastChannel; ++c)
        if (planes.InRange(c))
            AniGradientEnvelope::Apply(planes(c).Levels, segment->Para[c].GradientType,
                                       segment->Para[c].GradientLevels, frames, lamps);
}

void zlAniTypeClass::AniTempWriteToMainData(bool Save)
{
    (void)Save;
    WritePlanes(FirstChannel, LastChannel);
}

void zlAniTypeClass::AniCustomTempWriteToMainData()
{
    WritePlanes(1, 3);
}

void zlAniTypeClass::WritePlanes(int32_t first, int32_t last)
{
    AniRecord* segment = CurrentSegment();
    if (!segment)
        return;
    const int32_t frames = segment->ZhenCount;
    const int32_t lamps = ZuInsHaoCountHook(CurrentZu());
    // A count that cannot size the colour arrays leaves the segment as it is.
    if (frames < 0 || lamps < 0
        || static_cast<int64_t>(lamps) * (static_cast<int64_t>(frames) + 1) > AniGenFrame::kMaxPlaneBytes)
        return;

    // The stored colours are dropped and made anew (the arrays' storage is
    // reused where it can be).
    DynArray<LampFrames>& stored = segment->Frames;
    // Lamp entries run 0..lamps and colours run 0..frames, but the loops below write only lamps
    // 1..lamps and frames 1..frames.
    stored.ReDim(0, lamps);
    // Raw pointers to each lamp's colours are taken once, after every lamp's array is sized, so
    // the inner loop indexes them directly.
    std::vector<int32_t*> colors(static_cast<size_t>(lamps) + 1, nullptr);
    for (int32_t l = 1; l <= lamps; ++l) {
        stored(l).Colors.ReDim(0, frames);
        colors[static_cast<size_t>(l)] = stored(l).Colors.Data();
    }

    // Tiles of lamps by frames, so that both the plane rows (lamp fastest)
    // and each lamp's colours (frame fastest) are walked in cache.
    const DynArray<ClipPlane>& planes = ClipPlanes();
    for (int32_t c = first; c <= last; ++c) {
        const PlaneCells plane(planes, c);
        if (!plane.cells)
            continue;  // a missing plane leaves its component 0
        // Channels 0 and 1 both land in bits 0..7, 2 in 8..15 and 3 in 16..23. For c = 2, shift is
        // 8 and keep is ~0xFF00, so only the green byte is replaced and the other channels written
        // before it survive.
        const int shift = c <= 1 ? 0 : 8 * (c - 1);
        const int32_t keep = ~(0xFF << shift);
        // The lamp and frame ranges are clipped to both the plane's bounds and 1..lamps and
        // 1..frames. For example, a plane with lamps 0..50 and a group of 40 lamps writes lamps
        // 1..40.
        const int64_t firstLamp = std::max<int64_t>(1, plane.lb1);
        const int64_t lastLamp = std::min<int64_t>(lamps, plane.ub1);
        const int64_t firstFrame = std::max<int64_t>(1, plane.lb2);
        const int64_t lastFrame = std::min<int64_t>(frames, plane.ub2);
        for (int64_t l0 = firstLamp; l0 <= lastLamp; l0 += kTileLamps) {
            const int64_t l1 = std::min(lastLamp, l0 + kTileLamps - 1);
            for (int64_t f0 = firstFrame; f0 <= lastFrame; f0 += kTileFrames) {
                const int64_t f1 = std::min(lastFrame, f0 + kTileFrames - 1);
                for (int64_t l = l0; l <= l1; ++l) {
                    int32_t* out = colors[static_cast<size_t>(l)];
                    // in points at this lamp's column; each frame step moves one plane row of
                    // stride cells.
                    const uint8_t* in = plane.cells + (l - plane.lb1);
                    for (int64_t f = f0; f <= f1; ++f)
                        out[f] = (out[f] & keep) | (static_cast<int32_t>(in[(f - plane.lb2) * plane.stride]) << shift);
                }
            }
        }
    }
}

bool zlAniTypeClass::AniMaindataWriteToTempdata()
{
    const AniRecord* segment = CurrentSegment();
    if (!segment)
        return false;
    const int32_t lamps = std::max(0, ZuInsHaoCountHook(CurrentZu()));
    // A segment with no frames still loads kEmptySegmentFrames empty frames, so the editor has
    // planes to work on.
    int32_t frames = segment->ZhenCount < 1 ? kEmptySegmentFrames : segment->ZhenCount;
    bool whole = true;
    try {
        // When the size check fails, frames becomes 0, so the planes below are sized 0..lamps by
        // 0..0 and the result is false.
        AniGenFrame::CheckPlaneSize(lamps, frames);
    } catch (const AniGenError&) {
        // Too long to load: four empty planes of the group's lamps.
        frames = 0;
        whole = false;
    }

    // Four planes anew (their storage is reused where it can be).
    DynArray<ClipPlane>& planes = ClipPlanes();
    // Four planes are always made, whatever the group type, so both the single-colour plane 0 and
    // the full-colour planes 1..3 exist.
    planes.ReDim(0, 3);
    for (ClipPlane& plane : planes.Storage())
        plane.Levels.ReDim(0, lamps, 0, frames);

    // ZhenCount 0 skips the reading: the result stays true, with kEmptySegmentFrames dark frames.
    if (whole && segment->ZhenCount != 0) {
        const DynArray<LampFrames>& stored = segment->Frames;
        if (!stored.IsDimensioned()) {
            whole = false;
        } else {
            // Each stored lamp's colours as far as they go; the rest stays
            // dark.
            const int32_t lastStored = std::min(lamps, stored.UBound());
            std::vector<const int32_t*> colors(static_cast<size_t>(lamps) + 1, nullptr);
            std::vector<int32_t> known(static_cast<size_t>(lamps) + 1, 0);
            for (int32_t l = 1; l <= lastStored; ++l) {
                const DynArray<int32_t>* c = stored.InRange(l) ? &stored(l).Colors : nullptr;
                // The colours must be one-dimensional and start at 0, so that index f is frame f.
                if (!c || c->Dims() != 1 || c->LBound() != 0) {
                    whole = false;
                    continue;
                }
                // known holds how many frames can be read for this lamp. For example, ZhenCount
                // 100 with colours 0..80 fills frames 1..80, leaves 81..100 dark and makes the
                // result false.
                known[static_cast<size_t>(l)] = std::min(frames, c->UBound());
                if (known[static_cast<size_t>(l)] < frames)
                    whole = false;
                colors[static_cast<size_t>(l)] = c->Data();
            }
            // Planes are 0..lamps wide with both lower bounds 0, so cell (l, f) is at f * stride +
            // l.
            const size_t stride = static_cast<size_t>(lamps) + 1;
            uint8_t* const red = planes(0).Levels.Data();
            uint8_t* const red1 = planes(1).Levels.Data();
            uint8_t* const green = planes(2).Levels.Data();
            uint8_t* const blue = planes(3).Levels.Data();
            for (int32_t l0 = 1; l0 <= lastStored; l0 += kTileLamps) {
                const int32_t l1 = std::min(lastStored, l0 + kTileLamps - 1);
                for (int32_t f0 = 1; f0 <= frames; f0 += kTileFrames) {
                    const int32_t f1 = std::min(frames, f0 + kTileFrames - 1);
                    for (int32_t l = l0; l <= l1; ++l) {
                        const int32_t* in = colors[static_cast<size_t>(l)];
                        const int32_t last = std::min(f1, known[static_cast<size_t>(l)]);
                        for (int32_t f = f0; f <= last; ++f) {
                            const uint32_t color = static_cast<uint32_t>(in[f]);
                            const size_t at = static_cast<size_t>(f) * stride + static_cast<size_t>(l);
                            // The low byte goes into both plane 0 and plane 1, so a single-colour
                            // read from plane 0 and a full-colour read from planes 1..3 both find
                            // red.
                            red[at] = red1[at] = static_cast<uint8_t>(color);
                            green[at] = static_cast<uint8_t>(color >> 8);
                            blue[at] = static_cast<uint8_t>(color >> 16);
                        }
                    }
                }
            }
        }
    }
    return whole;
}

bool zlAniTypeClass::TypeIsCustom() const
{
    const AniRecord* segment = CurrentSegment();
    if (!segment)
        return false;
    // Every block of Para must be custom; a single block of another type makes this false, and so
    // does a missing segment.
    return std::all_of(std::begin(segment->Para), std::end(segment->Para),
                       [](const AniEditPara& p) { return p.AniType == kAniTypeCustom; });
}
