#pragma once
// Connects the upgrade of old projects to the program-wide progress window
// and to the project reader. Called once at start-up.
void InstallUpgradeWindowHooks();
