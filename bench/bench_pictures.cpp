// Pictures that once held the program: the refusal of a small EMF that strokes
// a picture-wide pen again and again, and of one whose wide pen strokes a
// zigzag of 288 points ten times (the player's work budget), and the open of
// a drawing with 24 large pictures (kept encoded) with its first paint. Each
// prints its time and the decoded bytes kept after it.
#include <benchmark/benchmark.h>

#include <QColor>
#include <QImage>
#include <QPainter>

#include "BenchMain.h"
#include "HugePenEmf.h"
#include "canvas/Canvas.h"
#include "canvas/formats/PictureLoader.h"
#include "canvas/model/StoredPicture.h"

namespace {

void BM_HugePenEmfRefused(benchmark::State& state)
{
    const QByteArray emf = HugePenEmf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Picture pic;
        PictureLoader::Error e = PictureLoader::Error::None;
        benchmark::DoNotOptimize(PictureLoader::LoadBytes(emf, pic, &e));
    }
    state.counters["file_bytes"] = emf.size();
}
BENCHMARK(BM_HugePenEmfRefused)->Arg(300)->Arg(3000)->Unit(benchmark::kMillisecond);

void BM_WidePenZigzagEmf(benchmark::State& state)
{
    const QByteArray emf = WidePenZigzagEmf(288, 10);
    bool loaded = false;
    for (auto _ : state) {
        Picture pic;
        loaded = PictureLoader::LoadBytes(emf, pic);
        benchmark::DoNotOptimize(loaded);
    }
    state.counters["file_bytes"] = emf.size();
    state.counters["loaded"] = loaded ? 1 : 0;
}
BENCHMARK(BM_WidePenZigzagEmf)->Unit(benchmark::kMillisecond);

QByteArray ManyPictures(int count)
{
    Canvas c;
    for (int i = 0; i < count; ++i) {
        QImage img(3000, 2000, QImage::Format_RGB32);
        img.fill(QColor(30 + i * 9, 120, 200));
        QPainter(&img).fillRect(300, 200, 2400, 1600, QColor(240, 180, i * 10));
        c.Page().Shapes().AddPicture(img, 10 + (i % 6) * 400, 10 + (i / 6) * 300, 380, 260);
    }
    QByteArray bytes;
    c.SaveDocumentBytes(bytes);
    return bytes;
}

void BM_OpenDrawingWith24LargePictures(benchmark::State& state)
{
    const QByteArray bytes = ManyPictures(24);
    for (auto _ : state) {
        StoredPicture::ClearCache();
        Canvas c;
        c.LoadDocumentBytes(bytes);
        c.Windows().Fit(0);
        QImage page(1400, 900, QImage::Format_RGB32);
        c.PaintToDC(page);
        benchmark::DoNotOptimize(page.bits());
    }
    state.counters["file_bytes"] = bytes.size();
    state.counters["decoded_bytes_kept"] = static_cast<double>(StoredPicture::CachedBytes());
}
BENCHMARK(BM_OpenDrawingWith24LargePictures)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

LQ_OFFSCREEN_BENCHMARK_MAIN();
