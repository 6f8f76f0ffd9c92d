#include <QApplication>

#include "anidesign/AniEditModel.h"
#include "anidesign/widgets/AniMainHooks.h"
#include "anidesign/widgets/FlowStripHooks.h"
#include "animation/AniGenHooks.h"
#include "animation/zlAniDesignClass.h"
#include "canvas/dialogs/CanvasDialogs.h"
#include "core/widgets/QtPrompts.h"
#include "core/widgets/StartUp.h"
#include "core/zlDrawClass.h"
#include "core/zlGroupingClass.h"
#include "mainwindow/widgets/MainWindowHooks.h"
#include "mainwindow/widgets/frmMain.h"
#include "output/widgets/FrmDrawToAVI.h"
#include "output/widgets/FrmWriteCode.h"
#include "player/PlayerHooks.h"
#include "player/widgets/PlayerWindowHooks.h"
#include "tools/widgets/ToolsWindowHooks.h"
#include "upgrade/widgets/UpgradeWindowHooks.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    SetUpApplication(app);
    Prompts::Install(std::make_unique<QtPrompts>());
    InstallCanvasDialogs();
    InstallPlayerHooks();
    InstallPlayerWindowHooks();
    InstallGroupingHooks();
    InstallDrawHooks();
    InstallAniGenHooks();
    InstallAniDesignHooks();
    InstallFlowStripHooks();
    InstallAniMainHooks();
    InstallAniEditHooks();
    InstallUpgradeWindowHooks();
    InstallToolsWindowHooks();
    MainWindowHooks::AniModeInit.Set([](bool IsAll) { AniDesign().AniModeInit(IsAll); });
    MainWindowHooks::ShowWriteCode.Set(&FrmWriteCode::ShowWriteCode);
    MainWindowHooks::ClsData.Set(&FrmWriteCode::ClsData);
    // F5 of the main window and the workspace's output round trip.
    MainWindowHooks::ShowSetOutQual.Set([](QWidget* owner) { ShowSetOutQual(owner); });
    QStringList args = QApplication::arguments();
    args.removeFirst();
    return RunEntryRoutine(args, [] { return new frmMain; });
}
