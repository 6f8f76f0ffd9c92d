/*
 * Installs a hook that shows a FrmAuto modally, owned by the given widget.
 */
#include "tools/widgets/FrmAutoHooks.h"

#include "mainwindow/widgets/MainWindowHooks.h"
#include "tools/widgets/FrmAuto.h"

void InstallFrmAutoHooks()
{
    MainWindowHooks::ShowFrmAuto.Set([](QWidget* owner) {
        FrmAuto dialog(owner);
        dialog.exec();
    });
}
