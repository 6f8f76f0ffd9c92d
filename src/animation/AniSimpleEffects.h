#pragma once
// The effects none (1), always dark (2), always on (3) and flash (4).
#include "animation/AniGenFrame.h"

class AniSimpleEffects {
public:
    // T = 0; nothing lit.
    static void None(const AniGenFrame& frame);
    // T = OffPeriod; nothing lit.
    static void AlwaysDark(const AniGenFrame& frame);
    // T = OnPeriod; every lamp in every frame.
    static void AlwaysOn(const AniGenFrame& frame);
    // T = (OnPeriod + OffPeriod) x LoopWidth + LoopStart: LoopStart dark
    // frames, then LoopWidth flashes of OnPeriod lit and OffPeriod dark
    // frames. A negative field is bad data.
    static void Flash(const AniGenFrame& frame);
};
