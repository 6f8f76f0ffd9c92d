/*
 * Builds the still picture in two stages. First the background pictures are drawn into a fresh
 * buffer of the play size, which then replaces work. Then each element's captured pixels are
 * painted over it, by the element's group type.
 */
#include "player/StillPicture.h"

#include <algorithm>

#include "foundation/Numeric.h"

bool StillPicture::Compose(const PlayDataRecord& data, const FlowLineGroups& flows, int32_t EyeZu,
                           FrameBuffer& work)
{
    using namespace PlayZuType;
    FrameBuffer background;
    if (!background.Create(data.Width, data.Height))
        return false;
    BuildBackground(data.Elements, background);
    work = std::move(background);

    // Without a one-dimensional element list, the picture is the background alone, and this still
    // counts as success.
    if (data.Elements.Dims() != 1)
        return true;
    const bool blend = data.LayerBlend != 0;
    // Counting starts at index 1 or higher, so an element at index 0 is never drawn.
    for (int64_t i = std::max<int64_t>(1, data.Elements.LBound()); i <= data.Elements.UBound(); ++i) {
        const PlayElement& e = data.Elements(i);
        const int32_t type = e.ZuType;
        const bool shown = EyeZu == 0 || e.Zu == EyeZu;
        if (type != Matte && !shown)
            continue;
        if (type == FlowStrip && !flows.Shown(e.Zu))
            continue;
        if (type != Matte && type != SingleColor && type != FullColor && type != Transparent && type != Masking
            && type != FlowStrip)
            continue;
        if (e.Pixels.Dims() != 1)
            continue;
        for (int64_t j = std::max<int64_t>(1, e.Pixels.LBound()); j <= e.Pixels.UBound(); ++j) {
            const PlayPixel& p = e.Pixels(j);
            const FrameBuffer::PixelBytes at = work.Locate(p.X, p.Y);
            const uint8_t own[3] = {p.B, p.G, p.R};
            // Transparent elements use their level (through SaneLevel) times 255, rounded half to
            // even; for example, 0.5 gives 128.
            const int32_t v = type == Transparent ? RoundHalfEven(double(SaneLevel(p.Level)) * 255.0) : 0;
            for (int c = 0; c < 3; ++c) {
                uint8_t* byte = at.at[c];
                // Where Locate gives no byte for a channel, that channel of the pixel is left out.
                if (!byte)
                    continue;
                switch (type) {
                case SingleColor:
                case FlowStrip:
                    *byte = blend ? std::max(*byte, own[c]) : own[c];
                    break;
                case FullColor:
                    *byte = std::max(*byte, own[c]);
                    break;
                case Transparent:
                    // The background byte is dimmed by v and the element's own byte is added,
                    // modulo 256. For example, byte 200, v 100 and own 30 give 130. Above
                    // kTransparentCover the element's own byte simply replaces the background.
                    if (v <= kTransparentCover) {
                        const int32_t t = std::max(0, int32_t(*byte) - v) + own[c];
                        *byte = static_cast<uint8_t>(t % 256);
                    } else {
                        *byte = own[c];
                    }
                    break;
                default:  // masking and matte pictures overwrite
                    *byte = own[c];
                    break;
                }
            }
        }
    }
    return true;
}
