// The dialogs the main window opens over the canvas: the text dialog, the
// element size dialog and the zoom dialog.
#include "mainwindow/FrmPro.h"
#include "mainwindow/FrmText.h"
#include "mainwindow/FrmZoom.h"
#include "mainwindow/frmMain.h"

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
