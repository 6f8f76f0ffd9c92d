// The editing commands of the Edit and Tools menus and of the group tree's
// pop-up menu: undo, redo, the clipboard, delete, select all, numbering,
// lock, hide, canvas groups, convert to curves. After an edit that adds or
// removes shapes the group lists, the default number and the tree are
// brought back in line with the canvas.
#include <QAction>

#include "canvas/Canvas.h"
#include "core/AniCursor.h"
#include "core/widgets/FrmZuType.h"
#include "core/MainData.h"
#include "foundation/Prompts.h"
#include "core/zlDrawClass.h"
#include "core/zlGroupingClass.h"
#include "mainwindow/widgets/MainWindowHooks.h"
#include "mainwindow/widgets/frmMain.h"
#include "core/zlToolsClass.h"

void frmMain::ConnectEditCommands()
{
    const auto on = [this](const char* name, void (frmMain::*handler)()) {
        connect(Action(QString::fromLatin1(name)), &QAction::triggered, this, handler);
    };
    // Edit menu
    on("mnuUnDo", &frmMain::mnuUnDo_Click);
    on("mnuReDo", &frmMain::mnuReDo_Click);
    on("mnuCut", &frmMain::mnuCut_Click);
    on("mnuCopy", &frmMain::mnuCopy_Click);
    on("mnuPaste", &frmMain::mnuPaste_Click);
    on("mnuDelete", &frmMain::mnuDelete_Click);
    on("mnuSelectAll", &frmMain::mnuSelectAll_Click);
    on("mnuChangeBH", &frmMain::mnuChangeBH_Click);
    on("mnuAutoNumber", &frmMain::mnuAutoNumber_Click);
    on("mnuSX", &frmMain::mnuSX_Click);
    // Tools menu
    on("mnuAutoAdd", &frmMain::mnuAutoAdd_Click);
    on("mnuZuType", &frmMain::mnuZuType_Click);
    on("mnuLock", &frmMain::mnuLock_Click);
    on("mnuAllUnlock", &frmMain::mnuAllUnlock_Click);
    on("mnuHideYj", &frmMain::mnuHideYj_Click);
    on("mnuShowAllyj", &frmMain::mnuShowAllyj_Click);
    on("mnuGroup", &frmMain::mnuGroup_Click);
    on("mnuUngroup", &frmMain::mnuUngroup_Click);
    on("mnuConvertToCurve", &frmMain::mnuConvertToCurve_Click);
    // The group tree's pop-up menu
    on("mnuSelectZu", &frmMain::mnuSelectZu_Click);
    on("mnuLockZu", &frmMain::mnuLockZu_Click);
    on("mnuUnlockZu", &frmMain::mnuUnlockZu_Click);
    on("mnuHide", &frmMain::mnuHide_Click);
    on("mnuShow", &frmMain::mnuShow_Click);
    on("mnuChangeZu", &frmMain::mnuChangeZu_Click);
    on("mnuAniAutoNumber", &frmMain::mnuAniAutoNumber_Click);
    on("mnuChangeZuType", &frmMain::mnuChangeZuType_Click);
    on("mnuPop2Del", &frmMain::mnuPop2Del_Click);
    on("mnuDeleteZu", &frmMain::mnuDeleteZu_Click);
    on("mnuTreeSX", &frmMain::mnuTreeSX_Click);
}

// ---- helpers

void frmMain::GroupListsFollowCanvas()
{
    Grouping().ReMakNameTab(DesignCanvas().Page().Shapes());
    Grouping().CountDefHao();
    AddTree();
}

bool frmMain::SelectionNotEmpty() const
{
    return DesignCanvas().Page().Selection().Count() != 0;
}

// ---- Edit menu

void frmMain::mnuUnDo_Click()
{
    if (TreeLabelEditing)
        return;
    DesignCanvas().Undo();
    GroupListsFollowCanvas();
}

void frmMain::mnuReDo_Click()
{
    if (TreeLabelEditing)
        return;
    DesignCanvas().Redo();
    GroupListsFollowCanvas();
}

void frmMain::mnuCut_Click()
{
    if (TreeLabelEditing)
        return;
    DesignCanvas().Cut();
    Grouping().ReMakNameTab(DesignCanvas().Page().Shapes());
    AddTree();
}

void frmMain::mnuCopy_Click()
{
    DesignCanvas().Copy();
}

void frmMain::mnuPaste_Click()
{
    if (TreeLabelEditing)
        return;
    Canvas& c = DesignCanvas();
    c.Page().Selection().Clear();
    // Pasted elements keep the look they were copied with.
    NewShapesAreCopies = true;
    c.Paste();
    NewShapesAreCopies = false;
    const ShapeRange pasted = c.Page().Selection().ShapeRange();
    if (pasted.Count() == 0)
        return;
    pasted.Move(500, 500);
    AddTree();
}

