#include <QApplication>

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
#include "output/widgets/FrmSelfPlay.h"
#include "player/PlayerHooks.h"
#include "player/widgets/PlayerWindowHooks.h"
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
    InstallUpgradeWindowHooks();
    MainWindowHooks::AniModeInit.Set([](bool IsAll) { AniDesign().AniModeInit(IsAll); });
    QStringList args = QApplication::arguments();
    args.removeFirst();
    // "--play FILE": the stub of a self-playing show file runs the program
    // this way to show the show.
    if (args.value(0) == QLatin1String("--play"))
        return RunSelfPlay(args.value(1));
    return RunEntryRoutine(args, [] { return new frmMain; });
}
