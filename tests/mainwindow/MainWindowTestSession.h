#pragma once
// What the main window's tests do around their window: a fresh project
// session before it, the end of that session after it, and letting posted
// events run in between.
#include <QCoreApplication>
#include <QEvent>

#include "canvas/CanvasWindowHooks.h"
#include "canvas/dialogs/CanvasDialogs.h"
#include "foundation/Session.h"
#include "core/SharedHelpers.h"

#include "TestFiles.h"


// A fresh session in which closing the main window goes through as in the
// program (the flag is on; it is off only while a new project rebuilds the
// window, when a close is refused); the canvas's dialogs are installed as
// start-up does.
inline void BeginWindowSession()
{
    InstallCanvasDialogs();
    Session::Reset();
    Session::CollectRetired();
    EndOnMainUnload() = true;
}

// The session's objects go; the flag is back off and the canvas's dialogs
// uninstalled, as before the window.
inline void EndWindowSession()
{
    CanvasWindowHooks::ShowDialog.Clear();
    CanvasWindowHooks::Print.Clear();
    Session::Reset();
    Session::CollectRetired();
    EndOnMainUnload() = false;
}
