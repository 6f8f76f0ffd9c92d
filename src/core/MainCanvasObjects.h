#pragma once
// The main window's canvas and the objects of it that every part of the
// program works through, held in the session. The canvas wrapper fills them
// (zlDrawClass::CreateObjects, SetEnvironment for the guides) and releases
// them (FreeObjects). While they are empty the handles name no canvas: reads
// give 0 or empty and writes do nothing.
#include <QPointer>

#include "canvas/Canvas.h"
#include "foundation/Session.h"

struct MainCanvasObjects {
    QPointer<Canvas> control;
    ::Page page;
    ::Windows windows;
    ::Window window;
    ::Shapes shapes;
    ::Selection selection;
    Guides guides1;  // horizontal guides of the page
    Guides guides2;  // vertical guides of the page
};

inline MainCanvasObjects& MainCanvas()
{
    return Session::Current().Get<MainCanvasObjects>();
}

// The main window's drawing control; null while there is none.
inline Canvas* CanvasControl() { return MainCanvas().control.data(); }
inline ::Page& CanvasPage() { return MainCanvas().page; }
inline ::Windows& CanvasWindows() { return MainCanvas().windows; }
inline ::Window& CanvasWindow() { return MainCanvas().window; }
inline ::Shapes& CanvasShapes() { return MainCanvas().shapes; }
inline ::Selection& CanvasSelection() { return MainCanvas().selection; }
inline Guides& CanvasGuides1() { return MainCanvas().guides1; }
inline Guides& CanvasGuides2() { return MainCanvas().guides2; }
