/*
 * Creates the empty project data: every group slot from 1 to kMaxZu is emptied, both hook-owned
 * arrays are reset, and only then are the name tables filled.
 */
#include "core/AniDataInit.h"

#include "core/AniNameTables.h"
#include "core/MainData.h"
#include "core/ProjectLimits.h"

void IntiMainData()
{
    DynArray<ZuRecord>& groups = MainData().Groups;
    groups.ReDim(1, kMaxZu);
    for (ZuRecord& g : groups.Storage())
        InitEmptyGroup(g);
    ResetFlowListHook();
    ResetPlayElementsHook();
}

void InitAniData()
{
    IntiMainData();
    NameTables().Fill();
}
