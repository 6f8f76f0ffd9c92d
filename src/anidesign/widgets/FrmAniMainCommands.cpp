// The File and Edit commands of the animation workspace: the Edit menu's
// enabling on every opening, the segment and group commands, the editors
// opened through their hooks, the frame-sequence dialogs and the output
// round trip.
#include <QAction>
#include <QMenu>
#include <QSlider>
#include <QTimer>

#include "anidesign/FlowEditorModel.h"
#include "anidesign/WorkspaceCommands.h"
#include "anidesign/widgets/AniMainHooks.h"
#include "anidesign/widgets/FrmAniMain.h"
#include "anidesign/widgets/FrmCaudalFill.h"
#include "anidesign/widgets/FrmDeleteRow.h"
#include "anidesign/widgets/FrmInsSpaceZhen.h"
#include "anidesign/widgets/FrmPasteTo.h"
#include "animation/zlAniDesignClass.h"
#include "animation/zlAniTypeClass.h"
#include "core/AniCursor.h"
#include "core/MainCanvasObjects.h"
#include "core/MainData.h"
#include "core/SharedViewState.h"
#include "core/widgets/FrmZuType.h"
#include "core/zlGroupingClass.h"
#include "foundation/Cp936.h"
#include "foundation/Prompts.h"
#include "mainwindow/widgets/MainWindowHooks.h"
#include "mainwindow/widgets/frmMain.h"
#include "player/FrameRules.h"
#include "player/PlayData.h"
#include "player/widgets/PictureBox.h"
#include "player/zlLoadPlayDataClass.h"

namespace {

constexpr int kEditorDelayMs = 10;  // the editor opens once the command's handler has returned

bool DrawingHasElements()
{
    return CanvasShapes().Count() > 0;
}

}  // namespace

// Each File and Edit action is looked up by its object name and wired to its handler. Each menu's
// aboutToShow runs its enabling method, so the entries are recomputed every time the menu opens.
void FrmAniMain::ConnectCommands()
{
    const auto on = [this](const char* name, void (FrmAniMain::*handler)()) {
        QAction* a = Action(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, handler);
    };
    on("mnuSave", &FrmAniMain::mnuSave_Click);
    on("mnuUpDrawChange", &FrmAniMain::mnuUpDrawChange_Click);
    on("mnuDeleteAll", &FrmAniMain::mnuDeleteAll_Click);
    on("WriteRom", &FrmAniMain::WriteRom_Click);
    on("mnuOutANI", &FrmAniMain::mnuOutANI_Click);
    on("mnuCopy", &FrmAniMain::mnuCopy_Click);
    on("mnuCut", &FrmAniMain::mnuCut_Click);
    on("mnuPaste", &FrmAniMain::mnuPaste_Click);
    on("mnuPasteTo", &FrmAniMain::mnuPasteTo_Click);
    on("mnuInsert", &FrmAniMain::mnuInsert_Click);
    on("mnuAdd", &FrmAniMain::mnuAdd_Click);
    on("mnuInsSpaceZhen", &FrmAniMain::mnuInsSpaceZhen_Click);
    on("mnuCaudalFill", &FrmAniMain::mnuCaudalFill_Click);
    on("mnuCopyGroup", &FrmAniMain::mnuCopyGroup_Click);
    on("mnuPasteGroup", &FrmAniMain::mnuPasteGroup_Click);
    on("mnuDelete", &FrmAniMain::mnuDelete_Click);
    on("mnuDeleteRow", &FrmAniMain::mnuDeleteRow_Click);
    on("mnuDeleteZuAni", &FrmAniMain::mnuDeleteZuAni_Click);
    on("mnuZuReName", &FrmAniMain::mnuZuReName_Click);
    on("mnuChangeZuType", &FrmAniMain::mnuChangeZuType_Click);
    on("mnuEditAni", &FrmAniMain::mnuEditAni_Click);
    connect(mnuEdit, &QMenu::aboutToShow, this, &FrmAniMain::UpdateEditMenu);
    connect(mnuFiles, &QMenu::aboutToShow, this, &FrmAniMain::UpdateFileMenu);
    // These seven entries are enabled once here, and neither UpdateEditMenu nor UpdateFileMenu
    // ever changes them. mnuPaste is also enabled again after a successful copy.
    for (const char* always : {"mnuSave", "mnuDeleteAll", "mnuInsSpaceZhen", "mnuCaudalFill", "mnuZuReName",
                               "mnuChangeZuType", "mnuPaste"})
        Action(QString::fromLatin1(always))->setEnabled(true);
    // The first enabling runs here, so the entries are right before either menu is first shown.
    UpdateFileMenu();
    UpdateEditMenu();
}

