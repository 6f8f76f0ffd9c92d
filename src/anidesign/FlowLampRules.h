#pragma once
// What the flow-strip drawing computes, without a picture: which lamps of a
// path are lit in a frame, and the box each lamp is drawn in.
//
// The lamps of a path form blocks 0, 1, 2, ... of LampWidth lamps counted
// from the path's first lamp (forward) or its last (reverse); block k is lit
// in frame f when k mod Ways = ((f - 1) \ Speed) mod Ways, with division
// truncating toward zero and a remainder with the dividend's sign (so frame 0
// at Speed 1 lights nothing). A block running past the path's end is cut.
#include <QRect>
#include <cstdint>
#include <vector>

struct FlowLitRule {
    int32_t FlowType = 1;   // 2 reverse, anything else forward
    int32_t Speed = 1;
    int32_t Ways = 1;
    int32_t LampWidth = 1;
    // A record with Speed, Ways or LampWidth below 1 lights nothing.
    bool Drawable() const { return Speed >= 1 && Ways >= 1 && LampWidth >= 1; }
};

// Lamp size of a diameter at a zoom: t = Diameter x zoom / 100 rounded half
// to even; the box reaches lo pixels before the centre and hi after it,
// hi = ceil(t / 2), lo = floor(t / 2), each at least 1.
struct FlowLampSize {
    int32_t t = 0;
    int32_t hi = 1;
    int32_t lo = 1;
    bool operator==(const FlowLampSize&) const = default;
};

class FlowLampRules {
public:
    // Calls visit(d) for each lit lamp d of a path whose last lamp index is
    // L, block by block from the path's start (forward) or end (reverse).
    template <class Visit>
    static void ForEachLit(int32_t L, const FlowLitRule& rule, int32_t frame, Visit&& visit)
    {
        if (!rule.Drawable() || L < 0)
            return;
        const int64_t lw = rule.LampWidth;
        const int64_t cycle = static_cast<int64_t>(rule.Ways) * lw;
        const int64_t phase = ((static_cast<int64_t>(frame) - 1) / rule.Speed) % rule.Ways;
        const int64_t start = phase * lw;
        // Blocks start at multiples of LampWidth from 0, so the lit ones are
        // start, start + Ways x LampWidth, ...; a negative start is none.
        if (start < 0 || start > L)
            return;
        const bool reverse = rule.FlowType == 2;
        for (int64_t b = start; b <= L; b += cycle) {
            for (int64_t j = 0; j < lw; ++j) {
                const int64_t d = reverse ? L - j - b : b + j;
                if (d > L || d < 0)
                    return;
                visit(static_cast<int32_t>(d));
            }
        }
    }
    // The lit lamps as a list (for tests and tools).
    static std::vector<int32_t> LitLamps(int32_t L, const FlowLitRule& rule, int32_t frame);

    static FlowLampSize LampSize(int32_t Diameter, int32_t zoom);
    // The widest lamp drawn, in pixels: a larger box comes only from a
    // damaged record or a zoom no view offers, and is not drawn.
    static constexpr int64_t kMaxLampSide = 1 << 14;
    // The box of a lamp centred at (X, Y) pixels at 100 %: corners
    // (X z - lo, Y z - lo) and (X z + hi, Y z + hi) rounded half to even,
    // z = zoom / 100; the right and bottom edge are outside the box. An
    // empty rectangle when a corner does not fit 32 bits (a damaged point) or
    // the box is wider than kMaxLampSide.
    static QRect LampBox(float X, float Y, double z, const FlowLampSize& size);
};
