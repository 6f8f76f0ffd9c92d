#pragma once
// The commands of lumiquad_tools; each returns the program's exit code.
#include <QString>

// Writes the example projects into <out>/工程范例 and <out>/工程实例.
int WriteExampleProjects(const QString& out);
// Saves pictures of the main window and its dialogs into the folder out.
int SaveScreenPictures(const QString& out);
// A window to try the canvas view by hand; needs a display.
int RunCanvasDemo();
