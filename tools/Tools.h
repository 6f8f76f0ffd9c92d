#pragma once
// The commands of lumiquad_tools; each returns the program's exit code.
#include <QString>

// Writes the example projects into <out>/工程范例 and <out>/工程实例, once
// the hooks of the effect generators, the animation store and the flow
// strips are installed (InstallExampleHooks).
int WriteExampleProjects(const QString& out);
// Installs those hooks as start-up does.
void InstallExampleHooks();
// Saves pictures of the main window and its dialogs into the folder out.
int SaveScreenPictures(const QString& out);
// A window to try the canvas view by hand; needs a display.
int RunCanvasDemo();