void frmMain::mnuSelectAll_Click()
{
    if (TreeLabelEditing)
        return;
    Canvas& c = DesignCanvas();
    if (c.EditMode() == 6)
        return;
    c.Page().Shapes().SelectAll();
}

void frmMain::mnuChangeBH_Click()
{
    if (!SelectionNotEmpty())
        return;
    ShowZuHaoDialog();
}

void frmMain::mnuAutoNumber_Click()
{
    if (DesignCanvas().Page().Selection().Count() <= 1)
        return;
    ShowAutoNumberDialog();
}

void frmMain::mnuSX_Click()
{
    if (!PageHasShapes())
        return;
    ShowFrmPro();
}

// ---- Tools menu

void frmMain::mnuAutoAdd_Click()
{
    MainWindowHooks::ShowFrmAuto(this);
}

void frmMain::mnuZuType_Click()
{
    FrmZuType::Run(this);
}

void frmMain::mnuLock_Click()
{
    if (!SelectionNotEmpty())
        return;
    Canvas& c = DesignCanvas();
    c.Page().Selection().ShapeRange().Protection().SetLocked(true);
    c.Page().Selection().Clear();
    AddTree();
}

void frmMain::mnuAllUnlock_Click()
{
    if (!PageHasShapes())
        return;
    DesignCanvas().Page().Shapes().Range().Protection().SetLocked(false);
    AddTree();
}

void frmMain::mnuHideYj_Click()
{
    if (!SelectionNotEmpty())
        return;
    DesignCanvas().Page().Selection().ShapeRange().SetHidden(true);
}

void frmMain::mnuShowAllyj_Click()
{
    if (!PageHasShapes())
        return;
    DesignCanvas().Page().Shapes().Range().SetHidden(false);
}

void frmMain::mnuGroup_Click()
{
    // The group shape takes a new ID that no lamp lists; its members keep
    // their IDs (and their entries in the ID table) inside it and are
    // listed again once the group is broken up.
    if (Draw().SelectionExists())
        DesignCanvas().Page().Selection().ShapeRange().Group();
    GroupListsFollowCanvas();
}

void frmMain::mnuUngroup_Click()
{
    if (!Draw().SelectionExists())
        return;
    DesignCanvas().Page().Selection().ShapeRange().Ungroup(false);
    GroupListsFollowCanvas();
}

void frmMain::mnuConvertToCurve_Click()
{
    if (!Draw().SelectionExists())
        return;
    DesignCanvas().Page().Selection().ShapeRange().ConvertToCurves();
    SetMainMode(1);
}

// ---- the group tree's pop-up menu (the group entries act on CurrentZu)

void frmMain::mnuSelectZu_Click()
{
    SelectZu(CurrentZu());
}

void frmMain::mnuLockZu_Click()
{
    SelectZu(CurrentZu());
    mnuLock_Click();
}

void frmMain::mnuUnlockZu_Click()
{
    SelectZu(CurrentZu());
    if (!SelectionNotEmpty())
        return;
    DesignCanvas().Page().Selection().ShapeRange().Protection().SetLocked(false);
    // The tree's lock icons follow at once.
    AddTree();
}

void frmMain::mnuHide_Click()
{
    SelectZu(CurrentZu());
    if (SelectionNotEmpty())
        DesignCanvas().Page().Selection().ShapeRange().SetHidden(true);
    AddTree();
}

void frmMain::mnuShow_Click()
{
    SelectZu(CurrentZu());
    if (SelectionNotEmpty())
        DesignCanvas().Page().Selection().ShapeRange().SetHidden(false);
    AddTree();
}

void frmMain::mnuChangeZu_Click()
{
    // The numbering dialog needs elements to number.
    if (!Draw().SelectionExists())
        return;
    ShowZuHaoDialog();
}

void frmMain::mnuAniAutoNumber_Click()
{
    SelectZu(CurrentZu());
    if (!SelectionNotEmpty())
        return;
    ShowAutoNumberDialog();
}

void frmMain::mnuChangeZuType_Click()
{
    if (CurrentZu() == 0)
        return;
    FrmZuType::Run(this);
}

void frmMain::mnuPop2Del_Click()
{
    mnuDelete_Click();
}

void frmMain::mnuDeleteZu_Click()
{
    if (MsgBox(QStringLiteral("确实要删除本组所有元件吗?"), Prompts::Ok | Prompts::Cancel, Prompts::Icon::Warning,
               kTitle2004())
        != Prompts::Ok)
        return;
    const int32_t zu = CurrentZu();
    SelectZu(zu);
    if (MainData().Groups.InRange(zu) && !MainData().Groups(zu).Name.isEmpty()) {
        MainData().Groups(zu).Name.clear();
        Grouping().isChange = true;  // the project changed even when the group held no element
    }
    mnuDelete_Click();
}

void frmMain::mnuTreeSX_Click()
{
    SelectZu(CurrentZu());
    if (!SelectionNotEmpty())
        return;
    ShowFrmPro();
}
