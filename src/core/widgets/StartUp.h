#pragma once
// The program's entry routine.
#include <QStringList>
#include <functional>

class MainWindowHost;
class QCoreApplication;
class QWidget;

// Registering the drawing control: our canvas is linked into the program,
// so there is nothing to register on this system.
void RegisterCanvasControl();

// Runs the start-up sequence and the event loop. createMain makes the main
// window (shown by the routine). args are the command-line arguments after
// the program name. Returns the exit code.
int RunEntryRoutine(const QStringList& args, const std::function<QWidget*()>& createMain);

// The project path taken from the command-line arguments: the first argument
// with one pair of surrounding double quotes removed; empty when there is none.
QString CommandLineProject(const QStringList& args);

// The program's name, and Qt's own Chinese translations (the standard
// buttons 是/否/取消/确定, the file and colour dialogs) installed whatever the
// system locale, so that every window reads as the program does. No
// application display name is set: Qt would append it to every window
// title. False when Qt's translations are not installed (the boxes then show
// Qt's English). Installing twice installs them once.
bool SetUpApplication(QCoreApplication& app);
