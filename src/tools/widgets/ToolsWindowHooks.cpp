/*
 * Installs the cutter window, copy panel and FrmAuto hooks, in that order.
 */
#include "tools/widgets/ToolsWindowHooks.h"

#include "tools/widgets/CanvasCutter.h"
#include "tools/widgets/CopyPanelHooks.h"
#include "tools/widgets/FrmAutoHooks.h"

void InstallToolsWindowHooks()
{
    InstallCutterWindowHooks();
    InstallCopyPanelHooks();
    InstallFrmAutoHooks();
}
