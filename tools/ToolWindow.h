#pragma once
// A shown main window on a fresh session with scripted prompts, as the
// tools use it, with the canvas's dialogs installed as start-up does; the
// session ends with the object, and the dialogs are uninstalled.
#include <QString>
#include <memory>

#include "foundation/ScriptedPrompts.h"
#include "mainwindow/widgets/frmMain.h"

// Lets posted events and deferred deletes run, a few rounds.
void Settle();

class ToolWindow {
public:
    ToolWindow();
    ~ToolWindow();
    ToolWindow(const ToolWindow&) = delete;
    ToolWindow& operator=(const ToolWindow&) = delete;

    // Saves the project to path through the window's own Save As; false
    // when it fails.
    bool SaveTo(const QString& path);

    ScriptedPromptsGuard prompts;
    std::unique_ptr<frmMain> w;
};
