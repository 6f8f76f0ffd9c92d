/*
 * Wires the workspace into the rest of the program through hooks. The main window's animation mode
 * opens the single workspace. The still picture's zoom comes from the output window when that is
 * nonzero, else from the workspace's canvas, else 0. The workspace is released when the
 * application quits.
 */
#include "anidesign/widgets/AniMainHooks.h"

#include <QCoreApplication>

#include "anidesign/widgets/FrmAniMain.h"
#include "mainwindow/widgets/MainWindowHooks.h"
#include "player/zlLoadPlayDataClass.h"

void InstallAniMainHooks()
{
    MainWindowHooks::ShowAniMain.Set([](QWidget* mainWindow) { FrmAniMain::Open(mainWindow); });
    zlLoadPlayDataClass::StillPictureZoomHook.Set([]() -> int32_t {
        // A nonzero zoom from the output window wins; a 0 falls through to the workspace's zoom.
        if (const int32_t out = FrmAniMain::OutputZoomHook())
            return out;
        FrmAniMain* w = FrmAniMain::Instance();
        return w ? static_cast<int32_t>(w->AniMainDraw().Zoom()) : 0;
    });
    // With no application object, no release is connected to quit.
    if (QCoreApplication* app = QCoreApplication::instance())
        QObject::connect(app, &QCoreApplication::aboutToQuit, [] { FrmAniMain::Release(); });
}
