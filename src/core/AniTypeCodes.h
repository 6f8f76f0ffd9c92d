#pragma once
// Effect type codes (the first field of AniEditPara) and gradient types.
#include <cstdint>

inline constexpr int32_t kAniTypeNone = 1;
inline constexpr int32_t kAniTypeAlwaysDark = 2;
inline constexpr int32_t kAniTypeAlwaysOn = 3;
inline constexpr int32_t kAniTypeFlash = 4;
inline constexpr int32_t kAniTypeFlowForward = 5;
inline constexpr int32_t kAniTypeFlowReverse = 6;
inline constexpr int32_t kAniTypeFlowContract = 7;
inline constexpr int32_t kAniTypeFlowExpand = 8;
inline constexpr int32_t kAniTypeStackForward = 9;
inline constexpr int32_t kAniTypeStackReverse = 10;
inline constexpr int32_t kAniTypeStackContract = 11;
inline constexpr int32_t kAniTypeStackExpand = 12;
inline constexpr int32_t kAniTypeSwell = 13;
inline constexpr int32_t kAniTypeShrink = 14;
inline constexpr int32_t kAniTypeBreathe = 15;
inline constexpr int32_t kAniTypePushForward = 16;
inline constexpr int32_t kAniTypePushReverse = 17;
inline constexpr int32_t kAniTypeRetreatForward = 18;
inline constexpr int32_t kAniTypeRetreatReverse = 19;
inline constexpr int32_t kAniTypePushPullForward = 20;
inline constexpr int32_t kAniTypePushPullReverse = 21;
inline constexpr int32_t kAniTypeStepForward = 22;
inline constexpr int32_t kAniTypeStepReverse = 23;
inline constexpr int32_t kAniTypeCustom = 99;

// Gradient types: 0 none, 1 fade in and out, 2 instant on and fade out,
// 3 fade in and instant off.
inline constexpr int32_t kGradientNone = 0;
inline constexpr int32_t kGradientStandard = 1;
inline constexpr int32_t kGradientFallOnly = 2;
inline constexpr int32_t kGradientRiseOnly = 3;
