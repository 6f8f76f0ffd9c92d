/*
 * Connects three hooks owned by the player, the animation store and data initialisation to the
 * flow module's drawing, removal and reset functions. Each lambda passes its arguments through
 * unchanged.
 */
#include "anidesign/FlowHooks.h"

#include "anidesign/FlowModule.h"
#include "animation/zlAniDesignClass.h"
#include "core/AniDataInit.h"
#include "player/FlowLamps.h"

void InstallFlowHooks()
{
    FlowLamps::DrawFlowFrameHook.Set([](QImage& target, int32_t Zu, int32_t Zen, int32_t Zoom) {
        DrawFlowFrame(target, Zu, Zen, Zoom);
    });
    zlAniDesignClass::RemoveFlowRecordsHook.Set([](int32_t Zu) { RemoveFlowRecords(Zu); });
    ResetFlowListHook.Set([] { ResetFlowList(); });
}
