// The canvas view on a page of 5,000 mixed shapes (30 m x 20 m, a large
// sign: rectangles, ellipses, stars, lines, polylines of 24 vertices, curves
// and letters, outlines 20..60 mm wide, a third of them filled), in a
// drawing area of 1920 x 1080 pixels:
// - a repaint of the whole view with the picture painted anew, at fit zoom
//   (about 136 %) and at 400 %, anti-aliased and not (goals at fit zoom:
//   8 ms plain, 16 ms anti-aliased);
// - the first paint after the shapes were made (a project just loaded:
//   no outline built yet), at fit zoom, anti-aliased (goal: 100 ms);
// - a paint at a new zoom (each a few per cent from the last), anti-aliased
//   (goal: 50 ms);
// - a repaint of the view from the kept picture (an expose);
// - a scroll by 10 pixels at 400 % (the kept picture moves, a strip is
//   painted);
// - a drag of 500 selected shapes: one mouse move and the repaint it asks
//   for, per frame; and the end of the drag (the move in the drawing and the
//   repaint after it).
// Each prints frames per second ("fps", over wall time). Large parts of the
// picture are painted in bands on several threads: the CPU column of the
// whole-repaint benchmarks is the time of all threads together.
#include "BenchMain.h"
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <memory>
#include <random>

#include "canvas/Canvas.h"
#include "canvas/model/CanvasUnits.h"
#include "canvas/view/CanvasView.h"

