#include "tools/widgets/ToolsWindowHooks.h"

#include "tools/widgets/FrmAutoHooks.h"

void InstallToolsWindowHooks()
{
    InstallFrmAutoHooks();
}
