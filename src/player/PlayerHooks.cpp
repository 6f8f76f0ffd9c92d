#include "player/PlayerHooks.h"

#include "core/AniDataInit.h"
#include "core/FreeObjectsHooks.h"
#include "player/EditPlayState.h"
#include "player/PlayData.h"

void InstallPlayerHooks()
{
    // A new project's animation data: the play data keeps one empty element.
    ResetPlayElementsHook.Set([] {
        PlayData().Elements.ReDim(0, 0);
        PlayData().PixelsStamp.Renew();
    });
    // The main window unloading: the editors' preview state goes.
    EmptyEditPlayTempHook.Set([] { EditPlayTemp().clear(); });
}
