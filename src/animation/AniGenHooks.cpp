/*
 * Points the lamp-number count hook at ZuInsHaoCount of the program-wide group model; this is the
 * only hook set here.
 */
#include "animation/AniGenHooks.h"

#include "core/zlGroupingClass.h"

void InstallAniGenHooks()
{
    ZuInsHaoCountHook.Set([](int32_t zu) { return Grouping().ZuInsHaoCount(zu); });
}
