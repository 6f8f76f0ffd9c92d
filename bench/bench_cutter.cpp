// The outline cutter: 1,000 polylines of 100 vertices cut by an outline of
// 500 edges, through the main window's cut command (outline prepared,
// elements walked, pieces made, the question answered No, the numbering
// dialog answered OK, the group lists rebuilt), and the geometry alone.
// Goal: the whole cut within 3 s.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <cmath>
#include <vector>

#include "BenchMain.h"

#include "canvas/Canvas.h"
#include "foundation/ScriptedPrompts.h"
#include "foundation/Session.h"
#include "core/SharedHelpers.h"
#include "core/zlGroupingClass.h"
#include "core/zlToolsClass.h"
#include "mainwindow/widgets/MainWindowHooks.h"
#include "mainwindow/widgets/frmMain.h"
#include "tools/OutlineCutter.h"
#include "tools/OutlineFill.h"
#include "tools/widgets/CanvasCutter.h"
#include "tools/widgets/FrmCutZuBH.h"

namespace {

// One thousand zigzags of 100 vertices each are cut by a star outline of 500 edges.
constexpr int kElements = 1000;
constexpr int kVertices = 100;
constexpr int kOutlineEdges = 500;

// Three passes let events and deletions posted during one pass be handled in the next.
void Settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

// Presses OK in the numbering dialog once it shows.
void AnswerOK()
{
    // The zero-delay timer fires once the numbering dialog's own modal loop is running. If the
    // active modal widget is not yet the numbering dialog, it schedules itself again and keeps
    // polling until the dialog shows.
    QTimer::singleShot(0, [] {
        if (auto* dlg = qobject_cast<FrmCutZuBH*>(QApplication::activeModalWidget()))
            dlg->CmdOK().click();
        else
            AnswerOK();
    });
}

// A star-like outline of kOutlineEdges edges around (5000, 5000), closed.
std::vector<QPoint> OutlinePoints()
{
    std::vector<QPoint> pts;
    for (int i = 0; i <= kOutlineEdges; ++i) {
        // Taking i modulo kOutlineEdges puts i = 500 back at angle 0, so the 501 points repeat the
        // first point and close the outline. The radius alternates between 3000 and 3300, which
        // gives the star shape.
        const double a = 2 * M_PI * (i % kOutlineEdges) / kOutlineEdges;
        const double r = 3000 + ((i % 2) ? 300 : 0);
        pts.emplace_back(static_cast<int>(5000 + r * std::cos(a)), static_cast<int>(5000 + r * std::sin(a)));
    }
    return pts;
}

// Element e: a zigzag of kVertices vertices across the outline.
std::vector<QPoint> ElementPoints(int e)
{
    std::vector<QPoint> pts;
    // Rows run from y = 1000 (e = 0) to 8992 (e = 999). Points run from x = 1000 to 8920 in steps
    // of 80, and odd vertices dip 40 lower.
    const int y0 = 1000 + (e * 8000) / kElements;
    for (int v = 0; v < kVertices; ++v)
        pts.emplace_back(1000 + v * 80, y0 + ((v % 2) ? 40 : 0));
    return pts;
}

void BM_CutThroughMainWindow(benchmark::State& state)
{
    ScriptedPromptsGuard prompts;
    Session::Reset();
    Session::CollectRetired();
    EndOnMainUnload() = true;
    MainWindowHooks::ShowPageSetup.Set([](QWidget*) {});
    InstallCutterWindowHooks();
    // The piece count is kept outside the block so it can still be reported after the window is
    // destroyed.
    int pieces = 0;
    {
        frmMain w;
        w.show();
        Settle();
        Canvas& c = w.DesignCanvas();
        const Shapes shapes = c.Page().Shapes();
        for (auto _ : state) {
            // Each timed pass starts from an empty page rebuilt with timing paused, so only the
            // cut itself is measured.
            state.PauseTiming();
            shapes.DeleteAll();
            c.SetRedraw(false);
            std::vector<int32_t> xs, ys;
            for (const QPoint& p : OutlinePoints()) {
                xs.push_back(p.x());
                ys.push_back(p.y());
            }
            const Shape outline = shapes.AddPolyline(0, 0, 65536, 65536, xs, ys, true);
            std::vector<int32_t> ids;
            for (int e = 0; e < kElements; ++e) {
                xs.clear();
                ys.clear();
                for (const QPoint& p : ElementPoints(e)) {
                    xs.push_back(p.x());
                    ys.push_back(p.y());
                }
                ids.push_back(shapes.AddPolyline(0, 0, 65536, 65536, xs, ys, false).ID());
            }
            c.SetRedraw(true);
            // The outline must be the selection when SetOutLine runs. Only after that is the
            // selection replaced by the elements to be cut.
            outline.Select();
            CanvasCutter::SetOutLine();
            c.Page().Selection().Clear();
            for (int32_t id : ids)
                shapes.ItemByID(id).AddToSelection();
            Settle();
            const int before = shapes.Count();
            // The No answer is queued and the OK press scheduled before StartCut, because the
            // cut's question and its modal dialog block until they are answered.
            prompts->messageAnswers.push_back(Prompts::No);
            AnswerOK();
            state.ResumeTiming();
            CanvasCutter::StartCut(c.Page().Selection());
            Settle();
            state.PauseTiming();
            // The pieces are the net growth in the shape count across the cut.
            pieces = shapes.Count() - before;
            state.ResumeTiming();
        }
    }
    state.counters["pieces"] = pieces;
    state.SetLabel("goal: <= 3 s");
    frmMain::SetOutLineHook.Clear();
    frmMain::StartCutHook.Clear();
    Session::Reset();
    Session::CollectRetired();
}
// The run uses one iteration of wall-clock time, because the time spent in the dialog's event loop
// must count.
BENCHMARK(BM_CutThroughMainWindow)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_CutGeometryOnly(benchmark::State& state)
{
    std::vector<QPoint> outline = OutlinePoints();
    std::vector<CutPoint> edges;
    for (size_t i = 0; i < outline.size(); ++i)
        edges.push_back({outline[i].x(), outline[i].y(), i + 1 == outline.size()});
    const OutlineFill fill({outline});
    std::vector<std::vector<QPoint>> elements;
    for (int e = 0; e < kElements; ++e)
        elements.push_back(ElementPoints(e));
    size_t pieces = 0;
    for (auto _ : state) {
        // The cutter is rebuilt on each pass so that its setup is part of the measured time. Its
        // inside test asks the fill that was prepared once above.
        OutlineCutter cutter(edges, [&fill](int32_t x, int32_t y) { return fill.Contains(x, y); });
        pieces = 0;
        for (const auto& el : elements)
            for (const CutPiece& p : cutter.Cut(el, false))
                pieces += p.Points.size() >= 2 ? 1 : 0;
    }
    state.counters["pieces"] = static_cast<double>(pieces);
    state.SetLabel("part of the 3 s goal");
}
BENCHMARK(BM_CutGeometryOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

LQ_OFFSCREEN_BENCHMARK_MAIN();
