/*
 * Sets the main window's object name, caption and first size, and registers it through
 * MainWindowHost::SetInstance as the window the rest of the program reaches.
 */
#include "mainwindow/frmMain.h"

frmMain::frmMain(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("LumiquadCAD 2004"));
    resize(1024, 700);
    MainWindowHost::SetInstance(this);
}

frmMain::~frmMain() = default;

void frmMain::OpenFiles(const QString&, const QString&)
{
}

bool frmMain::QueryUnload()
{
    return true;
}

void frmMain::ResetInPlace()
{
}

void frmMain::SetNewPageSwitch(bool)
{
}

void frmMain::ShowPageSetup()
{
}

void frmMain::FitPage()
{
}
