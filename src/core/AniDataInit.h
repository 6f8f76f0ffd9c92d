#pragma once
// Creation of the project's animation records and of the name tables, as the
// animation store does it when the main window loads.
#include "foundation/Hook.h"

// The flow-strip list re-creates its record array as one empty record at
// index 0; the play data re-creates its element array as one empty element
// at index 0. Set by the subsystems that own them.
inline Hook<void()> ResetFlowListHook;
inline Hook<void()> ResetPlayElementsHook;

// MainData().Groups becomes 1..120 empty groups (InitEmptyGroup), then the
// flow-strip list and the play-data elements are re-created.
void IntiMainData();

// The animation store's Init: IntiMainData, then the four name tables are
// filled.
void InitAniData();
