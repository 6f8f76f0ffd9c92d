#pragma once
// The still picture shown while the show does not play: every element at full
// level in its captured colours over the background pictures, for all groups
// or for one group alone. It differs from a frame of the show:
// - full-colour elements keep the per-channel maximum even without layer
//   blending;
// - always-on elements are not drawn;
// - background and matte pictures are drawn whatever group is shown alone,
//   every other element only for that group;
// - the picture always starts from the background.
// The flow-strip lamps of frame 1 are drawn over it by the caller.
#include <cstdint>

#include "player/FrameBuffer.h"
#include "player/FrameRules.h"
#include "player/PlayData.h"

class StillPicture {
public:
    // Composes the still picture of data into work, made anew at the play
    // size. EyeZu 0 shows all groups, another value that group alone. False,
    // and work unchanged, when no buffer of the play size can be made.
    static bool Compose(const PlayDataRecord& data, const FlowLineGroups& flows, int32_t EyeZu,
                        FrameBuffer& work);
};
