// The edit modes of the main window (MainMode).
#include <QAction>

#include "canvas/Canvas.h"
#include "canvas/view/CanvasView.h"
#include "mainwindow/widgets/MainWindowHooks.h"
#include "mainwindow/widgets/frmMain.h"
#include "player/PlayData.h"
#include "core/zlToolsClass.h"

void frmMain::SetMainMode(int32_t mode)
{
    mainMode_ = mode;  // stored before it acts
    switch (mode) {
    case 0:
        SetCanvasEditMode(1, -1, -1);
        FreeformActive = false;
        if (QAction* a = DrawButton(QStringLiteral("Select")))
            a->setChecked(true);
        if (Tools().IsCopyMode)
            Tools().IsStartCopyTools(false);  // sets MainMode 0 once more, the copy tool then off
        break;
    case 1:
        SetCanvasEditMode(3, -1, -1);
        FreeformActive = false;
        if (QAction* a = DrawButton(QStringLiteral("EditPoint")))
            a->setChecked(true);
        break;
    case 3:
        ResetDrawButtons();
        break;
    case 5:
        if (!PageHasShapes())
            break;
        setEnabled(false);
        PlayData().OutputQuality = 0;
        MainWindowHooks::ShowAniMain(this);
        hide();
        break;
    default:
        break;
    }
}

void frmMain::ResetDrawButtons()
{
    // No button of the group pressed: the group lets none be unchecked
    // while it is exclusive.
    const QList<QAction*> buttons = ToolbarDraw->actions();
    if (buttons.isEmpty())
        return;
    QActionGroup* group = buttons.first()->actionGroup();
    if (group)
        group->setExclusive(false);
    for (QAction* a : buttons)
        a->setChecked(false);
    if (group)
        group->setExclusive(true);
}

void frmMain::mnuDH_Click()
{
    SetMainMode(5);
}
