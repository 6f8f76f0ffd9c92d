#pragma once
// Start-up wiring of the animation workspace and the editors built with it:
// the flow strips (InstallFlowStripHooks), the workspace itself
// (InstallAniMainHooks), the effect editor's model, the editors the
// workspace opens (the flow editor, the regenerate dialog, the effect
// editor), and the main window's preparing of the animation store before
// its output. Called once at start-up.
void InstallAniDesignWindowHooks();
