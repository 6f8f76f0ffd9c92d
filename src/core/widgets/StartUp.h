#pragma once
// The program's entry routine.
#include <QStringList>
#include <functional>

class MainWindowHost;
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