// Answers whether an editor hook exists for the current group. A flow strip group needs ShowFLow,
// an existing segment of a custom type needs ShowAniCustom, and everything else needs ShowAniEdit.
// Group 0 always gives false.
bool FrmAniMain::CanEdit(bool IsAdd) const
{
    const int32_t g = CurrentZu();
    if (g == 0)
        return false;
    if (Grouping().ZuType(g) == PlayZuType::FlowStrip)
        return AniMainHooks::ShowFLow.IsSet();
    // An add skips this branch even when the type is custom, so adding always needs ShowAniEdit
    // unless the group is a flow strip.
    if (!IsAdd && CurrentAniPos() != 0 && AniTypes().TypeIsCustom())
        return AniMainHooks::ShowAniCustom.IsSet();
    return AniMainHooks::ShowAniEdit.IsSet();
}

// Combines the position rules from WorkspaceCommands::Enabling (group, position, group type) with
// editor availability. Add and Insert also need CanEdit(true), and mnuEditAni needs
// CanEdit(false). The other segment and group commands follow the rules alone.
void FrmAniMain::UpdateEditMenu()
{
    const int32_t g = CurrentZu();
    const int32_t p = CurrentAniPos();
    const WorkspaceCommands::EditEnabling e = WorkspaceCommands::Enabling(g, p, Grouping().ZuType(g));
    const auto set = [this](const char* name, bool on) { Action(QString::fromLatin1(name))->setEnabled(on); };
    set("mnuAdd", e.Add && CanEdit(true));
    set("mnuInsert", e.Insert && CanEdit(true));
    for (const char* name : {"mnuDelete", "mnuCopy", "mnuCut", "mnuDeleteRow", "mnuPasteTo"})
        set(name, e.SegmentCmds);
    set("mnuEditAni", e.SegmentCmds && CanEdit(false));
    for (const char* name : {"mnuDeleteZuAni", "mnuCopyGroup", "mnuPasteGroup"})
        set(name, e.GroupCmds);
}

// Entries whose work is done by a hook are enabled only while that hook is set.
void FrmAniMain::UpdateFileMenu()
{
    Action(QStringLiteral("mnuUpDrawChange"))->setEnabled(AniMainHooks::ShowResetChange.IsSet());
    Action(QStringLiteral("WriteRom"))->setEnabled(MainWindowHooks::ShowWriteCode.IsSet());
    Action(QStringLiteral("mnuOutANI"))->setEnabled(MainWindowHooks::ShowSetOutQual.IsSet());
}

// Stops playback and the segment preview, and appends a segment when IsAdd. A flow strip then
// shows its editor at once with the canvas zoom and calls Activate. Any other group defers its
// editor by kEditorDelayMs through TimePop, and TimePop_Timer calls Activate afterwards.
void FrmAniMain::EditClip(bool IsAdd, bool Inserted)
{
    const int32_t g = CurrentZu();
    if ((g == 0 && CurrentAniPos() == 0) || !zlAniDesign || !CanEdit(IsAdd))
        return;
    StopAnimation();
    StopClipPreview();
    const bool flow = Grouping().ZuType(g) == PlayZuType::FlowStrip;
    // On a flow strip whose flow GetFlowZuIsEanble reports on, nothing is appended.
    if (IsAdd && !(flow && FlowEditor().GetFlowZuIsEanble(g)))
        zlAniDesign->AddAin(g, false);
    if (flow) {
        AniMainHooks::ShowFLow(this, static_cast<int32_t>(aniMainDraw_.Zoom()));
        Activate();
        return;
    }
    // The editor opens on the segment current now, whatever a click changes
    // before the timer fires; Cancel in the editor removes a fresh segment.
    popCursor_ = CurrentAni();
    popFresh_ = IsAdd || Inserted;
    TimePop.start(kEditorDelayMs);
}

