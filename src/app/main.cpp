/*
 * Starts the program: the output music back end is chosen before the QApplication exists, the
 * prompt and hook installers run before any window is made, and the arguments then pick between
 * playing one show file and the normal entry routine.
 */
#include <QApplication>

#include "anidesign/widgets/AniDesignWindowHooks.h"
#include "animation/AniGenHooks.h"
#include "animation/zlAniDesignClass.h"
#include "canvas/dialogs/CanvasDialogs.h"
#include "clipeditor/widgets/ClipEditorWindowHooks.h"
#include "core/widgets/QtPrompts.h"
#include "core/widgets/StartUp.h"
#include "core/zlDrawClass.h"
#include "core/zlGroupingClass.h"
#include "mainwindow/widgets/frmMain.h"
#include "output/widgets/FrmSelfPlay.h"
#include "output/widgets/OutputMusic.h"
#include "output/widgets/OutputWindowHooks.h"
#include "player/PlayerHooks.h"
#include "player/widgets/PlayerWindowHooks.h"
#include "tools/widgets/ToolsWindowHooks.h"
#include "upgrade/widgets/UpgradeWindowHooks.h"

int main(int argc, char** argv)
{
    OutputMusic::ChooseBackEnd();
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
    InstallAniDesignWindowHooks();
    InstallClipEditorWindowHooks();
    InstallUpgradeWindowHooks();
    InstallToolsWindowHooks();
    InstallOutputWindowHooks();
    QStringList args = QApplication::arguments();
    // The program path is dropped, so index 0 is the first user argument.
    args.removeFirst();
    // "--play FILE": the stub of a self-playing show file runs the program
    // this way to show the show.
    if (args.value(0) == QLatin1String("--play"))
        return RunSelfPlay(args.value(1));
    // The factory lambda lets RunEntryRoutine create frmMain itself rather than main creating it.
    return RunEntryRoutine(args, [] { return new frmMain; });
}
