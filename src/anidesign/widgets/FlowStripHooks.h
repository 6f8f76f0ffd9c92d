#pragma once
// Start-up wiring of the flow strips into the libraries below them: the
// player and the still picture draw the lamps through FlowLamps, the
// animation store removes a flow group's record when its segments go, a new
// project empties FlowList, and the main window's play command rebuilds
// FlowList before the output dialogs open. Called once at start-up, by
// InstallAniDesignWindowHooks.
void InstallFlowStripHooks();
