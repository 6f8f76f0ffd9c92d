#pragma once
// Connects the player's program-wide records to the lower subsystems that
// reach them through hooks. Called once at start-up.
void InstallPlayerHooks();
