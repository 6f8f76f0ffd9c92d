// The drawing canvas on a sign-sized page of 5,000 mixed shapes: painting
// the whole page at fit zoom into a 1920 x 1080 image, painting every shape
// alone into its clipped box (the pixel capture's pattern), ItemByID and
// ShapeAt per call, saving and loading the document.
#include "BenchMain.h"
#include <QApplication>
#include <QImage>
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "canvas/Canvas.h"
#include "canvas/paint/ShapePainter.h"

namespace {

// kView sizes both the canvas widget and every image painted into.
constexpr int kShapes = 5000;
const QSize kView(1920, 1080);

// Seed 7 gives the same page on every run. With i % 5, cases 0 and 1 make 2,000 box shapes typed
// by boxTypes[i % 8], case 2 makes 1,000 shapes of 10 random points, and cases 3 and 4 make 2,000
// single letters.
std::unique_ptr<Canvas> MakePage()
{
    auto c = std::make_unique<Canvas>();
    c->Page().SetWidth(12000);
    c->Page().SetHeight(6000);
    c->SetWidth(kView.width());
    c->SetHeight(kView.height());
    Shapes shapes = c->Page().Shapes();
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> px(0, 11600), py(0, 5600), size(40, 400), unit(0, 1);
    const int32_t boxTypes[] = {ShapeTypes::kRectangle, ShapeTypes::kEllipse, ShapeTypes::kStar,
                                ShapeTypes::kRoundRectangle, ShapeTypes::kLine, ShapeTypes::kHexagon,
                                ShapeTypes::kArc, ShapeTypes::kLeftArrow};
    const QString letters = QStringLiteral("霓虹灯ABCDEFGHJKLMNOPQRSTUVWXYZ光彩");
    // Redraw stays off while the shapes are added and is restored before Fit.
    c->SetRedraw(false);
    for (int i = 0; i < kShapes; ++i) {
        const double x = px(rng), y = py(rng), w = size(rng), h = size(rng);
        Shape s;
        switch (i % 5) {
        case 0:
        case 1:
            s = shapes.AddShape(boxTypes[i % 8], x, y, x + w, y + h);
            break;
        case 2: {
            std::vector<double> xs, ys;
            for (int k = 0; k < 10; ++k) {
                xs.push_back(x + unit(rng) * w);
                ys.push_back(y + unit(rng) * h);
            }
            // Within case 2, i alternates parity, so the freeform and polyline branches each take
            // half.
            s = (i % 2) ? shapes.AddFreeform(ShapeTypes::kPolygonCurve, xs, ys, false)
                        : shapes.AddPolyline(0, 0, 65536, 65536, xs, ys, false);
            break;
        }
        default:
            s = shapes.AddText(letters.mid(i % letters.size(), 1), x, y);
            // The font size runs from 6 to 12.
            s.Text().Font().SetSize(6 + (i % 7));
            break;
        }
        // Outline widths cycle through 20, 40, 60 and 80. Every third shape is filled, and every
        // seventh is rotated by i % 90 degrees, for example i = 98 turns by 8.
        s.Line().SetWidth(20 + (i % 4) * 20);
        s.Line().SetColor(0x0000FF + (i % 200) * 0x100);
        s.SetFilled(i % 3 == 0);
        s.Fill().SetColor(0x20A0F0);
        if (i % 7 == 0)
            s.SetRotation(i % 90);
        s.SetName(QString::number(s.ID()));
    }
    c->SetRedraw(true);
    c->Fit(0);
    return c;
}

Canvas& BigPage()
{
    // The page is built on first use and released from its unique_ptr, so it is never destroyed.
    // All benchmarks share it, and any that change it (zoom, hidden shapes) must put it back.
    static Canvas* page = MakePage().release();  // kept to the end of the program
    return *page;
}

void BM_PaintWholePageFit(benchmark::State& state)
{
    Canvas& c = BigPage();
    QImage img(kView, QImage::Format_RGB32);
    const bool aa = state.range(0) != 0;
    // A paint outside the loop keeps the first-time geometry work out of the timed passes.
    c.PaintToDC(img, aa);  // geometry cached
    for (auto _ : state) {
        c.PaintToDC(img, aa);
        benchmark::DoNotOptimize(img.constBits());
    }
    state.SetLabel(aa ? "anti-aliased" : "standard");
}
BENCHMARK(BM_PaintWholePageFit)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_PaintWholePageColdCache(benchmark::State& state)
{
    QByteArray bytes;
    BigPage().SaveDocumentBytes(bytes);
    QImage img(kView, QImage::Format_RGB32);
    for (auto _ : state) {
        // Making and loading the canvas is untimed, so each of the 5 iterations times only the
        // first paint after a load.
        state.PauseTiming();
        Canvas c;
        c.SetWidth(kView.width());
        c.SetHeight(kView.height());
        c.LoadDocumentBytes(bytes);
        c.Fit(0);
        state.ResumeTiming();
        c.PaintToDC(img, false);
        benchmark::DoNotOptimize(img.constBits());
    }
    state.SetLabel("first paint after load: outlines and glyphs made");
}
BENCHMARK(BM_PaintWholePageColdCache)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_PaintAfterZoomChange(benchmark::State& state)
{
    Canvas& c = BigPage();
    QImage img(kView, QImage::Format_RGB32);
    const double fit = c.Zoom();
    int step = 0;
    for (auto _ : state) {
        // The zoom cycles from fit x 1.00 to fit x 1.49, for example step 1 gives 1.01 and step 50
        // gives 1.00. It is set back to fit after the loop.
        c.SetZoom(fit * (1.0 + 0.01 * (++step % 50)));
        c.PaintToDC(img, false);
        benchmark::DoNotOptimize(img.constBits());
    }
    c.SetZoom(fit);
    state.SetLabel("every paint at a new zoom");
}
BENCHMARK(BM_PaintAfterZoomChange)->Unit(benchmark::kMillisecond);

void BM_PaintEachShapeAlone(benchmark::State& state)
{
    Canvas& c = BigPage();
    const bool aa = state.range(0) != 0;
    const ViewTransform v = c.View();
    std::vector<std::pair<int32_t, QRect>> boxes;
    // Boxes are computed once, outside the loop. Each is clipped to the view, so a shape off
    // screen gets an empty rectangle.
    for (const ShapePtr& s : c.Document().Shapes())
        boxes.emplace_back(s->id, ShapePainter::PixelBounds(*s, v.PageToPixel(), v.PixelsPerMm())
                                      .intersected(QRect(QPoint(0, 0), kView)));
    int64_t painted = 0;
    for (auto _ : state) {
        for (const auto& [id, box] : boxes) {
            QImage alone = c.PaintShapeClipped(id, v, kView, box, aa);
            benchmark::DoNotOptimize(alone.constBits());
        }
        painted += static_cast<int64_t>(boxes.size());
    }
    // With kIsRate, painted shapes are divided by elapsed time to give shapes per second.
    state.counters["shapes/s"] = benchmark::Counter(static_cast<double>(painted), benchmark::Counter::kIsRate);
    state.SetLabel(aa ? "anti-aliased" : "standard");
}
BENCHMARK(BM_PaintEachShapeAlone)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The pixel capture's loop as it drives the canvas: every shape hidden, then
// for each one: shown, painted alone into its box, hidden again.
void BM_CaptureLoop(benchmark::State& state)
{
    Canvas& c = BigPage();
    const ViewTransform v = c.View();
    Shapes shapes = c.Page().Shapes();
    int64_t painted = 0;
    for (auto _ : state) {
        c.SetRedraw(false);
        shapes.Range().SetHidden(true);
        for (int i = 1; i <= shapes.Count(); ++i) {
            Shape s = shapes.Item(i);
            s.SetHidden(false);
            // Shapes().Item counts from 1 and Document().At from 0, so i and i - 1 pair up the
            // same position.
            const QRect box = ShapePainter::PixelBounds(c.Document().At(i - 1), v.PageToPixel(), v.PixelsPerMm())
                                  .intersected(QRect(QPoint(0, 0), kView));
            QImage alone = c.PaintShapeClipped(s.ID(), v, kView, box, false);
            benchmark::DoNotOptimize(alone.constBits());
            s.SetHidden(true);
        }
        // All shapes are shown again and redraw is restored on each pass, leaving the shared page
        // as found. processEvents runs inside the timed region.
        shapes.Range().SetHidden(false);
        c.SetRedraw(true);
        QCoreApplication::processEvents();
        painted += shapes.Count();
    }
    state.counters["shapes/s"] = benchmark::Counter(static_cast<double>(painted), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CaptureLoop)->Unit(benchmark::kMillisecond);

void BM_ItemByID(benchmark::State& state)
{
    Canvas& c = BigPage();
    Shapes shapes = c.Page().Shapes();
    std::mt19937 rng(3);
    // The ids run up to 100 past kShapes, and IsValid tells the hits apart.
    std::uniform_int_distribution<int32_t> id(1, kShapes + 100);
    int found = 0;
    for (auto _ : state) {
        Shape s = shapes.ItemByID(id(rng));
        found += s.IsValid();
    }
    benchmark::DoNotOptimize(found);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ItemByID);

void BM_ShapeAt(benchmark::State& state)
{
    Canvas& c = BigPage();
    Page page = c.Page();
    std::mt19937 rng(5);
    // The points cover the whole 12000 x 6000 page set in MakePage.
    std::uniform_real_distribution<double> px(0, 12000), py(0, 6000);
    int hits = 0;
    for (auto _ : state) {
        hits += page.ShapeAt(px(rng), py(rng)).IsValid();
    }
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ShapeAt);

void BM_SaveDocument(benchmark::State& state)
{
    Canvas& c = BigPage();
    QByteArray bytes;
    for (auto _ : state) {
        c.SaveDocumentBytes(bytes);
        benchmark::DoNotOptimize(bytes.constData());
    }
    // Uses the size of the last save, multiplied by the iteration count.
    state.SetBytesProcessed(state.iterations() * bytes.size());
    state.SetLabel(QStringLiteral("%1 bytes").arg(bytes.size()).toStdString());
}
BENCHMARK(BM_SaveDocument)->Unit(benchmark::kMillisecond);

void BM_LoadDocument(benchmark::State& state)
{
    QByteArray bytes;
    BigPage().SaveDocumentBytes(bytes);
    // One canvas is reloaded on each pass, so each load replaces the previous document.
    Canvas c;
    for (auto _ : state) {
        const bool ok = c.LoadDocumentBytes(bytes);
        benchmark::DoNotOptimize(ok);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_LoadDocument)->Unit(benchmark::kMillisecond);

}  // namespace

// The shared offscreen main runs every benchmark registered above.
LQ_OFFSCREEN_BENCHMARK_MAIN()
