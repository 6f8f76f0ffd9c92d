#pragma once
// What start-up and the new-project routine need of the main window. The
// main window registers itself as the instance when it is created.
#include <QString>

class MainWindowHost {
public:
    virtual ~MainWindowHost();

    // Opens a project: a non-empty fn directly (command line), else through
    // the Open dialog starting in initDir.
    virtual void OpenFiles(const QString& fn, const QString& initDir) = 0;
    // The unload step of a new project: asks to save a changed project;
    // false when the user cancelled (the current project stays).
    virtual bool QueryUnload() = 0;
    // Runs the window's load sequence again on the fresh session, resetting
    // its widgets in place.
    virtual void ResetInPlace() = 0;
    // The canvas's NewPageSwitch.
    virtual void SetNewPageSwitch(bool on) = 0;
    // The page set-up dialog, modal.
    virtual void ShowPageSetup() = 0;
    // Fits the page into the view (Windows.Fit(0)).
    virtual void FitPage() = 0;

    static MainWindowHost* Instance();
    static void SetInstance(MainWindowHost* host);
};
