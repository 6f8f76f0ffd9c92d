// A window for trying the canvas view by hand: drawing every shape kind,
// selecting, moving, resizing, turning, editing vertices, zoom, grid,
// rulers. Needs a display.
#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMainWindow>
#include <QStatusBar>
#include <QTextStream>
#include <QToolBar>
#include <algorithm>

#include "canvas/Canvas.h"
#include "canvas/view/CanvasView.h"
#include "Tools.h"

int RunCanvasDemo()
{
    if (QGuiApplication::platformName() == QStringLiteral("offscreen")) {
        QTextStream(stderr) << "the canvas demo needs a display\n";
        return 1;
    }
    // The window lives on the stack, so a QApplication must already exist before this function
    // runs; QApplication::exec below relies on it.
    QMainWindow w;
    // setCentralWidget parents the view to w, so the view and its canvas last as long as w; the
    // lambdas below hold c by reference, which stays valid while exec runs.
    auto* view = new CanvasView;
    w.setCentralWidget(view);
    Canvas& c = view->GetCanvas();
    // Sets the line colour and width that newly drawn shapes get.
    NewShapeStyle style;
    style.line.color = 0x3030FF;
    style.line.width = 40.0;
    c.SetNewShapeDefaults(style);
    c.Page().HorizontalGuides().Add(200);
    c.Page().VerticalGuides().Add(300);

    QToolBar* tools = w.addToolBar(QStringLiteral("tools"));
    // Adds a toolbar button that sets edit mode m and, only when type or kind is not negative,
    // also the draw shape type and polygon kind; -1 leaves those unchanged. The inner lambda
    // copies m, type and kind, so the button still works after this call returns.
    auto mode = [&](const QString& name, int m, int type, int kind) {
        tools->addAction(name, [&c, m, type, kind] {
            c.SetEditMode(m);
            if (type >= 0)
                c.SetDrawShapeType(type);
            if (kind >= 0)
                c.SetPolygonKind(kind);
        });
    };
    mode(QStringLiteral("Select"), 1, -1, -1);
    mode(QStringLiteral("Rotate"), 2, -1, -1);
    mode(QStringLiteral("Points"), 3, -1, -1);
    mode(QStringLiteral("Pick"), 6, -1, -1);
    // Polygon, Curve and Free share mode 4 and shape type 0, differing only in polygon kind 2, 1
    // and 3.
    mode(QStringLiteral("Polygon"), 4, 0, 2);
    mode(QStringLiteral("Curve"), 4, 0, 1);
    mode(QStringLiteral("Free"), 4, 0, 3);
    // Each pair is a button label and the shape type it passes with mode 4, leaving the polygon
    // kind as it was.
    const std::pair<const char*, int> boxes[] = {{"Line", 20},    {"Rect", 1},      {"Round", 2},  {"Ellipse", 3},
                                                 {"Diamond", 4},  {"Tri", 5},       {"RTri", 6},   {"Para", 7},
                                                 {"Trap", 8},     {"Hex", 9},       {"Oct", 10},   {"Plus", 11},
                                                 {"Star", 12},    {"Arc", 19},      {"Penta", 56}, {"Arrow", 66}};
    for (const auto& [name, type] : boxes)
        mode(QString::fromLatin1(name), 4, type, -1);

    QToolBar* more = w.addToolBar(QStringLiteral("view"));
    // Zoom moves in steps of 10, held within 10..1000: from 995, Zoom+ gives min(1000, 1005) =
    // 1000.
    more->addAction(QStringLiteral("Zoom+"), [&c] { c.SetZoom(std::min(1000.0, c.Zoom() + 10)); });
    more->addAction(QStringLiteral("Zoom-"), [&c] { c.SetZoom(std::max(10.0, c.Zoom() - 10)); });
    more->addAction(QStringLiteral("Fit"), [&c] { c.Windows().Fit(0); });
    more->addAction(QStringLiteral("Grid"), [&c] { c.SetShowGrid(!c.ShowGrid()); });
    more->addAction(QStringLiteral("Snap"), [&c] { c.SetSnapToGrid(!c.SnapToGrid()); });
    // Rulers and Bars flip A and B one by one, so if only one of the pair is on, a press swaps
    // which one is shown.
    more->addAction(QStringLiteral("Rulers"), [&c] {
        c.SetRulerA(!c.RulerA());
        c.SetRulerB(!c.RulerB());
    });
    more->addAction(QStringLiteral("Bars"), [&c] {
        c.SetScrollBarA(!c.ScrollBarA());
        c.SetScrollBarB(!c.ScrollBarB());
    });
    // After converting the selection to curves, it switches to mode 3, the Points mode, so the new
    // vertices can be edited at once.
    more->addAction(QStringLiteral("Curves"), [&c] {
        c.Page().Selection().ShapeRange().ConvertToCurves();
        c.SetEditMode(3);
    });
    more->addAction(QStringLiteral("Lock"), [&c] { c.Page().Selection().ShapeRange().Protection().SetLocked(true); });
    more->addAction(QStringLiteral("Text"), [&c] {
        Shape t = c.Page().Shapes().AddText(QStringLiteral("Neon"), 500, 500);
        t.Text().Font().SetSize(60);
        t.Text().EditInPlace();
    });
    // Undo, Redo and Delete also get the platform's standard shortcuts.
    more->addAction(QStringLiteral("Undo"), [&c] { c.Undo(); })->setShortcut(QKeySequence::Undo);
    more->addAction(QStringLiteral("Redo"), [&c] { c.Redo(); })->setShortcut(QKeySequence::Redo);
    more->addAction(QStringLiteral("Delete"), [&c] { c.Page().Selection().Delete(); })->setShortcut(QKeySequence::Delete);

    QObject::connect(&c, &Canvas::CanvasMouseMove, &w, [&](int, int, double x, double y) {
        // The mouse coordinates are divided by 15 before conversion to page units; x = 1500
        // becomes 100. The status bar rounds everything to whole numbers.
        const QPointF p = c.View().ToPage(QPointF(x / 15.0, y / 15.0));
        w.statusBar()->showMessage(QStringLiteral("%1 mm, %2 mm   zoom %3 %")
                                       .arg(p.x(), 0, 'f', 0)
                                       .arg(p.y(), 0, 'f', 0)
                                       .arg(c.Zoom(), 0, 'f', 0));
    });
    w.resize(1280, 860);
    w.show();
    // Fit runs once the window has its size and is shown; exec then runs the event loop until the
    // application quits.
    c.Windows().Fit(0);
    return QApplication::exec();
}
