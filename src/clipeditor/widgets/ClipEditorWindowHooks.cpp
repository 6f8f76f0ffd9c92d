/*
 * Fills three hooks so the workspace and the clip editor can reach each other: the workspace's
 * ShowAniCustom opens the editor modally, and the editor's CanvasPicture and AskTrimEnds are
 * answered from the workspace. When no workspace instance exists, the editor gets a null store and
 * a null canvas.
 */
#include "clipeditor/widgets/ClipEditorWindowHooks.h"

#include "anidesign/widgets/AniMainHooks.h"
#include "anidesign/widgets/FrmAniMain.h"
#include "anidesign/widgets/FrmDeleteTopButtomZen.h"
#include "clipeditor/widgets/FrmAniCustom.h"
#include "player/widgets/PictureBox.h"

void InstallClipEditorWindowHooks()
{
    AniMainHooks::ShowAniCustom.Set([](QWidget* owner) {
        FrmAniMain* ani = FrmAniMain::Instance();
        FrmAniCustom::ShowModal(owner, ani ? ani->zlAniDesign : nullptr);
    });
    FrmAniCustom::CanvasPicture.Set([]() -> PictureSurface* {
        FrmAniMain* ani = FrmAniMain::Instance();
        return ani ? ani->PicPlay : nullptr;
    });
    // The pair is read from the dialog's IsTop and isEnd after Run returns, so the caller gets
    // whatever the dialog last held.
    FrmAniCustom::AskTrimEnds.Set([](QWidget* owner) {
        FrmDeleteTopButtomZen& d = FrmDeleteTopButtomZen::Instance(owner);
        d.Run();
        return std::make_pair(d.IsTop, d.isEnd);
    });
}
