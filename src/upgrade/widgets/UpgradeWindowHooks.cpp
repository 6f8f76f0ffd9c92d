#include "upgrade/widgets/UpgradeWindowHooks.h"

#include <QCoreApplication>

#include "core/widgets/FrmProgress.h"
#include "upgrade/OldProjectUpgrade.h"

void InstallUpgradeWindowHooks()
{
    OldProjectUpgrade::Install();
    // Pending window events run once after the window shows and once after
    // it hides, so that it is painted and taken off the screen before and
    // after the conversion, which does not yield.
    OldProjectUpgrade::ShowProgressHook.Set([](const QString& text, int32_t max) {
        FrmProgress& w = ProgressWindow();
        w.ShowText(text);
        w.SetMax(max);
        w.SetProValue(0);
        w.show();
        QCoreApplication::processEvents();
    });
    OldProjectUpgrade::ProgressValueHook.Set([](int32_t value) { ProgressWindow().SetProValue(value); });
    OldProjectUpgrade::HideProgressHook.Set([] {
        if (FrmProgress::IsLoaded())
            ProgressWindow().hide();
        QCoreApplication::processEvents();
    });
}
