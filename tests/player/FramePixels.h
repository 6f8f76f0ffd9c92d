#pragma once
// Pixels of a frame buffer (blue, green, red bytes) as the tests compare them.
#include <cstdint>
#include <ostream>

#include "player/FrameBuffer.h"

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Rgb& c)
{
    return os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

inline Rgb pixelAt(const FrameBuffer& f, int32_t x, int32_t y)
{
    const uint8_t* p = f.Row(y) + (x - 1) * 3;
    return {p[2], p[1], p[0]};
}

inline void setPixel(FrameBuffer& f, int32_t x, int32_t y, Rgb c)
{
    uint8_t* p = f.Row(y) + (x - 1) * 3;
    p[0] = static_cast<uint8_t>(c.b);
    p[1] = static_cast<uint8_t>(c.g);
    p[2] = static_cast<uint8_t>(c.r);
}
