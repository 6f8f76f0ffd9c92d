#pragma once
// Connects the drawing tools' windows to the main window. Called once at
// start-up.
void InstallToolsWindowHooks();
