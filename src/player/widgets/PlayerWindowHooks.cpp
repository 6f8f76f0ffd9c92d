/*
 * Sends the capture's progress reports to the program-wide progress window (maximum, then text,
 * then value), and its unload request to that window's Unload.
 */
#include "player/widgets/PlayerWindowHooks.h"

#include "core/widgets/FrmProgress.h"
#include "player/zlLoadPlayDataClass.h"

void InstallPlayerWindowHooks()
{
    // The capture's progress in the program-wide progress window.
    zlLoadPlayDataClass::ProgressHook.Set([](int32_t max, const QString& text, int32_t value) {
        FrmProgress& w = ProgressWindow();
        w.SetMax(max);
        w.ShowText(text);
        w.SetProValue(value);
    });
    zlLoadPlayDataClass::ProgressUnloadHook.Set([] { FrmProgress::Unload(); });
}
