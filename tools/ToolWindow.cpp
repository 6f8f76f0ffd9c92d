/*
 * Builds and tears down the shown main window the tools work through. The constructor installs the
 * canvas dialogs, resets the session and makes the page set-up hook do nothing before creating the
 * window. The destructor deletes the window first, then clears the hooks and resets the session
 * again. SaveTo queues one accepted file answer, then runs the window's save.
 */
#include "ToolWindow.h"

#include <QCoreApplication>
#include <QEvent>

#include "canvas/CanvasWindowHooks.h"
#include "canvas/dialogs/CanvasDialogs.h"
#include "core/SharedHelpers.h"
#include "foundation/Session.h"
#include "mainwindow/widgets/MainWindowHooks.h"

void Settle()
{
    for (int i = 0; i < 3; ++i) {
        // Deferred deletes are sent explicitly because processEvents does not run them; three
        // rounds also let deletes queued by earlier rounds run.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

ToolWindow::ToolWindow()
{
    InstallCanvasDialogs();
    Session::Reset();
    Session::CollectRetired();
    // Closing the window goes through, as in the program.
    EndOnMainUnload() = true;
    MainWindowHooks::ShowPageSetup.Set([](QWidget*) {});
    w = std::make_unique<frmMain>();
    w->resize(1280, 800);
    w->show();
    Settle();
}

ToolWindow::~ToolWindow()
{
    // The window is deleted while the hooks and session are still set.
    w.reset();
    MainWindowHooks::ShowPageSetup.Clear();
    CanvasWindowHooks::ShowDialog.Clear();
    CanvasWindowHooks::Print.Clear();
    Session::Reset();
    Session::CollectRetired();
    EndOnMainUnload() = false;
}

bool ToolWindow::SaveTo(const QString& path)
{
    Prompts::FileAnswer a;
    a.accepted = true;
    a.files << path;
    a.filterIndex = 1;
    // The answer is queued before SaveFiles, so the file prompt it raises takes this path without
    // waiting for a person.
    prompts->fileAnswers.push_back(a);
    return w->SaveFiles(true);
}
