/*
 * Implements the four simplest effect types, each as a total callback and a light callback passed
 * to AniGenFrame::Generate. None and always dark only size the plane and leave it as CreatePlane
 * made it, all zeros. Always on lights every lamp in frames 1..T, and flash lights bursts of
 * OnPeriod frames after LoopStart dark frames.
 */
#include "animation/AniSimpleEffects.h"

#include "core/AniTypeCodes.h"

void AniSimpleEffects::None(const AniGenFrame& frame)
{
    frame.Generate(
        kAniTypeNone, [](const AniEditPara&, int32_t) { return 0; },
        [](const AniEditPara&, const AniGenFrame::Plane&) {});
}

void AniSimpleEffects::AlwaysDark(const AniGenFrame& frame)
{
    frame.Generate(
        kAniTypeAlwaysDark, [](const AniEditPara& p, int32_t) { return p.OffPeriod; },
        [](const AniEditPara&, const AniGenFrame::Plane&) {});
}

void AniSimpleEffects::AlwaysOn(const AniGenFrame& frame)
{
    frame.Generate(
        kAniTypeAlwaysOn, [](const AniEditPara& p, int32_t) { return p.OnPeriod; },
        [](const AniEditPara&, const AniGenFrame::Plane& plane) {
            // A plane whose only lamp index is 0 has no lamp to light.
            if (plane.Lamps < 1)
                return;
            for (int32_t f = 1; f <= plane.Frames; ++f)
                plane.LightLamps(f, 1, plane.Lamps);
        });
}

void AniSimpleEffects::Flash(const AniGenFrame& frame)
{
    frame.Generate(
        kAniTypeFlash,
        [](const AniEditPara& p, int32_t) {
            // Negative fields are rejected before any arithmetic, which lets the light callback
            // assume every flash falls within the plane.
            if (p.OnPeriod < 0 || p.OffPeriod < 0 || p.LoopWidth < 0 || p.LoopStart < 0)
                AniGenFrame::Fail("negative flash parameter");
            const int32_t period = AniGenFrame::Add(p.OnPeriod, p.OffPeriod);
            // For example, OnPeriod 2, OffPeriod 3, LoopWidth 4 and LoopStart 1 give T = 5 x 4 + 1
            // = 21.
            return AniGenFrame::Add(AniGenFrame::Mul(period, p.LoopWidth), p.LoopStart);
        },
        [](const AniEditPara& p, const AniGenFrame::Plane& plane) {
            // An OnPeriod of 0 lights no frame.
            if (plane.Lamps < 1 || p.OnPeriod == 0)
                return;
            // Flash k (0-based) lights frames LoopStart + k x period + 1 ..
            // LoopStart + k x period + OnPeriod; with no negative field these
            // all lie in 1..T.
            const int64_t period = static_cast<int64_t>(p.OnPeriod) + p.OffPeriod;
            for (int64_t k = 0; k < p.LoopWidth; ++k) {
                // With the example above, the flashes start at frames 2, 7, 12 and 17 and light
                // 2-3, 7-8, 12-13 and 17-18; frames 19..21 stay dark.
                const int64_t first = p.LoopStart + k * period + 1;
                // These checks against Frames keep every write inside the plane.
                if (first > plane.Frames)
                    break;
                for (int64_t f = first; f < first + p.OnPeriod && f <= plane.Frames; ++f)
                    plane.LightLamps(static_cast<int32_t>(f), 1, plane.Lamps);
            }
        });
}
