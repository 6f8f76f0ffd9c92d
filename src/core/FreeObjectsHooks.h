#pragma once
// What the canvas wrapper's FreeObjects empties, when the main window
// unloads, in subsystems that sit above the core. Each owner sets its hook at
// start-up; an unset hook does nothing.
#include "foundation/Hook.h"

// Empties the editors' per-element preview state (EditPlayTemp).
inline Hook<void()> EmptyEditPlayTempHook;

// Releases the program-wide animation store (AniDesign).
inline Hook<void()> ReleaseAniDesignHook;
