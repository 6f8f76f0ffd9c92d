/*
 * Generates the flow effects. Generate gives AniGenFrame two callbacks: one returns a block's
 * frame total through Total, and one paints a plane. For each frame the painter takes the type's
 * one or two paths from PathsOf. AniBandRule then yields each path's lit position runs, which are
 * mapped to lamp indices and filled with kLit in that frame's row.
 */
#include "animation/AniFlowEffects.h"

#include "animation/AniBandRule.h"
#include "core/AniTypeCodes.h"

int32_t AniFlowEffects::FadeReserve(const AniEditPara& block)
{
    // E.g. 4 gradient levels reserve 8 frames; no gradient reserves none.
    return block.GradientType != 0 ? AniGenFrame::Mul(2, block.GradientLevels) : 0;
}

int32_t AniFlowEffects::Total(int32_t type, const AniEditPara& b, int32_t lamps)
{
    // E.g. W=3, S=2, n=4: the blocks take (3+2)x4=20 frames.
    const int32_t blocks = AniGenFrame::Mul(AniGenFrame::Add(b.LoopWidth, b.LoopSpacing), b.LoopCount);
    const int32_t fade = FadeReserve(b);
    if (type == kAniTypeFlowForward || type == kAniTypeFlowReverse)
        return AniGenFrame::Add(AniGenFrame::Add(AniGenFrame::Add(blocks, fade), b.LoopStart), lamps);
    // The contracting and expanding flows take half the lamps, in double.
    double t = blocks;
    // With an odd lamp count the half lamp goes to AniGenFrame::Round, e.g. 20+4.5+5+0=29.5 before
    // rounding.
    t += lamps / 2.0;
    t += b.LoopStart;
    t += fade;
    return AniGenFrame::Round(t);
}

int AniFlowEffects::PathsOf(int32_t type, int32_t lamps, Path paths[2])
{
    switch (type) {
    case kAniTypeFlowForward:
        // Position p is lamp p.
        paths[0] = Path{0, 1, lamps};
        return 1;
    case kAniTypeFlowReverse:
        // Position 1 is lamp L and position L is lamp 1.
        paths[0] = Path{lamps + 1, -1, lamps};
        return 1;
    case kAniTypeFlowContract: {
        // E.g. L=7, H=4: lamps 1..4 and 7..4, so both paths end on the middle lamp 4.
        const int32_t half = AniGenFrame::HalfCount(lamps);
        paths[0] = Path{0, 1, half};
        paths[1] = Path{lamps + 1, -1, half};
        return 2;
    }
    case kAniTypeFlowExpand: {
        const int32_t half = AniGenFrame::HalfCount(lamps);
        // E.g. L=7: lamps 4..7 and 4..1; L=8: lamps 5..8 and 4..1.
        paths[0] = Path{lamps / 2, 1, half};
        paths[1] = Path{half + 1, -1, half};
        return 2;
    }
    default:
        AniGenFrame::Fail("not a flow type");
    }
}

void AniFlowEffects::Generate(const AniGenFrame& frame, int32_t type)
{
    frame.Generate(
        type, [type](const AniEditPara& b, int32_t lamps) { return Total(type, b, lamps); },
        [type](const AniEditPara& b, const AniGenFrame::Plane& plane) {
            Path paths[2];
            const int count = PathsOf(type, plane.Lamps, paths);
            // One rule per block, built once and reused for every frame and path.
            const AniBandRule band(b.LoopStart, b.LoopWidth, b.LoopSpacing, b.LoopCount);
            for (int32_t f = 1; f <= plane.Frames; ++f) {
                uint8_t* row = plane.Row(f);
                for (int i = 0; i < count; ++i) {
                    const Path& path = paths[i];
                    band.ForEachLitRun(f, path.Length, [&](int64_t from, int64_t to) {
                        // Step -1 makes from map to the higher lamp, hence the swap; the inclusive
                        // run a..z is written at those lamp indices in the row.
                        int64_t a = path.Base + path.Step * from;
                        int64_t z = path.Base + path.Step * to;
                        if (a > z)
                            std::swap(a, z);
                        std::fill(row + a, row + z + 1, AniGenFrame::kLit);
                    });
                }
            }
        });
}
