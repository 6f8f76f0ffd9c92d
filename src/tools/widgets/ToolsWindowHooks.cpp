#include "tools/widgets/ToolsWindowHooks.h"

#include "tools/widgets/CanvasCutter.h"

void InstallToolsWindowHooks()
{
    InstallCutterWindowHooks();
}
