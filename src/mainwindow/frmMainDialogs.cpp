// The dialogs the main window opens over the canvas: the text dialog, the
// element size dialog and the zoom dialog.
#include "mainwindow/frmMain.h"

void frmMain::ShowFrmText()
{
}

void frmMain::ShowFrmPro()
{
}

void frmMain::ShowFrmZoom()
{
}
