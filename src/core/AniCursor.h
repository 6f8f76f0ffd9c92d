#pragma once
// The current group and segment that the windows and the animation store
// work on.
#include <cstdint>

#include "foundation/Session.h"

struct AniCursor {
    int32_t CurrentZu = 0;      // current group 1..120, 0 none
    int32_t CurrentAniPos = 0;  // play position of the current segment, 0 none
    int32_t CurrentAniId = 0;   // index of the current segment in the group's AniRecords
};

inline AniCursor& CurrentAni()
{
    return Session::Current().Get<AniCursor>();
}
// The three fields, used program-wide by their own names.
inline int32_t& CurrentZu() { return CurrentAni().CurrentZu; }
inline int32_t& CurrentAniPos() { return CurrentAni().CurrentAniPos; }
inline int32_t& CurrentAniId() { return CurrentAni().CurrentAniId; }
