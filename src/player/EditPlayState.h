#pragma once
// The editors' per-element preview state: the fade engine's steps for every
// drawn element, and the element's colours and hidden flag as they were when
// the table was loaded (the output window colours the canvas shapes from
// them while it plays and restores them afterwards).
#include <cstdint>
#include <optional>
#include <unordered_map>

#include "foundation/Session.h"

struct EditPlayState {
    // The shape's colour (outline or fill) when the table was loaded, 0..255.
    int32_t BaseRed = 0;
    int32_t BaseGreen = 0;
    int32_t BaseBlue = 0;
    // Current values 0..255 of the fade engine's three colour channels.
    int32_t ChannelRed = 0;
    int32_t ChannelGreen = 0;
    int32_t ChannelBlue = 0;
    // Current step 0..N of each channel.
    int32_t LevelBright = 0;
    int32_t LevelRed = 0;
    int32_t LevelGreen = 0;
    int32_t LevelBlue = 0;
    // Ticks counted since each channel's last trigger.
    int32_t HoldBright = 0;
    int32_t HoldRed = 0;
    int32_t HoldGreen = 0;
    int32_t HoldBlue = 0;
    // The channel is rising or holding.
    bool OnBright = false;
    bool OnRed = false;
    bool OnGreen = false;
    bool OnBlue = false;
    // True: the shape's colour is its outline colour (outline shown);
    // false: its fill colour.
    bool ColorFromLine = false;
    bool SavedHidden = false;
    int32_t SavedLineColor = 0;  // red in the low byte
    int32_t SavedFillColor = 0;
    // The colour the output window last put on the shape; empty while it has
    // put none on since the table was loaded or reset.
    std::optional<int32_t> LastColor;

    bool operator==(const EditPlayState&) const = default;
};

// The states by canvas shape ID. Only the shapes of the drawing have an
// entry, so a sparse drawing with high IDs costs no more than a dense one.
using EditPlayTable = std::unordered_map<int32_t, EditPlayState>;

namespace detail {
struct EditPlayTempStore {
    EditPlayTable table;
};
} // namespace detail

// The program-wide table of the editors' preview.
inline EditPlayTable& EditPlayTemp()
{
    return Session::Current().Get<detail::EditPlayTempStore>().table;
}
