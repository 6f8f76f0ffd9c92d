#include "player/PlayerHooks.h"

#include "core/AniDataInit.h"
#include "core/FreeObjectsHooks.h"
#include "core/FrmProgress.h"
#include "player/EditPlayState.h"
#include "player/PlayData.h"
#include "player/zlLoadPlayDataClass.h"

void InstallPlayerHooks()
{
    // A new project's animation data: the play data keeps one empty element.
    ResetPlayElementsHook.Set([] { PlayData().Elements.ReDim(0, 0); });
    // The main window unloading: the editors' preview state goes.
    EmptyEditPlayTempHook.Set([] { EditPlayTemp().clear(); });
    // The capture's progress in the program-wide progress window.
    zlLoadPlayDataClass::ProgressHook.Set([](int32_t max, const QString& text, int32_t value) {
        FrmProgress& w = ProgressWindow();
        w.SetMax(max);
        w.ShowText(text);
        w.SetProValue(value);
    });
    zlLoadPlayDataClass::ProgressUnloadHook.Set([] { FrmProgress::Unload(); });
}