namespace {

constexpr int kShapes = 5000;
constexpr int kDragged = 500;
const QSize kViewSize(1920, 1080);

void Populate(Canvas& c)
{
    c.SetPageWidth(30000);
    c.SetPageHeight(20000);
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> x(200.0, 29000.0), y(200.0, 19000.0), size(150.0, 700.0);
    std::uniform_real_distribution<double> width(20.0, 60.0);
    Shapes shapes = c.Page().Shapes();
    const int32_t types[] = {ShapeTypes::kRectangle, ShapeTypes::kEllipse, ShapeTypes::kStar, ShapeTypes::kLine,
                             ShapeTypes::kRoundRectangle, ShapeTypes::kPentagon};
    for (int i = 0; i < kShapes; ++i) {
        const double x0 = x(rng), y0 = y(rng), s = size(rng);
        Shape sh;
        switch (i % 8) {
        case 6: {
            std::vector<double> xs, ys;
            for (int k = 0; k < 24; ++k) {
                xs.push_back(x0 + k * s / 24.0);
                ys.push_back(y0 + s / 2.0 * std::sin(k * 0.7));
            }
            sh = shapes.AddFreeform(i % 16 == 6 ? ShapeTypes::kPolygonCurve : ShapeTypes::kPolygonStraight, xs, ys,
                                    false);
            break;
        }
        case 7:
            sh = shapes.AddText(QString(QChar(u'A' + i % 26)), x0, y0);
            sh.Text().Font().SetSize(s / CanvasUnits::kMmPerPoint);
            break;
        default:
            sh = shapes.AddShape(types[i % 6], x0, y0, x0 + s, y0 + s * 0.7);
            break;
        }
        sh.Line().SetWidth(width(rng));
        sh.Line().SetColor(static_cast<int32_t>(rng() & 0xFFFFFF));
        if (i % 3 == 0) {
            sh.SetFilled(true);
            sh.Fill().SetColor(static_cast<int32_t>(rng() & 0xFFFFFF));
        }
    }
}

struct Fixture {
    Fixture(double zoom, bool antialias, bool paint = true)
    {
        view.GetCanvas().SetRulerA(false);
        view.GetCanvas().SetRulerB(false);
        view.GetCanvas().SetScrollBarA(false);
        view.GetCanvas().SetScrollBarB(false);
        view.resize(kViewSize);
        view.SetAntialiasing(antialias);
        view.show();
        if (!paint) {
            // As a project just loaded: the shapes are made and the view
            // fitted, nothing painted since.
            QCoreApplication::processEvents();
            Populate(view.GetCanvas());
            view.GetCanvas().Windows().Fit(0);
            view.InvalidatePicture();
            return;
        }
        Populate(view.GetCanvas());
        QCoreApplication::processEvents();
        view.GetCanvas().Windows().Fit(0);
        if (zoom > 0.0)
            view.GetCanvas().SetZoom(zoom);
        QCoreApplication::processEvents();
        view.viewport()->repaint();
    }
    CanvasView view;
};

void SendMouse(QWidget* w, QEvent::Type type, QPointF pos, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent e(type, pos, w->mapToGlobal(pos), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

void Fps(benchmark::State& state)
{
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_RepaintWhole(benchmark::State& state)
{
    Fixture f(static_cast<double>(state.range(0)), state.range(1) != 0);
    for (auto _ : state) {
        f.view.InvalidatePicture();
        f.view.viewport()->repaint();
    }
    state.counters["zoom_pct"] = f.view.GetCanvas().Zoom();
    if (state.range(0) == 0)
        state.counters["goal_ms"] = state.range(1) ? 16 : 8;
    Fps(state);
}

void BM_FirstPaintAfterLoad(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto f = std::make_unique<Fixture>(0.0, true, false);
        state.ResumeTiming();
        f->view.viewport()->repaint();
        state.PauseTiming();
        f.reset();
        state.ResumeTiming();
    }
    state.counters["goal_ms"] = 100;
}

void BM_PaintAtNewZoom(benchmark::State& state)
{
    Fixture f(0.0, true);
    Canvas& c = f.view.GetCanvas();
    const double fit = c.Zoom();
    int i = 0;
    for (auto _ : state) {
        c.SetZoom(fit * (1.0 + 0.03 * (1 + i++ % 10)));
        f.view.viewport()->repaint();
    }
    state.counters["goal_ms"] = 50;
}

void BM_RepaintKept(benchmark::State& state)
{
    Fixture f(0.0, true);
    for (auto _ : state)
        f.view.viewport()->repaint();
    Fps(state);
}

void BM_Scroll10Pixels(benchmark::State& state)
{
    Fixture f(400.0, true);
    Canvas& c = f.view.GetCanvas();
    const double step = 10.0 * CanvasUnits::kMmPerPixel / 4.0;  // 10 pixels at 400 %
    int i = 0;
    for (auto _ : state) {
        c.SetScrollX(c.ScrollX() + ((i++ / 50) % 2 ? -step : step));
        f.view.viewport()->repaint();
    }
    state.counters["whole_repaints"] = f.view.FullScenePaints();
    Fps(state);
}

// The view after a press on one of 500 selected shapes.
struct DragFixture : Fixture {
    explicit DragFixture(bool antialias) : Fixture(0.0, antialias)
    {
        Canvas& c = view.GetCanvas();
        std::vector<int32_t> ids;
        for (int i = 1; i <= kDragged; ++i)
            ids.push_back(c.Page().Shapes().Item(i * (kShapes / kDragged)).ID());
        c.Document().Select(ids);
        QCoreApplication::processEvents();
        // Press on the middle of a selected shape that is on top there.
        for (int32_t id : ids) {
            const QPointF centre = c.Document().Find(id)->Center();
            if (c.Document().ShapeAt(centre) == id) {
                press = c.View().ToPixel(centre);
                break;
            }
        }
        view.viewport()->repaint();
    }
    QPointF press;
};

void BM_Drag500(benchmark::State& state)
{
    DragFixture f(state.range(0) != 0);
    QWidget* vp = f.view.viewport();
    SendMouse(vp, QEvent::MouseButtonPress, f.press, Qt::LeftButton, Qt::LeftButton);
    // The first move starts the drag (the page without the dragged shapes is
    // painted once): not part of the frames measured.
    SendMouse(vp, QEvent::MouseMove, f.press + QPointF(5, 5), Qt::NoButton, Qt::LeftButton);
    vp->repaint();
    if (!f.view.IsLive()) {
        state.SkipWithError("the press did not start a drag");
        return;
    }
    int i = 0;
    for (auto _ : state) {
        const double t = (i++ % 200) * 0.05;
        SendMouse(vp, QEvent::MouseMove, f.press + QPointF(40.0 * std::cos(t) + 5, 30.0 * std::sin(t) + 5),
                  Qt::NoButton, Qt::LeftButton);
        vp->repaint();
    }
    SendMouse(vp, QEvent::MouseButtonRelease, f.press, Qt::LeftButton, Qt::NoButton);
    Fps(state);
}

void BM_DragStartAndEnd500(benchmark::State& state)
{
    DragFixture f(true);
    QWidget* vp = f.view.viewport();
    int i = 0;
    for (auto _ : state) {
        const QPointF to = f.press + QPointF((i++ % 2) ? -20.0 : 20.0, 0.0);
        SendMouse(vp, QEvent::MouseButtonPress, f.press, Qt::LeftButton, Qt::LeftButton);
        SendMouse(vp, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        vp->repaint();
        SendMouse(vp, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
        QCoreApplication::processEvents();
        vp->repaint();
        f.press = to;
    }
    Fps(state);
}

}  // namespace

BENCHMARK(BM_RepaintWhole)
    ->ArgNames({"zoom", "aa"})
    ->Args({0, 1})
    ->Args({0, 0})
    ->Args({400, 1})
    ->Args({400, 0})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK(BM_FirstPaintAfterLoad)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PaintAtNewZoom)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RepaintKept)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Scroll10Pixels)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Drag500)->ArgNames({"aa"})->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DragStartAndEnd500)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

LQ_OFFSCREEN_BENCHMARK_MAIN()
