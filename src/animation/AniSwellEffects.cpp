#include "animation/AniSwellEffects.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "animation/AniSections.h"
#include "core/AniTypeCodes.h"

namespace {

// The sections of one block and the bands around their middles.
class Middles {
public:
    Middles(int32_t lamps, int32_t count)
        : sections_(lamps, count),
          half_(AniGenFrame::Round(sections_.Steps() / 2.0 + 0.001)),
          offset_(AniGenFrame::Round(sections_.Length() / 2.0 + 0.0001)),
          two_(lamps % (2 * static_cast<int64_t>(count)) == 0)
    {
    }

    // h, the steps by which a band widens.
    int32_t Half() const { return half_; }
    // Every section has two middle lamps.
    bool Two() const { return two_; }

    // Lights in a row the band of half-width r of every section: the lamps
    // c1 - r .. c2 + r around its middle lamps c1 and c2.
    void LightBand(uint8_t* row, int64_t r) const
    {
        const int64_t length = sections_.Length();
        sections_.LightSections(row, AniSections::Edges{false, true}, [&](int64_t c) {
            const int64_t c1 = (c - 1) * length + offset_;
            return std::pair<int64_t, int64_t>(c1 - r, c1 + (two_ ? 1 : 0) + r);
        });
    }

private:
    AniSections sections_;
    int32_t half_;
    int32_t offset_;
    bool two_;
};

} // namespace

void AniSwellEffects::Generate(const AniGenFrame& frame, int32_t type)
{
    if (type != kAniTypeSwell && type != kAniTypeShrink && type != kAniTypeBreathe)
        AniGenFrame::Fail("not a swell type");
    const bool breathe = type == kAniTypeBreathe;
    // What the total found, for the lighting of the same block.
    std::optional<Middles> middles;
    int32_t period = 0;

    frame.Generate(
        type,
        [&](const AniEditPara& b, int32_t lamps) {
            middles.emplace(lamps, b.LoopCount);
            // The breathe takes half the gradient's frames into each of its
            // two phases.
            const int32_t fade = AniSections::GradientFrames(b, breathe ? 2 : 1);
            period = AniGenFrame::Add(AniGenFrame::Add(middles->Half(), 2), fade);
            if (breathe)
                return AniGenFrame::Add(b.LoopStart, AniGenFrame::Mul(AniGenFrame::Mul(2, b.LoopWidth), period));
            return AniGenFrame::Add(AniGenFrame::Mul(b.LoopWidth, period), b.LoopStart);
        },
        [&](const AniEditPara& b, const AniGenFrame::Plane& plane) {
            const Middles& m = *middles;
            const int64_t h = m.Half();
            switch (type) {
            case kAniTypeSwell: {
                // Half-widths 0, 1, ... while a frame of the period is left.
                const AniSections::PhaseSteps steps{std::min<int64_t>(h + 2, int64_t{period} - 1), 0};
                AniSections::RunPhases(plane, b.LoopStart, period, b.LoopWidth, steps, steps,
                                       [&](int64_t, int64_t j, uint8_t* row) { m.LightBand(row, j - 1); });
                break;
            }
            case kAniTypeShrink: {
                const AniSections::PhaseSteps steps{h + 1, 0};
                AniSections::RunPhases(plane, b.LoopStart, period, b.LoopWidth, steps, steps,
                                       [&](int64_t, int64_t j, uint8_t* row) { m.LightBand(row, h + 1 - j); });
                break;
            }
            default: {
                // Swelling through the whole period, then shrinking from
                // K - 2 (one middle lamp) or K - 3 (two) with
                // K = max(1, h + 2 - j).
                const int64_t narrower = m.Two() ? 3 : 2;
                AniSections::RunPhases(
                    plane, b.LoopStart, period, 2 * static_cast<int64_t>(b.LoopWidth), {period, 0}, {h + 2, 0},
                    [&](int64_t d, int64_t j, uint8_t* row) {
                        if (d % 2 == 1) {
                            m.LightBand(row, j - 1);
                            return;
                        }
                        const int64_t r = std::max<int64_t>(1, h + 2 - j) - narrower;
                        if (r >= 0)
                            m.LightBand(row, r);
                    });
                break;
            }
            }
        });
}
