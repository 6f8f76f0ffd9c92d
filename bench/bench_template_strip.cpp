// The template browser's strip for a choice of 100 templates of 1,000 cells
// each: the strip built (every cell, reversed) and drawn into the strip
// picture of the window, and the same after reading the 100 files again (as
// a change of the repeat count does). Aim: no more than 100 ms.
#include <benchmark/benchmark.h>

#include <QColor>
#include <QImage>
#include <QTemporaryDir>

#include "BenchMain.h"
#include "clipeditor/TemplateBrowser.h"
#include "clipeditor/TemplateBrowserPictures.h"
#include "clipeditor/TemplateFile.h"

namespace {

constexpr int32_t kTemplates = 100;
constexpr int32_t kCells = 1000;
constexpr double kGoalMs = 100;
// The strip picture of the template use.
constexpr int kWidth = 568;
constexpr int kHeight = 94;

TemplateRecord Template(int32_t seed)
{
    TemplateRecord t;
    t.Name = "t";
    t.CellCount = kCells;
    t.Cells.ReDim(0, kCells);
    for (int32_t i = 1; i <= kCells; ++i) {
        TemplateCell& c = t.Cells(i);
        c.R = static_cast<uint8_t>(i + seed);
        c.G = static_cast<uint8_t>(3 * i);
        c.B = static_cast<uint8_t>(seed);
        c.Color = c.R + 256 * c.G + 65536 * c.B;
    }
    return t;
}

void Draw(TemplateBrowser& b, QImage& picture)
{
    b.BuildStrip();
    TemplateBrowserPictures::DrawStrip(picture, b.State.StripCells, b.State.StripCount, 0, QColor(240, 240, 240));
    benchmark::DoNotOptimize(picture.bits());
}

void BM_BuildAndDrawStrip(benchmark::State& state)
{
    TemplateBrowser b;
    b.State.BrowserTemplates.ReDim(0, kTemplates);
    for (int32_t k = 1; k <= kTemplates; ++k)
        b.State.BrowserTemplates(k).Cells = Template(k).Cells;
    QImage picture(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state)
        Draw(b, picture);
    state.counters["cells"] = b.State.StripCount;
    state.counters["goal_ms"] = kGoalMs;
}
BENCHMARK(BM_BuildAndDrawStrip)->Unit(benchmark::kMillisecond);

void BM_ReloadAndDrawStrip(benchmark::State& state)
{
    QTemporaryDir dir;
    TemplateBrowser b;
    for (int32_t k = 1; k <= kTemplates; ++k) {
        const QString path = dir.filePath(QStringLiteral("t%1.zlp").arg(k));
        TemplateFile::Write(path, Template(k));
        b.State.ChosenTemplates << TemplateBrowser::KeyOf(path);
    }
    QImage picture(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        b.Reload();
        Draw(b, picture);
    }
    state.counters["cells"] = b.State.StripCount;
    state.counters["goal_ms"] = kGoalMs;
}
BENCHMARK(BM_ReloadAndDrawStrip)->Unit(benchmark::kMillisecond);

}  // namespace

LQ_OFFSCREEN_BENCHMARK_MAIN();
