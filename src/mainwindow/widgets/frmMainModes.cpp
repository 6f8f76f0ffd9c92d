// The edit modes of the main window (MainMode).
#include <QAction>
#include <QActionGroup>
#include <QPushButton>

#include "canvas/Canvas.h"
#include "canvas/view/CanvasView.h"
#include "mainwindow/widgets/MainWindowHooks.h"
#include "mainwindow/widgets/frmMain.h"
#include "player/PlayData.h"
#include "core/widgets/zlButton.h"
#include "core/zlToolsClass.h"

void frmMain::SetMainMode(int32_t mode)
{
    // Without the animation workspace the window would hide itself with
    // nothing to give it back.
    if (mode == 5 && !MainWindowHooks::ShowAniMain.IsSet())
        return;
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

void frmMain::UpdateHookCommands()
{
    const auto enable = [this](const char* item, const char* button, bool on) {
        if (QAction* a = Action(QString::fromLatin1(item)))
            a->setEnabled(on);
        if (button)
            if (QAction* b = MainButton(QString::fromLatin1(button)))
                b->setEnabled(on);
    };
    enable("mnuDH", "StartAniEdit", MainWindowHooks::ShowAniMain.IsSet());
    enable("mnuAniStartPlay", nullptr, MainWindowHooks::ShowSetOutQual.IsSet());
    enable("WriteRom", nullptr, MainWindowHooks::ShowWriteCode.IsSet());
    enable("mnuAutoAdd", "Auto", MainWindowHooks::ShowFrmAuto.IsSet());
    for (zlButton* b : ButtonCopy)
        if (b)
            b->setEnabled(StartAutoCopyHook.IsSet());
    if (zlButton1)
        zlButton1->setEnabled(SetOutLineHook.IsSet());
    if (CmdStartCut)
        CmdStartCut->setEnabled(StartCutHook.IsSet());
}
