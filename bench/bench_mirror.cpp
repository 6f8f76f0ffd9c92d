// Mirror of 500 selected elements through the main window (copies through
// the canvas's copy buffer, filing of every copy, the lists rebuilt, the
// tree asked for), and the same with move-only. The time includes the
// event-loop turn that follows the command (change events, tree).
#include <benchmark/benchmark.h>

#include <QApplication>

#include "BenchMain.h"

#include "canvas/Canvas.h"
#include "canvas/model/ShapeTypes.h"
#include "foundation/ScriptedPrompts.h"
#include "foundation/Session.h"
#include "core/SharedHelpers.h"
#include "core/zlGroupingClass.h"
#include "mainwindow/widgets/MainWindowHooks.h"
#include "mainwindow/widgets/frmMain.h"

namespace {

void Settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

// 500 rectangles in a 25 x 20 grid, filed in groups 1..50 with numbers
// 1..10, all selected.
void MakeElements(Canvas& c)
{
    const Shapes shapes = c.Page().Shapes();
    shapes.DeleteAll();
    Settle();
    c.SetRedraw(false);
    for (int i = 0; i < 500; ++i) {
        const double x = 1000.0 + (i % 25) * 300.0;
        const double y = 1000.0 + (i / 25) * 300.0;
        const Shape s = shapes.AddShape(ShapeTypes::kRectangle, x, y, x + 200.0, y + 150.0);
        Grouping().ReNameZuHao(s.ID(), 1 + i % 50, 1 + i / 50);
    }
    c.SetRedraw(true);
    Grouping().ReMakNameTab(shapes);
    shapes.SelectAll();
    Settle();
}

void BM_Mirror500(benchmark::State& state)
{
    const bool moveOnly = state.range(0) != 0;
    ScriptedPromptsGuard prompts;
    Session::Reset();
    Session::CollectRetired();
    EndOnMainUnload() = true;
    MainWindowHooks::ShowPageSetup.Set([](QWidget*) {});
    int made = 0;
    {
        frmMain w;
        w.show();
        Settle();
        Canvas& c = w.DesignCanvas();
        for (auto _ : state) {
            state.PauseTiming();
            MakeElements(c);
            state.ResumeTiming();
            w.MirrorSelection(2, 100, moveOnly);
            Settle();
            state.PauseTiming();
            made = c.Page().Shapes().Count();
            state.ResumeTiming();
        }
    }
    state.counters["shapes_after"] = made;
    state.SetLabel(moveOnly ? "move only" : "copies");
    Session::Reset();
    Session::CollectRetired();
}

}  // namespace

BENCHMARK(BM_Mirror500)->ArgNames({"move"})->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

LQ_OFFSCREEN_BENCHMARK_MAIN()
