/*
 * Reads the main window's copy panel settings and installs the copy tool's hooks on the main
 * window. A step's settings are read from the panel when its button's hook runs, so edits made
 * between steps take effect.
 */
#include "tools/widgets/CopyPanelHooks.h"

#include <QCheckBox>
#include <QLineEdit>

#include "core/MainWindowHost.h"
#include "mainwindow/widgets/frmMain.h"

CopySettings CopyPanelSettings(const frmMain& w)
{
    CopySettings s;
    if (w.TxtCopySpace)
        s.CopySpace = w.TxtCopySpace->text();
    if (w.TxtCopyRoto)
        s.CopyRoto = w.TxtCopyRoto->text();
    s.StepReduce = w.ChkStepReduce && w.ChkStepReduce->isChecked();
    s.DBL = w.ChkDBL && w.ChkDBL->isChecked();
    s.IsOnlyMove = w.ChkIsOnlyMove && w.ChkIsOnlyMove->isChecked();
    return s;
}

void InstallCopyPanelHooks()
{
    InstallCopyToolHooks();
    frmMain::ShowCopyPointHook.Set(
        [](int32_t X, int32_t Y, bool IsReload, int Shift) { CopyTool::ShowCopyPoint(X, Y, IsReload, Shift); });
    frmMain::StartAutoCopyHook.Set([](int32_t cType) {
        frmMain* w = dynamic_cast<frmMain*>(MainWindowHost::Instance());
        if (!w)
            return;
        const CopySettings settings = CopyPanelSettings(*w);
        // The group tree is rebuilt only when a step made copies and the panel's move-only box is
        // unchecked.
        if (CopyTool::StartAutoCopy(cType, settings) == CopyTool::Outcome::Made && !settings.IsOnlyMove)
            w->AddTree();
    });
}
