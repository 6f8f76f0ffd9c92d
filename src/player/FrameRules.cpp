/*
 * Holds the plain composing rules: a table of rounded level products built once, clamping of
 * levels, reading an element's colour at a frame, choosing the shown flow-line groups, the
 * background picture, and drawing one element pixel by pixel. CompositeElement takes the element's
 * frame values from ElementFrameValues and scales colour bytes by the level byte through the
 * table, with SaneLevel keeping any float level in [0, 1] before rounding. BuildBackground draws
 * only background elements, which CompositeElement skips.
 */
#include "player/FrameRules.h"

#include "foundation/Numeric.h"

#include <algorithm>
#include <cmath>

const LevelProductTable& LevelProducts()
{
    // Built on the first call only. The level is rounded to float as a / 255 and then widened to
    // double, so each entry rounds a float level times b; for example a = 255 and b = 200 gives
    // 200.
    static const LevelProductTable table = [] {
        LevelProductTable t{};
        for (int a = 0; a < 256; ++a) {
            const float level = static_cast<float>(a) / 255.0f;
            for (int b = 0; b < 256; ++b)
                t[a][b] = static_cast<uint8_t>(RoundHalfEven(static_cast<double>(level) * b));
        }
        return t;
    }();
    return table;
}

float SaneLevel(float level)
{
    // A NaN compares false, so NaN, zero and negative levels all give 0.
    if (!(level > 0.0f))  // also not a number
        return 0.0f;
    return level > 1.0f ? 1.0f : level;
}

uint8_t RoundLevelProduct(float level, uint8_t b)
{
    return static_cast<uint8_t>(RoundHalfEven(static_cast<double>(SaneLevel(level)) * b));
}

FrameValues ElementFrameValues(const PlayElement& element, int32_t frame)
{
    FrameValues v;
    const DynArray<PlayFrameColor>& colors = element.Colors;
    // Only a one-dimensional list reaching index 1 has frames; anything else keeps the defaults of
    // full level and frameless.
    if (colors.Dims() != 1 || colors.UBound() < 1)
        return v;  // no frames: full level, frameless
    v.Frameless = false;
    // The level byte is the red byte of the frame colour; frame 0 or a frame past the list gives
    // level 0, so table row 0 turns scaled colours black.
    if (frame >= 1 && colors.InRange(frame)) {
        const PlayFrameColor& c = colors(frame);
        v.LevelByte = c.R;
        v.R = c.R;
        v.G = c.G;
        v.B = c.B;
    } else {
        // The colour list ends before the show does.
        v.LevelByte = 0;
    }
    return v;
}

FlowLineGroups FlowLineGroups::FromProject(const MainDataRecord& project)
{
    FlowLineGroups shown;
    // Only groups 1 to 120 count, and only those with a play order and a first animation record;
    // ShowLines of that record's first Para decides.
    for (int32_t g = 1; g <= 120; ++g) {
        if (!project.Groups.InRange(g))
            continue;
        const ZuRecord& group = project.Groups(g);
        if (group.PlayOrder.Dims() != 1 || group.PlayOrder.UBound() < 1 || !group.AniRecords.InRange(1))
            continue;
        shown.Set(g, group.AniRecords(1).Para[0].ShowLines != 0);
    }
    return shown;
}

void BuildBackground(const DynArray<PlayElement>& elements, FrameBuffer& background)
{
    background.Clear();
    for (const PlayElement& e : elements.Storage()) {
        if (e.ZuType != PlayZuType::Background || e.Pixels.Dims() != 1)
            continue;
        // Indexing starts at 1 even when the lower bound is 0, so a pixel 0 is never drawn.
        for (int64_t j = std::max<int64_t>(1, e.Pixels.LBound()); j <= e.Pixels.UBound(); ++j) {
            const PlayPixel& p = e.Pixels(j);
            // Bytes that Locate leaves null are skipped, one channel at a time.
            const FrameBuffer::PixelBytes at = background.Locate(p.X, p.Y);
            const uint8_t bgr[3] = {p.B, p.G, p.R};
            for (int c = 0; c < 3; ++c)
                if (at.at[c])
                    *at.at[c] = bgr[c];
        }
    }
}

void CompositeElement(FrameBuffer& buffer, const PlayElement& element, int32_t frame,
                      const CompositeSwitches& switches, const FlowLineGroups& flows)
{
    using namespace PlayZuType;
    const int32_t type = element.ZuType;
    switch (type) {
    case SingleColor:
    case FullColor:
    case AlwaysOn:
    case Transparent:
    case Masking:
    case Matte:
        break;
    case FlowStrip:
        if (!flows.Shown(element.Zu))
            return;
        break;
    default:
        return;  // unnamed, always dark, background, outside the groups
    }
    if (element.Pixels.Dims() != 1)
        return;

    const FrameValues fv = ElementFrameValues(element, frame);
    // Row of the table for this level byte: scaled[b] = round(level x b).
    const uint8_t* scaled = LevelProducts()[fv.LevelByte].data();  // round(L x b)
    const uint8_t frameColor[3] = {fv.B, fv.G, fv.R};
    const bool blend = switches.LayerBlend;
    // Blending keeps the brighter of the old and new byte in each channel; the Transparent,
    // Masking and Matte cases write directly and ignore it.
    auto write = [blend](uint8_t* byte, uint8_t c) { *byte = blend ? std::max(*byte, c) : c; };

    for (int64_t j = std::max<int64_t>(1, element.Pixels.LBound()); j <= element.Pixels.UBound(); ++j) {
        const PlayPixel& p = element.Pixels(j);
        const FrameBuffer::PixelBytes at = buffer.Locate(p.X, p.Y);
        const uint8_t own[3] = {p.B, p.G, p.R};
        // v of a transparent pixel, from its own level.
        const int32_t v = type == Transparent ? RoundHalfEven(double(SaneLevel(p.Level)) * 255.0) : 0;
        for (int c = 0; c < 3; ++c) {
            uint8_t* byte = at.at[c];
            if (!byte)
                continue;
            switch (type) {
            case SingleColor:
                write(byte, scaled[own[c]]);
                break;
            case FullColor:
                // A frameless full-colour pixel keeps its own colour. With frames, HighQuality
                // scales the frame colour by the pixel's own level; otherwise the frame colour is
                // written unchanged.
                if (fv.Frameless)
                    write(byte, own[c]);
                else if (switches.HighQuality)
                    write(byte, RoundLevelProduct(p.Level, frameColor[c]));
                else
                    write(byte, frameColor[c]);
                break;
            case AlwaysOn:
            case FlowStrip:
                write(byte, own[c]);
                break;
            case Transparent:
                // At or below the cover, v is taken from the old byte (stopping at 0) and the
                // scaled colour is added, kept to a byte by % 256; for example 100 - 40 + 30 = 90.
                // Above the cover the byte is replaced.
                if (v <= kTransparentCover) {
                    int32_t t = *byte - v;
                    if (t < 0)
                        t = 0;
                    t += scaled[own[c]];
                    *byte = static_cast<uint8_t>(t % 256);
                } else {
                    *byte = scaled[own[c]];
                }
                break;
            case Masking:
                *byte = scaled[own[c]];
                break;
            case Matte:
                *byte = own[c];
                break;
            }
        }
    }
}
