#pragma once
// Calls of the main window into the windows and services built above it:
// the animation window, the flow strips, the output and chip windows, the
// page set-up dialog and the animation store's tables. Each provider sets
// its hook at start-up; an unset hook does nothing.
#include <QWidget>
#include <cstdint>

#include "foundation/Hook.h"

struct MainWindowHooks {
    // Shows the animation window modeless (the main window has disabled
    // and hidden itself; the animation window gives it back when it closes).
    static inline Hook<void(QWidget* mainWindow)> ShowAniMain;
    // The animation store's AniModeInit(IsAll) on the program-wide store.
    static inline Hook<void(bool IsAll)> AniModeInit;
    // Rebuilds the flow-strip records (FrmFLow.ReMakeFlow).
    static inline Hook<void()> ReMakeFlow;
    // The output-quality dialog, modal, owned by the main window.
    static inline Hook<void(QWidget* owner)> ShowSetOutQual;
    // The chip window, modal, owned by the main window.
    static inline Hook<void(QWidget* owner)> ShowWriteCode;
    // The chip window's ClsData: controller list and wiring options emptied.
    static inline Hook<void()> ClsData;
    // Stands in for the page set-up dialog frmPaper when set (tests that
    // start new projects with nobody to close the modal dialog).
    static inline Hook<void(QWidget* owner)> ShowPageSetup;
    // The automatic arrangement window FrmAuto, modal, owned by the main
    // window.
    static inline Hook<void(QWidget* owner)> ShowFrmAuto;
};
