/*
 * Draws one frame of one group into the preview by walking the play data's elements from index 1
 * upward, each with the preview pixel list of the same index. For elements of the chosen group,
 * the frame level and colour are worked out inline, and the pixels are written scaled, flat or
 * unchanged according to group type. A matte element of any group writes black over its pixels.
 * Later elements overwrite earlier ones.
 */
#include "player/GroupPreview.h"

#include <algorithm>

#include "player/FrameRules.h"

namespace {
// Writes the colour (blue, green, red) at (x, y), each byte only when it lies
// inside the buffer.
void Put(FrameBuffer& buffer, int32_t x, int32_t y, const uint8_t bgr[3])
{
    const FrameBuffer::PixelBytes at = buffer.Locate(x, y);
    for (int c = 0; c < 3; ++c)
        if (at.at[c])
            *at.at[c] = bgr[c];
}
} // namespace

bool GroupPreview::Draw(const PlayDataRecord& data, const DynArray<std::vector<PlayPixel>>& lists, int32_t Zu,
                        int32_t Zen, FrameBuffer& preview)
{
    using namespace PlayZuType;
    if (Zen < 0 || !preview.IsCreated())
        return false;
    if (data.Elements.Dims() != 1)
        return true;
    const LevelProductTable& products = LevelProducts();
    // Entry 0 holds nothing, so the walk starts at 1 even when the list begins lower.
    for (int64_t i = std::max<int64_t>(1, data.Elements.LBound()); i <= data.Elements.UBound(); ++i) {
        if (lists.Dims() != 1 || !lists.InRange(i))
            continue;
        const PlayElement& e = data.Elements(i);
        const std::vector<PlayPixel>& pixels = lists(i);
        const int32_t type = e.ZuType;
        if (e.Zu == Zu) {
            // Frame values: past the colour list the level is 0 and the colour
            // black; frame 0 and an element without frames are at full level.
            const bool hasList = e.Colors.Dims() == 1;
            const int64_t m = hasList ? e.Colors.UBound() : 0;
            uint8_t levelByte = 0;
            uint8_t frameColor[3] = {0, 0, 0};
            // The level byte is the red byte, which is a single-colour group's brightness.
            // Example: Zen 4 with Colors 0..3 leaves level 0 and black.
            if (Zen <= m && hasList && e.Colors.InRange(Zen)) {
                const PlayFrameColor& c = e.Colors(Zen);
                levelByte = c.R;
                frameColor[0] = c.B;
                frameColor[1] = c.G;
                frameColor[2] = c.R;
            }
            // Frame 0, or a colour list with no entry past 0, draws at full level 255 whatever was
            // read above.
            if (Zen == 0 || m <= 0)
                levelByte = 255;
            const bool own = Zen == 0 || type == FlowStrip;
            switch (type) {
            case SingleColor:
            case Transparent:
            case Masking:
            case FullColor:
            case FlowStrip:
                for (const PlayPixel& p : pixels) {
                    uint8_t bgr[3] = {p.B, p.G, p.R};
                    if (!own) {
                        if (type == FullColor) {
                            std::copy(frameColor, frameColor + 3, bgr);
                        } else {
                            // Each byte becomes round(levelByte / 255 × byte), so at 255 the bytes
                            // stay as captured.
                            for (uint8_t& b : bgr)
                                b = products[levelByte][b];
                        }
                    }
                    Put(preview, p.X, p.Y, bgr);
                }
                break;
            default:
                break;
            }
        }
        if (type == Matte) {
            const uint8_t black[3] = {0, 0, 0};
            for (const PlayPixel& p : pixels)
                Put(preview, p.X, p.Y, black);
        }
    }
    return true;
}
