#include "output/widgets/OutputWindowHooks.h"

#include "anidesign/FlowModule.h"
#include "core/MainData.h"
#include "mainwindow/widgets/MainWindowHooks.h"
#include "output/ZorlantExportRequest.h"
#include "output/widgets/FrmDrawToAVI.h"
#include "output/widgets/FrmWriteCode.h"
#include "output/widgets/SelfPlayExport.h"

void InstallOutputWindowHooks()
{
    MainWindowHooks::ShowWriteCode.Set(&FrmWriteCode::ShowWriteCode);
    MainWindowHooks::ClsData.Set(&FrmWriteCode::ClsData);
    MainWindowHooks::ShowSetOutQual.Set(&::ShowSetOutQual);
    // The self-playing export: the output window's play data, the flow
    // strips rebuilt before it opened, and the speed chosen in it.
    FrmDrawToAVI::StartOutZorlantAniFilesHook.Set([](const ZorlantExportRequest& r) {
        if (r.playData)
            StartOutZorlantAniFiles(qobject_cast<QWidget*>(r.owner), r.MusicFile, r.IncludeMusic, *r.playData,
                                    FlowList(), MainData().SpeedIndex);
    });
}
