#pragma once
// The lamps of the flow strips, drawn over frames by the player and the still
// picture. The drawing itself belongs to the flow strips, which live above the
// player and set DrawFlowFrameHook; until then nothing is drawn.
#include <QImage>
#include <cstdint>
#include <vector>

#include "foundation/Hook.h"

class FlowLamps {
public:
    // Draws the lit lamps of flow-strip group Zu at show frame Zen onto
    // target (a picture of the play size, its top line at the top), sized
    // for a canvas zoom in percent.
    static inline Hook<void(QImage& target, int32_t Zu, int32_t Zen, int32_t Zoom)> DrawFlowFrameHook;

    // The groups whose lamps are drawn, in order 1..120: those the group model
    // gives type 8 (flow strip) whose Enabled flag is set; with onlyZu other
    // than 0, that group alone if it is one of them.
    static std::vector<int32_t> Groups(int32_t onlyZu = 0);

    // Draws frame Zen of every group of groups onto target. False when
    // nothing can have been drawn (no group, or no flow drawing installed).
    static bool Draw(QImage& target, const std::vector<int32_t>& groups, int32_t Zen, int32_t Zoom);
};
