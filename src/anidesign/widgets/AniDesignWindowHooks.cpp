/*
 * Wires the workspace at start-up by calling the flow-strip, workspace and effect-editor install
 * functions and setting the hooks that open the flow editor, the regenerate dialog and the effect
 * editor. It also points the main window's AniModeInit hook at AniDesign().AniModeInit, passing
 * IsAll through.
 */
#include "anidesign/widgets/AniDesignWindowHooks.h"

#include "anidesign/AniEditModel.h"
#include "anidesign/widgets/AniMainHooks.h"
#include "anidesign/widgets/FlowStripHooks.h"
#include "anidesign/widgets/FrmAniEdit.h"
#include "anidesign/widgets/FrmFLow.h"
#include "anidesign/widgets/FrmResetChange.h"
#include "animation/zlAniDesignClass.h"
#include "mainwindow/widgets/MainWindowHooks.h"

void InstallAniDesignWindowHooks()
{
    InstallFlowStripHooks();
    InstallAniMainHooks();
    AniMainHooks::ShowFLow.Set(&FrmFLow::ShowFLow);
    AniMainHooks::ShowResetChange.Set(&FrmResetChange::ShowResetChange);
    InstallAniEditHooks();
    AniMainHooks::ShowAniEdit.Set(&FrmAniEdit::ShowAniEdit);
    MainWindowHooks::AniModeInit.Set([](bool IsAll) { AniDesign().AniModeInit(IsAll); });
}
