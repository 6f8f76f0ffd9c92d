#pragma once
// Clears what InstallAniDesignHooks() sets, for the fixtures that install it:
// a later test starts without the store's hooks, as the program does before
// start-up wires them.
#include "core/FreeObjectsHooks.h"
#include "core/zlFilesClass.h"
#include "core/zlGroupingClass.h"

inline void ClearAniDesignHooks()
{
    zlGroupingClass::DelAniHook.Clear();
    zlFilesClass::MakeTableHook.Clear();
    zlFilesClass::AniDesignChangeFlag.Clear();
    ReleaseAniDesignHook.Clear();
}
