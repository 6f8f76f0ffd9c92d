#pragma once
// One frame of one group in the small preview picture, drawn from the
// elements' preview pixels with simplified rules: no background, no flow
// lamps and no layer blending (every rule overwrites); transparent and
// masking pictures scaled like single-colour elements; full-colour elements
// flat in the frame colour; flow strips in their own colours; always-on
// elements not drawn; matte pictures of every group blacked out. Frame 0
// shows the group's elements in their own colours. Nothing is cleared first.
#include <cstdint>
#include <vector>

#include "foundation/DynArray.h"
#include "player/FrameBuffer.h"
#include "player/PlayData.h"

class GroupPreview {
public:
    // Draws frame Zen of group Zu into preview from lists (per element index,
    // its preview pixels). False, and nothing drawn, for a negative frame or
    // a preview without a picture. Pixels outside the preview are skipped
    // byte by byte; elements without a list are passed over.
    static bool Draw(const PlayDataRecord& data, const DynArray<std::vector<PlayPixel>>& lists, int32_t Zu,
                     int32_t Zen, FrameBuffer& preview);
};
