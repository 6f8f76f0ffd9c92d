#pragma once
// The windows the animation workspace opens that are built elsewhere, each
// reached through a hook its provider sets at start-up; a command whose hook
// is not set is disabled. InstallAniMainHooks wires the workspace itself:
// the main window's animation mode opens it, and the still picture sizes
// its flow lamps for its display canvas (for the output window's canvas
// while that window is shown). Called once at start-up, by
// InstallAniDesignWindowHooks.
#include <QWidget>
#include <cstdint>

#include "foundation/Hook.h"

struct AniMainHooks {
    // The effect editor FrmAniEdit, modal, on the current segment; IsAdd:
    // the segment was just appended or inserted (Cancel removes it).
    static inline Hook<void(QWidget* owner, bool IsAdd)> ShowAniEdit;
    // The custom clip editor FrmAniCustom, modal, on the clip planes loaded
    // from the current segment.
    static inline Hook<void(QWidget* owner)> ShowAniCustom;
    // The flow editor FrmFLow, modal, at the display canvas's zoom.
    static inline Hook<void(QWidget* owner, int32_t Zoom)> ShowFLow;
    // The regenerate dialog FrmResetChange ("更新绘图改变到动画..."), modal.
    static inline Hook<void(QWidget* owner)> ShowResetChange;
};

void InstallAniMainHooks();
