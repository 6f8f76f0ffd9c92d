#pragma once
// The main window's copy panel drives the copy tool: a press or a drag on
// the canvas in copy mode places the guides, the start-point grid moves
// their base line, and the four copy buttons make one step each with the
// panel's settings. After a step that filed copies the group tree is made
// again.
#include "tools/CopyTool.h"

class frmMain;

// The panel's settings as a step reads them.
CopySettings CopyPanelSettings(const frmMain& w);

// Gives the copy panel and the tools object the copy tool.
void InstallCopyPanelHooks();
