#pragma once
// One division of the step fill: a run of consecutive lamps and the levels
// captured from the current frame in it.
#include <array>
#include <cstdint>
#include <vector>

struct DivisionPattern {
    // Pattern[p] for plane p = 1..3 (0 unused): elements 1..size are the
    // levels of the division's lamps in order; element 0 takes what a move
    // pushes off the division's edge and is never written to a frame.
    std::array<std::vector<uint8_t>, 4> Pattern{};
    int32_t FirstLamp = 0;
    int32_t LastLamp = 0;  // a division line is drawn at this lamp's right edge

    int32_t Size() const { return LastLamp - FirstLamp + 1; }
};
