#pragma once
// The flow strips' hooks into the libraries below them: the player and the
// still picture draw the lamps (FlowLamps), the animation store removes a
// flow group's record when its segments go, and a new project empties
// FlowList. Part of InstallFlowStripHooks, which start-up calls.
void InstallFlowHooks();
