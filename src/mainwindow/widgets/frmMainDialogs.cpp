// The dialogs the main window opens over the canvas: the text dialog, the
// element size dialog and the zoom dialog.
#include "mainwindow/widgets/FrmPro.h"
#include "mainwindow/widgets/FrmText.h"
#include "mainwindow/widgets/FrmZoom.h"
#include "mainwindow/widgets/frmMain.h"

void frmMain::ShowFrmText()
{
    FrmText dlg(this);
    dlg.exec();
    // However the dialog closed, the text tool ends with it.
    SetMainMode(0);
}

void frmMain::ShowFrmPro()
{
    FrmPro dlg(this);
    dlg.exec();
}

void frmMain::ShowFrmZoom()
{
    FrmZoom dlg(this);
    dlg.exec();
}
