#pragma once
// Connects the drawing tools to the main window. Called once at start-up.
void InstallToolsWindowHooks();