// Stopping the timer first makes each start fire once. If the workspace was closed during the
// delay, zlAniDesign is null and nothing opens.
void FrmAniMain::TimePop_Timer()
{
    TimePop.stop();
    if (!zlAniDesign)
        return;
    CurrentAni() = popCursor_;
    // A custom type writes the main data into the temporary data before its editor opens. Without
    // the custom hook, the standard editor opens with popFresh_.
    if (AniTypes().TypeIsCustom() && AniMainHooks::ShowAniCustom.IsSet()) {
        AniTypes().AniMaindataWriteToTempdata();
        AniMainHooks::ShowAniCustom(this);
    } else {
        AniMainHooks::ShowAniEdit(this, popFresh_);
    }
    Activate();
}

void FrmAniMain::mnuAdd_Click()
{
    EditClip(true);
}

void FrmAniMain::mnuEditAni_Click()
{
    EditClip(false);
}

void FrmAniMain::mnuInsert_Click()
{
    const int32_t g = CurrentZu();
    const int32_t p = CurrentAniPos();
    // InsAni returning 0 means nothing was inserted, and then no editor opens.
    if (g == 0 || p == 0 || !zlAniDesign || !CanEdit(true) || zlAniDesign->InsAni(g, p) == 0)
        return;
    // The editor treats the inserted segment as an appended one: Cancel
    // removes it again.
    EditClip(false, true);
}

void FrmAniMain::mnuCopy_Click()
{
    // Paste is enabled only when Copy reports success. Cut below leaves the Paste entry as it is.
    if (zlAniDesign && zlAniDesign->Copy(CurrentZu(), CurrentAniPos(), false))
        Action(QStringLiteral("mnuPaste"))->setEnabled(true);
}

void FrmAniMain::mnuCut_Click()
{
    if (zlAniDesign)
        zlAniDesign->Copy(CurrentZu(), CurrentAniPos(), true);
}

void FrmAniMain::mnuPaste_Click()
{
    if (zlAniDesign)
        WorkspaceCommands::PasteSegment(*zlAniDesign);
}

void FrmAniMain::mnuPasteTo_Click()
{
    if (!zlAniDesign || CurrentZu() == 0 || CurrentAniPos() == 0)
        return;
    FrmPasteTo::Instance(this).Run(*zlAniDesign);
    Activate();
}

void FrmAniMain::mnuInsSpaceZhen_Click()
{
    if (!zlAniDesign)
        return;
    FrmInsSpaceZhen::Instance(this).Run(*zlAniDesign);
    Activate();
}

// The dialog works on the segments, so the rows and cells are loaded again before Activate
// redraws.
void FrmAniMain::mnuCaudalFill_Click()
{
    FrmCaudalFill::Instance(this).Run();
    LoadZuAndAniData();
    Activate();
}

void FrmAniMain::mnuDeleteRow_Click()
{
    FrmDeleteRow::Instance(this).Run();
    Activate();
}

void FrmAniMain::mnuDelete_Click()
{
    if (!zlAniDesign || CurrentZu() == 0 || CurrentAniPos() == 0)
        return;
    // The segment is deleted only on Ok. Any other answer leaves it.
    if (MsgBox(QStringLiteral("确定要删除动画片断吗?"), Prompts::Ok | Prompts::Cancel, Prompts::Icon::Warning)
        == Prompts::Ok)
        zlAniDesign->DelAni(CurrentZu(), CurrentAniPos());
}

void FrmAniMain::mnuDeleteZuAni_Click()
{
    if (!zlAniDesign || CurrentZu() == 0)
        return;
    if (MsgBox(QStringLiteral("确定要删除本组所有动画片断吗?"), Prompts::Ok | Prompts::Cancel,
               Prompts::Icon::Warning)
        == Prompts::Ok)
        zlAniDesign->DelAniForZu(CurrentZu());
}

