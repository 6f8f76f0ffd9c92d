#pragma once
// Random play data for the player benchmarks: lit pixels and tube elements
// as the capture makes them.
#include <algorithm>
#include <cstdint>
#include <random>

#include <functional>
#include <utility>

#include "core/MainData.h"
#include "player/FrameRules.h"
#include "player/PlayData.h"
#include "player/PlayerClock.h"
#include "player/QtPlayerClock.h"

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

// The program-wide play data as a show of width x height: element 1 a
// full-frame background picture, then tubes two pixels thick and 10 to 30
// long, across or down, with a colour at every frame.
inline void BuildShow(int32_t width, int32_t height, int32_t elements, int32_t frames)
{
    std::mt19937 rng(2004);
    PlayDataRecord& d = PlayData();
    d.Width = width;
    d.Height = height;
    d.ElementCount = elements;
    d.Elements.ReDim(0, elements);
    PlayElement& bg = d.Elements(1);
    bg.ZuType = PlayZuType::Background;
    bg.Pixels.ReDim(0, width * height);
    int32_t j = 1;
    for (int32_t x = 1; x <= width; ++x)
        for (int32_t y = 1; y <= height; ++y)
            bg.Pixels(j++) = Pixel(x, y, rng);
    for (int32_t i = 2; i <= elements; ++i)
        Tube(d.Elements(i), rng, frames, width, height);
    MainData().TotalZhen = frames;
}

// The program's clock, noting when each of its calls is made.
class NotingClock : public PlayerClock {
public:
    double lastCall = 0;
    double NowMs() const override { return clock_.NowMs(); }
    void CallAfter(double delayMs, std::function<void()> due) override
    {
        clock_.CallAfter(delayMs, [this, due = std::move(due)] {
            lastCall = clock_.NowMs();
            due();
        });
    }
    void Cancel() override { clock_.Cancel(); }

private:
    QtPlayerClock clock_;
};

}  // namespace bench_show
