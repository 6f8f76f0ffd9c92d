/*
 * Installs the flow hooks, then lets the main window's ReMakeFlow rebuild the flow editor's
 * strips.
 */
#include "anidesign/widgets/FlowStripHooks.h"

#include "anidesign/FlowEditorModel.h"
#include "anidesign/FlowHooks.h"
#include "mainwindow/widgets/MainWindowHooks.h"

void InstallFlowStripHooks()
{
    InstallFlowHooks();
    MainWindowHooks::ReMakeFlow.Set([] { FlowEditor().ReMakeFlow(); });
}