void FrmAniMain::mnuDeleteAll_Click()
{
    if (!zlAniDesign)
        return;
    // Any answer but Yes cancels. After clearing, ShowBmp draws the still picture again.
    if (MsgBox(QStringLiteral("确定要清除工程中所有动画片断吗?"), Prompts::Yes | Prompts::No,
               Prompts::Icon::Information)
        != Prompts::Yes)
        return;
    WorkspaceCommands::ClearAll(*zlAniDesign);
    ShowBmp();
}

void FrmAniMain::mnuCopyGroup_Click()
{
    WorkspaceCommands::CopyGroup(CurrentZu(), groupCopy_);
}

void FrmAniMain::mnuPasteGroup_Click()
{
    if (zlAniDesign)
        WorkspaceCommands::PasteGroup(CurrentZu(), groupCopy_, *zlAniDesign);
}

void FrmAniMain::mnuZuReName_Click()
{
    const int32_t g = CurrentZu();
    // Group numbers start at 1. The stored name is CP936 bytes and is shown decoded as the
    // default. A cancelled input or a name Rename rejects leaves the rows untouched.
    if (g < 1 || !MainData().Groups.InRange(g))
        return;
    const QString old = Cp936::Decode(MainData().Groups(g).Name);
    const std::optional<QString> answer =
        Prompts::Current().InputText(kTitle2004(), QStringLiteral("请输入新的组名:"), old);
    if (!answer || !WorkspaceCommands::Rename(g, *answer))
        return;
    // A successful rename rebuilds the group rows and the segment cells before the group list is
    // drawn.
    Rows.BuildZuRows();
    Rows.BuildClipCells();
    DrawZuList();
}

void FrmAniMain::mnuChangeZuType_Click()
{
    // Before the type dialog opens, the current group's still picture is drawn into the play
    // picture.
    if (zlLoadPlaydata) {
        const int32_t g = CurrentZu();
        zlLoadPlaydata->ShowBmp(*PicPlay, g);
    }
    FrmZuType::Run(this);
    // After the dialog, animation mode is initialised again with false and the rows' types are
    // refreshed from the grouping.
    if (zlAniDesign)
        zlAniDesign->AniModeInit(false);
    RefreshZuTypes();
    Activate();
}

void FrmAniMain::mnuSave_Click()
{
    // Saving is passed to the main window, only when it is a frmMain.
    if (auto* main = qobject_cast<frmMain*>(mainWindow_.data()))
        main->SaveFiles(false);
}

void FrmAniMain::mnuUpDrawChange_Click()
{
    if (!DrawingHasElements() || !AniMainHooks::ShowResetChange.IsSet())
        return;
    AniMainHooks::ShowResetChange(this);
    Activate();
    // Regenerated segments may have another length: the play data's frame
    // colours and the slider span the show as it is now.
    LoadFrameColours();
    // For example, TotalZhen 240 makes 240 the slider's last position.
    SlidAniPlay->setMaximum(MainData().TotalZhen);
}

void FrmAniMain::WriteRom_Click()
{
    if (!MainWindowHooks::ShowWriteCode.IsSet())
        return;
    MainWindowHooks::ShowWriteCode(this);
    Activate();
}

void FrmAniMain::mnuOutANI_Click()
{
    if (!DrawingHasElements() || !MainWindowHooks::ShowSetOutQual.IsSet() || !zlAniDesign)
        return;
    StopAnimation();
    StopClipPreview();
    // The output window builds the program-wide play data anew for its own
    // size; this window's play data come back afterwards, copied in memory.
    PlayDataRecord kept = PlayData();
    PlayMode() = 1;
    zlAniDesign->AniModeInit(true);
    FlowEditor().ReMakeFlow();
    MainWindowHooks::ShowSetOutQual(this);
    PlayMode() = 0;
    PlayData() = std::move(kept);
    Activate();
}
