#pragma once
// Random play data for the player benchmarks: lit pixels and tube elements
// as the capture makes them.
#include <algorithm>
#include <cstdint>
#include <random>

#include "player/FrameRules.h"
#include "player/PlayData.h"

namespace bench_show {

// A lit pixel (the capture keeps only those) of random colour.
inline PlayPixel Pixel(int32_t x, int32_t y, std::mt19937& rng)
{
    PlayPixel p;
    p.X = x;
    p.Y = y;
    p.R = static_cast<uint8_t>(rng());
    p.G = static_cast<uint8_t>(rng());
    p.B = static_cast<uint8_t>(rng());
    p.Level = static_cast<float>(std::max({p.R, p.G, p.B, uint8_t(1)})) / 255.0f;
    return p;
}

// A tube of a single-colour, full-colour or always-on group: a stroke two
// pixels thick and 10 to 30 long, across or down, somewhere in a picture
// of width x height, with a random colour at each of its frames.
inline void Tube(PlayElement& e, std::mt19937& rng, int32_t frames, int32_t width, int32_t height)
{
    const int32_t types[] = {PlayZuType::SingleColor, PlayZuType::FullColor, PlayZuType::AlwaysOn};
    e.ZuType = types[rng() % 3];
    e.Zu = 2 + static_cast<int32_t>(rng() % 100);
    e.Colors.ReDim(0, frames);
    for (int32_t f = 1; f <= frames; ++f)
        e.Colors(f) = PlayFrameColor::FromColor(static_cast<int32_t>(rng() & 0xFFFFFF));
    const int32_t len = 10 + static_cast<int32_t>(rng() % 21);
    const bool across = rng() % 2;
    const int32_t x0 = 1 + static_cast<int32_t>(rng() % (width - 32));
    const int32_t y0 = 1 + static_cast<int32_t>(rng() % (height - 32));
    e.Pixels.ReDim(0, len * 2);
    int32_t j = 1;
    for (int32_t k = 0; k < len; ++k)
        for (int32_t t = 0; t < 2; ++t)
            e.Pixels(j++) = across ? Pixel(x0 + k, y0 + t, rng) : Pixel(x0 + t, y0 + k, rng);
}

}  // namespace bench_show
