/*
 * Builds the expected plane of each section effect straight from its definition, for cell-by-cell
 * comparison with the generators. Swell (types 13 to 15) and Push (types 16 to 23) size a Plane
 * from the block's loop fields and light cells through Light, which drops frame 0 and throws for
 * any other cell outside the plane. GradientK scales GradientLevels into extra frames for both.
 * operator== compares a Plane with a generated DynArray, and FrameRows prints a generated plane
 * frame by frame.
 */
#pragma once
// The swell and push families written out index by index, lamp by lamp and
// section by section, as the effects are defined, for comparison with the
// generators. A cell outside the plane throws.
#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/AniEditPara.h"
#include "core/ClipPlane.h"
#include "foundation/Numeric.h"

namespace section_rules {

// Ten lamps all lit, all dark.
inline const std::string kAll(10, '#');
inline const std::string kNone(10, '.');

// (lamp 0..L) x (frame 0..T) of 0/255.
struct Plane {
    int32_t lamps = 0, frames = 0;
    // Frame-major, with L + 1 cells per frame: with L = 10, lamp 3 of frame 2 is cell 2 x 11 + 3 =
    // 25.
    std::vector<uint8_t> cells;
    Plane(int32_t l, int32_t t) : lamps(l), frames(t), cells((static_cast<size_t>(l) + 1) * (static_cast<size_t>(t) + 1), 0) {}
    void Light(int64_t lamp, int64_t frame)
    {
        // LoopStart 0 puts a first step on frame 0, which is dropped rather than treated as out of
        // range.
        if (frame == 0)
            return;
        if (frame < 0 || frame > frames || lamp < 0 || lamp > lamps)
            throw std::out_of_range("cell");
        cells[static_cast<size_t>(frame) * (static_cast<size_t>(lamps) + 1) + static_cast<size_t>(lamp)] = 255;
    }
    bool operator==(const DynArray<uint8_t>& l) const
    {
        if (l.Dims() != 2 || l.UBound(1) != lamps || l.UBound(2) != frames)
            return false;
        return std::equal(cells.begin(), cells.end(), l.Data());
    }
};

// 0 without a gradient, 1 when bit 2 is set, otherwise 2: g = 1 gives 2 and g = 2 gives 1.
inline int32_t GradientK(int32_t g)
{
    int32_t k = g != 0 ? 2 : 0;
    if ((g & 2) != 0)
        k -= 1;
    return k;
}

// Types 13..15.
inline Plane Swell(int32_t type, const AniEditPara& b, int32_t lamps)
{
    const int32_t n = b.LoopCount, w = b.LoopWidth, s = b.LoopStart;
    const int32_t k = GradientK(b.GradientType);
    // The 0.001 nudge rounds exact halves up, while len rounds them to even: L = 10, n = 4 gives
    // r1 = 3 but len = 2.
    const int32_t r1 = RoundHalfEven(static_cast<double>(lamps) / n + 0.001);
    const int32_t h = RoundHalfEven(r1 / 2.0 + 0.001);
    const int32_t len = RoundHalfEven(static_cast<double>(lamps) / n);
    const bool two = lamps % (2 * n) == 0;
    auto band = [&](Plane& p, int64_t r, int64_t f) {
        for (int32_t c = 1; c <= n; ++c) {
            // With L = 10, n = 2 and len = 5 the centres are 3 and 8, so radius 1 lights lamps 2-4
            // and 7-9; a second centre lamp is added when L divides by 2n.
            const int64_t c1 = static_cast<int64_t>(c - 1) * len + RoundHalfEven(len / 2.0 + 0.0001);
            const int64_t c2 = two ? c1 + 1 : c1;
            for (int64_t x = c1 - r; x <= c2 + r; ++x)
                if (x >= 1 && lamps >= 1)
                    p.Light(std::min<int64_t>(x, lamps), f);
        }
    };
    if (type != 15) {
        const int32_t e = k * b.GradientLevels, period = h + 2 + e;
        Plane p(lamps, w * period + s);
        for (int32_t t = 1; t <= w; ++t) {
            if (type == 13) {
                // The last growing step falls on the period's final frame and is kept only when a
                // gradient lengthens the period.
                for (int32_t st = 1; st <= h + 2; ++st)
                    if (st <= period - 1)
                        band(p, st - 1, s + static_cast<int64_t>(t - 1) * period + st - 1);
            } else {
                for (int32_t st = 1; st <= h + 1; ++st)
                    band(p, h + 1 - st, s + static_cast<int64_t>(t - 1) * period + st - 1);
            }
        }
        return p;
    }
    // Runs 2w phases, each with half the gradient: odd phases grow the radius, even phases shrink
    // it from h - 1 (h - 2 with two centre lamps) and skip negative radii.
    const int32_t e = RoundHalfEven(k * b.GradientLevels / 2.0), period = h + 2 + e;
    Plane p(lamps, s + 2 * w * period);
    for (int32_t d = 1; d <= 2 * w; ++d) {
        const int64_t base = s + static_cast<int64_t>(d - 1) * period;
        if (d % 2 == 1) {
            for (int32_t st = 1; st <= period; ++st)
                band(p, st - 1, base + st - 1);
        } else {
            for (int32_t st = 1; st <= h + 2; ++st) {
                const int32_t kk = std::max(1, h + 2 - st);
                const int32_t r = two ? kk - 3 : kk - 2;
                if (r >= 0)
                    band(p, r, base + st - 1);
            }
        }
    }
    return p;
}

// Types 16..23. Each bar: reverse?, below 1 clamped?, above L clamped?
struct BarRule {
    bool reverse, clampBelow, clampAbove;
};

inline Plane Push(int32_t type, const AniEditPara& b, int32_t lamps)
{
    const int32_t n = b.LoopCount, w = b.LoopWidth, s = b.LoopStart;
    const int32_t k = GradientK(b.GradientType);
    const int32_t q = RoundHalfEven(static_cast<double>(lamps) / n + 0.001);
    const int32_t len = RoundHalfEven(static_cast<double>(lamps) / n);
    // Indexed by type - 16; second is read only for types 20 to 23, as the bar of their second
    // phase.
    static const BarRule first[] = {{false, false, true}, {true, false, false}, {false, true, true}, {true, true, true},
                                    {false, false, false}, {true, true, true}, {false, false, false}, {true, false, false}};
    static const BarRule second[] = {{}, {}, {}, {}, {false, false, false}, {true, true, true}, {true, true, true}, {false, true, true}};
    auto bar = [&](Plane& p, const BarRule& rule, int64_t m, int64_t f) {
        if (m <= 0 || lamps < 1)  // lamp 0 stays dark
            return;
        for (int32_t c = 1; c <= n; ++c)
            for (int64_t i = 1; i <= m; ++i) {
                // Forward bars count up from lamp (c - 1) len + 1, reverse bars down from c len;
                // with L = 6, N = 4 and len = 2, section 4 covers lamps 7 and 8, which the rule
                // skips or clamps.
                int64_t x = rule.reverse ? static_cast<int64_t>(c) * len - i + 1 : static_cast<int64_t>(c - 1) * len + i;
                if (x < 1) {
                    if (!rule.clampBelow)
                        continue;
                    x = 1;
                }
                if (x > lamps) {
                    if (!rule.clampAbove)
                        continue;
                    x = lamps;
                }
                p.Light(x, f);
            }
    };
    const BarRule& a = first[type - 16];
    const BarRule& z = second[type - 16];
    if (type <= 19) {
        const int32_t e = k * b.GradientLevels, period = q + 1 + e;
        Plane p(lamps, w * period + s);
        // Push grows lengths 1..q and retreat shrinks lengths q + 1..2; the step of index q + 1
        // lands on the period's last frame and is dropped without a gradient.
        for (int32_t t = 1; t <= w; ++t)
            for (int32_t j = 1; j <= q + 1; ++j)
                if (j < period)
                    bar(p, a, type <= 17 ? j : q + 2 - j, s + static_cast<int64_t>(t - 1) * period + j - 1);
        return p;
    }
    const bool pushPull = type <= 21;
    // Push-pull takes half the gradient frames per phase and step takes a quarter, rounded half to
    // even: g = 2, G = 2 gives round(0.5) = 0.
    const int32_t e = RoundHalfEven(k * b.GradientLevels / (pushPull ? 2.0 : 4.0));
    const int32_t period = pushPull ? q + 1 + e : q + e;
    Plane p(lamps, s + 2 * w * period);
    for (int32_t d = 1; d <= 2 * w; ++d) {
        const int64_t base = s + static_cast<int64_t>(d - 1) * period;
        if (d % 2 == 1) {
            for (int32_t j = 1; j <= (pushPull ? period - 1 : period); ++j)
                bar(p, a, j, base + j - 1);
        } else {
            for (int32_t j = 1; j <= q; ++j)
                bar(p, z, q + 1 - j, base + j - (type == 20 ? 2 : 1));
        }
    }
    return p;
}

// Frames 1..T of plane c, each as its lamps 1..L: '#' for 255, '.' for 0.
inline std::vector<std::string> FrameRows(int c)
{
    const DynArray<uint8_t>& l = ClipPlanes()(c).Levels;
    std::vector<std::string> rows;
    for (int32_t f = 1; f <= l.UBound(2); ++f) {
        std::string row;
        for (int32_t lamp = 1; lamp <= l.UBound(1); ++lamp)
            row += l(lamp, f) == 255 ? '#' : l(lamp, f) == 0 ? '.' : '?';
        rows.push_back(row);
    }
    return rows;
}

} // namespace section_rules
