#include <QApplication>

#include "anidesign/AniEditModel.h"
#include "anidesign/FlowModule.h"
#include "anidesign/widgets/AniMainHooks.h"
#include "anidesign/widgets/FlowStripHooks.h"
#include "anidesign/widgets/FrmAniEdit.h"
#include "anidesign/widgets/FrmAniMain.h"
#include "anidesign/widgets/FrmDeleteTopButtomZen.h"
#include "anidesign/widgets/FrmFLow.h"
#include "anidesign/widgets/FrmResetChange.h"
#include "animation/AniGenHooks.h"
#include "animation/zlAniDesignClass.h"
#include "canvas/dialogs/CanvasDialogs.h"
#include "clipeditor/widgets/FrmAniCustom.h"
#include "core/MainData.h"
#include "core/widgets/QtPrompts.h"
#include "core/widgets/StartUp.h"
#include "core/zlDrawClass.h"
#include "core/zlGroupingClass.h"
#include "mainwindow/widgets/frmMain.h"
#include "mainwindow/widgets/MainWindowHooks.h"
#include "output/widgets/FrmDrawToAVI.h"
#include "output/widgets/FrmSelfPlay.h"
#include "output/widgets/FrmWriteCode.h"
#include "output/widgets/OutputMusic.h"
#include "output/widgets/SelfPlayExport.h"
#include "output/ZorlantExportRequest.h"
#include "player/PlayerHooks.h"
#include "player/widgets/PictureBox.h"
#include "player/widgets/PlayerWindowHooks.h"
#include "tools/widgets/ToolsWindowHooks.h"
#include "upgrade/widgets/UpgradeWindowHooks.h"

int main(int argc, char** argv)
{
    OutputMusic::ChooseBackEnd();
    QApplication app(argc, argv);
    SetUpApplication(app);
    Prompts::Install(std::make_unique<QtPrompts>());
    InstallCanvasDialogs();
    InstallPlayerHooks();
    InstallPlayerWindowHooks();
    InstallGroupingHooks();
    InstallDrawHooks();
    InstallAniGenHooks();
    InstallAniDesignHooks();
    InstallFlowStripHooks();
    InstallAniMainHooks();
    // The workspace's editors built in this program.
    AniMainHooks::ShowFLow.Set(&FrmFLow::ShowFLow);
    AniMainHooks::ShowResetChange.Set(&FrmResetChange::ShowResetChange);
    InstallAniEditHooks();
    AniMainHooks::ShowAniEdit.Set(&FrmAniEdit::ShowAniEdit);
    // The clip editor: opened by the workspace (and the effect editor through
    // it) on the workspace's store; its trim asks the workspace's dialog.
    AniMainHooks::ShowAniCustom.Set([](QWidget* owner) {
        FrmAniMain* ani = FrmAniMain::Instance();
        FrmAniCustom::ShowModal(owner, ani ? ani->zlAniDesign : nullptr);
    });
    FrmAniCustom::CanvasPicture.Set([]() -> PictureSurface* {
        FrmAniMain* ani = FrmAniMain::Instance();
        return ani ? ani->PicPlay : nullptr;
    });
    FrmAniCustom::AskTrimEnds.Set([](QWidget* owner) {
        FrmDeleteTopButtomZen& d = FrmDeleteTopButtomZen::Instance(owner);
        d.Run();
        return std::make_pair(d.IsTop, d.isEnd);
    });
    InstallUpgradeWindowHooks();
    InstallToolsWindowHooks();
    MainWindowHooks::AniModeInit.Set([](bool IsAll) { AniDesign().AniModeInit(IsAll); });
    MainWindowHooks::ShowWriteCode.Set(&FrmWriteCode::ShowWriteCode);
    MainWindowHooks::ClsData.Set(&FrmWriteCode::ClsData);
    // F5 of the main window and the workspace's output round trip.
    MainWindowHooks::ShowSetOutQual.Set([](QWidget* owner) { ShowSetOutQual(owner); });
    // The output window's self-playing export: its play data, the flow
    // strips rebuilt before it opened, and the speed chosen in it.
    FrmDrawToAVI::StartOutZorlantAniFilesHook.Set([](const ZorlantExportRequest& r) {
        if (r.playData)
            StartOutZorlantAniFiles(qobject_cast<QWidget*>(r.owner), r.MusicFile, r.IncludeMusic, *r.playData,
                                    FlowList(), MainData().SpeedIndex);
    });
    QStringList args = QApplication::arguments();
    args.removeFirst();
    // "--play FILE": the stub of a self-playing show file runs the program
    // this way to show the show.
    if (args.value(0) == QLatin1String("--play"))
        return RunSelfPlay(args.value(1));
    return RunEntryRoutine(args, [] { return new frmMain; });
}
