#include <QApplication>

#include "animation/AniGenHooks.h"
#include "animation/zlAniDesignClass.h"
#include "core/StartUp.h"
#include "core/zlDrawClass.h"
#include "core/zlGroupingClass.h"
#include "mainwindow/MainWindowHooks.h"
#include "mainwindow/frmMain.h"
#include "player/PlayerHooks.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lumiquad"));
    QApplication::setApplicationDisplayName(QStringLiteral("LumiquadCAD 2004"));
    InstallPlayerHooks();
    InstallGroupingHooks();
    InstallDrawHooks();
    InstallAniGenHooks();
    InstallAniDesignHooks();
    MainWindowHooks::AniModeInit.Set([](bool IsAll) { AniDesign().AniModeInit(IsAll); });
    QStringList args = QApplication::arguments();
    args.removeFirst();
    return RunEntryRoutine(args, [] { return new frmMain; });
}
