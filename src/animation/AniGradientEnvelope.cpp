/*
 * Shapes a plane's lit (255) cells into gradient levels in place, treating each lamp column as a
 * sequence of frames. ModeOf maps the gradient type to a step count and to which edges are
 * instant. Apply clips the work to the cells the plane really has, then chooses one of three
 * passes: a plain threshold when there is one step and both edges are instant, a table-driven pass
 * with per-lamp state arrays for up to 65536 steps, and the general Step on EnvelopeState for
 * larger step counts. Every lamp starts at level 0 with no rise pending, and each cell is read
 * once before its level is written.
 */
#include "animation/AniGradientEnvelope.h"

#include <algorithm>
#include <vector>

#include "core/AniTypeCodes.h"
#include "foundation/Numeric.h"

AniGradientEnvelope::Mode AniGradientEnvelope::ModeOf(int32_t gradientType, int32_t gradientLevels)
{
    Mode m;
    switch (gradientType) {
    case kGradientStandard:
        m = Mode{gradientLevels, false, false};
        break;
    case kGradientFallOnly:
        m = Mode{gradientLevels, true, false};
        break;
    case kGradientRiseOnly:
        m = Mode{gradientLevels, false, true};
        break;
    default:  // none, and types the editor does not offer
        m = Mode{1, true, true};
        break;
    }
    // Levels are computed as k x 255 / steps, so zero or negative GradientLevels are taken as one
    // step.
    if (m.steps < 1)
        m.steps = 1;
    return m;
}

void AniGradientEnvelope::Apply(DynArray<uint8_t>& levels, int32_t gradientType, int32_t gradientLevels,
                                int32_t frames, int32_t lamps)
{
    if (levels.Dims() != 2 || levels.Size() == 0)
        return;
    const int64_t lb1 = levels.LBound(1);
    const int64_t lb2 = levels.LBound(2);
    // The shaped area is both the requested 1..lamps by 1..frames and the array's own bounds, so a
    // plane with other bounds is touched only where it has cells.
    const int64_t firstLamp = std::max<int64_t>(1, lb1);
    const int64_t lastLamp = std::min<int64_t>(lamps, levels.UBound(1));
    const int64_t firstFrame = std::max<int64_t>(1, lb2);
    const int64_t lastFrame = std::min<int64_t>(frames, levels.UBound(2));
    if (firstLamp > lastLamp || firstFrame > lastFrame)
        return;
    const size_t stride = static_cast<size_t>(levels.Count(1));
    const size_t width = static_cast<size_t>(lastLamp - firstLamp + 1);
    uint8_t* const cells = levels.Data();
    // The row pointer allows for nonzero lower bounds: it skips (f - lb2) rows of stride cells,
    // then (firstLamp - lb1) cells within the row.
    auto rowOf = [&](int64_t f) { return cells + static_cast<size_t>(f - lb2) * stride + (firstLamp - lb1); };

    const Mode mode = ModeOf(gradientType, gradientLevels);
    constexpr int64_t kTableSteps = 1 << 16;
    // With one step and both edges instant, a level can only be 0 or 255, so a cell keeps 255 only
    // where it was lit.
    if (mode.steps == 1 && mode.instantRise && mode.instantFall) {
        // One step, both edges instant: lit cells stay 255, all others go to 0.
        for (int64_t f = firstFrame; f <= lastFrame; ++f) {
            uint8_t* row = rowOf(f);
            for (size_t i = 0; i < width; ++i)
                row[i] = row[i] == 255 ? 255 : 0;
        }
        return;
    }

    if (mode.steps <= kTableSteps) {
        // The usual step counts: a table of levels and 32-bit state kept
        // lamp by lamp in separate arrays, so the pass over a frame runs
        // without branches.
        std::vector<uint8_t> table(static_cast<size_t>(mode.steps) + 1);
        // Each table entry is k x 255 / steps rounded half to even; with 4 steps the table is 0,
        // 64 (63.75), 128 (127.5), 191 (191.25), 255.
        for (int64_t k = 0; k <= mode.steps; ++k)
            table[static_cast<size_t>(k)] =
                static_cast<uint8_t>(RoundHalfEven(static_cast<double>(k) * 255 / static_cast<double>(mode.steps)));
        const int32_t steps = static_cast<int32_t>(mode.steps);
        // These values mirror Step: a lit cell resets the run to steps when the rise is instant,
        // ending the rise at once, and to 0 otherwise. An instant fall subtracts steps + 1, so the
        // clamp drops the level straight to 0.
        const int32_t runOnLit = mode.instantRise ? steps : 0;
        const int32_t fall = mode.instantFall ? steps + 1 : 1;
        const bool instantRise = mode.instantRise;
        std::vector<int32_t> level(width, 0), run(width, 0);
        std::vector<uint8_t> rising(width, 0);
        for (int64_t f = firstFrame; f <= lastFrame; ++f) {
            uint8_t* row = rowOf(f);
            for (size_t i = 0; i < width; ++i) {
                const bool lit = row[i] == 255;
                // Worked case with 3 steps, both edges gradual, and a lamp lit only in frame 1:
                // the levels go 1, 2, 3, then 2, 1, 0, which write 85, 170, 255, 170, 85, 0.
                int32_t r = lit ? runOnLit : run[i];
                int32_t k = lit && instantRise ? steps : level[i];
                const bool up = lit || rising[i];
                k = up ? k + 1 : k - fall;
                r = up ? r + 1 : r;
                k = std::clamp(k, 0, steps);
                level[i] = k;
                run[i] = r;
                // The lamp keeps rising, or holds at the top, until its run reaches steps frames
                // after the last lit cell.
                rising[i] = up && r < steps;
                row[i] = table[static_cast<size_t>(k)];
            }
        }
        return;
    }

    // Above 65536 steps no table is built, and each level is computed from Step with 64-bit state.
    std::vector<EnvelopeState> state(width);
    for (int64_t f = firstFrame; f <= lastFrame; ++f) {
        uint8_t* row = rowOf(f);
        for (size_t i = 0; i < width; ++i)
            row[i] = static_cast<uint8_t>(RoundHalfEven(static_cast<double>(Step(state[i], row[i], mode)) * 255
                                                        / static_cast<double>(mode.steps)));
    }
}
