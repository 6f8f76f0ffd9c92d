#pragma once
// Program-wide values of the output and animation windows that the canvas
// wrapper resets with the environment.
#include <cstdint>

#include "foundation/Session.h"

struct SharedViewState {
    // Zoom percentage last used by the output window; 0: none chosen yet.
    int32_t OutZoom = 0;
    // Zoom percentage last used by the animation window's canvas; 0: none
    // chosen yet.
    int32_t AniZoom = 0;
    // 0 idle; 1 while the play-and-output dialogs are up; 2 while an AVI is
    // written.
    int32_t PlayMode = 0;
};

inline SharedViewState& ViewState() { return Session::Current().Get<SharedViewState>(); }
inline int32_t& OutZoom() { return ViewState().OutZoom; }
inline int32_t& AniZoom() { return ViewState().AniZoom; }
inline int32_t& PlayMode() { return ViewState().PlayMode; }
