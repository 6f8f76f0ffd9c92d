// The main window's group tree: one rebuild with 5,000 elements in 120
// groups (about 42 numbers each), and a paste of 500 elements end to end
// (filing each pasted element, the coalesced tree rebuild and the change
// events the paste leaves for the event loop).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <memory>

#include "canvas/Canvas.h"
#include "foundation/ScriptedPrompts.h"
#include "foundation/Session.h"
#include "core/zlGroupingClass.h"
#include "mainwindow/widgets/frmMain.h"
#include "core/zlToolsClass.h"

namespace {

constexpr int32_t kElements = 5000;
constexpr int32_t kPasted = 500;

std::unique_ptr<frmMain> gWindow;

frmMain& Window()
{
    if (!gWindow) {
        gWindow = std::make_unique<frmMain>();
        QCoreApplication::processEvents();
    }
    return *gWindow;
}

// 5,000 rectangles, element i in group 1 + i mod 120 with number 1 + i div 120.
void FillDrawing(frmMain& w)
{
    Canvas& c = w.DesignCanvas();
    c.Page().Shapes().DeleteAll();
    Grouping().Init();
    const Shapes shapes = c.Page().Shapes();
    // Filed here directly, not one by one by the window (its filing is
    // switched off while the copy tool is on).
    Tools().IsCopyMode = true;
    for (int32_t i = 0; i < kElements; ++i) {
        const double x = (i % 100) * 120.0;
        const double y = (i / 100) * 120.0;
        const Shape s = shapes.AddShape(1, x, y, x + 100, y + 100);
        Grouping().ReNameZuHao(s.ID(), 1 + i % 120, 1 + i / 120);
    }
    Tools().IsCopyMode = false;
    c.SetRedraw(true);
    Grouping().ReMakNameTab(shapes);
    Grouping().CountDefHao();
    w.AddTree();
    QCoreApplication::processEvents();
}

void BM_AddTree5000In120Groups(benchmark::State& state)
{
    frmMain& w = Window();
    FillDrawing(w);
    int items = 0;
    for (auto _ : state) {
        w.AddTree();
        w.AddTreeNow();
        items = w.TreeView1->topLevelItemCount();
    }
    int numbers = 0;
    for (int i = 0; i < w.TreeView1->topLevelItemCount(); ++i)
        numbers += w.TreeView1->topLevelItem(i)->childCount();
    state.counters["groups"] = items;
    state.counters["numbers"] = numbers;
}

// Paste of 500 copied elements into the drawing of 5,000, until the event
// loop is idle again; the pasted elements are removed between runs.
void BM_Paste500EndToEnd(benchmark::State& state)
{
    frmMain& w = Window();
    FillDrawing(w);
    Canvas& c = w.DesignCanvas();
    std::vector<int32_t> first;
    for (int32_t i = 1; i <= kPasted; ++i)
        first.push_back(c.Page().Shapes().Item(i).ID());
    ShapeRange(&c, first).Select();
    c.Copy();
    for (auto _ : state) {
        c.Page().Selection().Clear();
        w.NewShapesAreCopies = true;
        c.Paste();
        w.NewShapesAreCopies = false;
        c.Page().Selection().ShapeRange().Move(500, 500);
        w.AddTree();
        QCoreApplication::processEvents();
        state.PauseTiming();
        c.Page().Selection().Delete();
        Grouping().ReMakNameTab(c.Page().Shapes());
        Grouping().CountDefHao();
        w.AddTree();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["pasted"] = kPasted;
}

} // namespace

BENCHMARK(BM_AddTree5000In120Groups)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Paste500EndToEnd)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CACHE_HOME", (home.path() + QStringLiteral("/.cache")).toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/.local/share")).toUtf8());
    QApplication app(argc, argv);
    ScriptedPromptsGuard prompts;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    gWindow.reset();
    return 0;
}
