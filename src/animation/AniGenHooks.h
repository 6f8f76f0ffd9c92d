#pragma once
// Calls of the effect generators into subsystems that sit above them or are
// built later. The providers set them when they start; tests set them too.
#include <cstdint>

#include "foundation/Hook.h"

// The group model's ZuInsHaoCount: how many lamp numbers the group uses now
// (0 for a group outside 1..120).
inline Hook<int32_t(int32_t)> ZuInsHaoCountHook;

// The effect editor's AniLoadEditParaFromMainData: reloads AniType ..
// OffPeriod of the four blocks of EditParaTable and the in-phase flag from
// the current segment.
inline Hook<void()> AniLoadEditParaFromMainDataHook;

// Sets the hooks whose providers lie below the generators (the group
// model's ZuInsHaoCount on the program-wide model). Called once at start-up.
void InstallAniGenHooks();
