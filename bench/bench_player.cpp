// Frame compositing and the play-data file.
// - One 1920 x 1080 frame of 5,000 tube elements (single colour, full colour,
//   always on) and two full-frame transparent pictures, about 4.4 M pixel
//   visits, next to a memcpy of the same frame buffer: the counter x_memcpy is
//   the frame's time over that of a memcpy timed in the same run, from and to
//   memory that is not in the cache (goal: at most 3); x_memcpy_hot is over
//   a memcpy repeated on one pair of buffers (cache-hot). The frame is
//   composed in as many bands at once as the player uses (counter bands; up
//   to four threads), and for comparison in two bands (a two-core machine)
//   and in one band on one thread.
// - Play start of that show: the first Play of a player, and a later one
//   (goal: at most 20 ms).
// - Writing and reading a play-data file of about 100 MB.
#include "BenchMain.h"
#include <benchmark/benchmark.h>

#include "BenchShow.h"
#include "player/FrameCompositor.h"
#include "player/FrameRules.h"
#include "player/widgets/PictureBox.h"
#include "player/PlayData.h"
#include "player/PlayDataFile.h"
#include "player/zlAniNewPlayClass.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>
#include <memory>
#include <random>

namespace {

constexpr int32_t kW = 1920;
constexpr int32_t kH = 1080;
constexpr int32_t kFrames = 100;

PlayFrameColor colourOf(std::mt19937& rng)
{
    return PlayFrameColor::FromColor(static_cast<int32_t>(rng() & 0xFFFFFF));
}

void fullFramePicture(PlayElement& e, std::mt19937& rng)
{
    e.ZuType = PlayZuType::Transparent;
    e.Zu = 1;
    e.Colors.ReDim(0, kFrames);
    for (int32_t f = 1; f <= kFrames; ++f)
        e.Colors(f) = PlayFrameColor::FromColor(f % 2 ? 200 : 255);  // faded and full
    e.Pixels.ReDim(0, kW * kH);
    int32_t j = 1;
    for (int32_t x = 1; x <= kW; ++x)  // column by column, as captured
        for (int32_t y = 1; y <= kH; ++y)
            e.Pixels(j++) = bench_show::Pixel(x, y, rng);
}

const PlayDataRecord& scene()
{
    static const PlayDataRecord d = [] {
        std::mt19937 rng(2004);
        PlayDataRecord s;
        s.Magic = PlayDataRecord::kMagic;
        s.Width = kW;
        s.Height = kH;
        s.TotalZhen = kFrames;
        s.ElementCount = 5002;
        s.Elements.ReDim(0, s.ElementCount);
        fullFramePicture(s.Elements(1), rng);
        for (int32_t i = 2; i <= 5001; ++i)
            bench_show::Tube(s.Elements(i), rng, kFrames, kW, kH);
        fullFramePicture(s.Elements(5002), rng);
        return s;
    }();
    return d;
}

size_t pixelVisits(const PlayDataRecord& d)
{
    size_t n = 0;
    for (const PlayElement& e : d.Elements.Storage())
        n += e.Pixels.Size() ? e.Pixels.Size() - 1 : 0;
    return n;
}

void BM_MemcpyFrameBuffer(benchmark::State& state)
{
    FrameBuffer a, b;
    a.Create(kW, kH);
    b.Create(kW, kH);
    for (auto _ : state) {
        std::memcpy(b.Bits(), a.Bits(), a.SizeImage());
        benchmark::DoNotOptimize(b.Bits());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(a.SizeImage()));
}

double nowMs()
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The median time of a memcpy of one frame buffer, in ms. Cold: each copy
// reads and writes buffers that no copy touched just before (16 pairs,
// beyond the processor's caches), as composing reads its pictures; hot: the
// same pair again and again (the frame stays in the cache; about four times
// as fast on the machine the figures were taken on).
double memcpyFrameMs(bool cold)
{
    FrameBuffer frame;
    frame.Create(kW, kH);
    const size_t n = frame.SizeImage();
    const int pairs = cold ? 16 : 1;
    std::vector<std::vector<uint8_t>> from(pairs, std::vector<uint8_t>(n, 1)), to(pairs, std::vector<uint8_t>(n, 2));
    std::vector<double> t;
    for (int k = 0; k < 41; ++k) {
        const int i = k % pairs;
        const double t0 = nowMs();
        std::memcpy(to[i].data(), from[i].data(), n);
        benchmark::DoNotOptimize(to[i].data());
        benchmark::ClobberMemory();
        t.push_back(nowMs() - t0);
    }
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

// Arguments: layer blend, output quality, bands (0: as the player).
void BM_ComposeFrame(benchmark::State& state)
{
    PlayDataRecord& d = const_cast<PlayDataRecord&>(scene());
    d.LayerBlend = state.range(0) ? -1 : 0;
    d.OutputQuality = static_cast<int32_t>(state.range(1));
    FrameCompositor compositor;
    compositor.SetBands(static_cast<int>(state.range(2)));
    compositor.Prepare(d);
    FrameBuffer frame;
    frame.Create(kW, kH);
    const FlowLineGroups flows;
    const double copyMs = memcpyFrameMs(true);
    const double hotCopyMs = memcpyFrameMs(false);
    std::vector<double> times;
    int32_t f = 0;
    for (auto _ : state) {
        f = f % kFrames + 1;
        const double t0 = nowMs();
        compositor.CompositeFrame(frame, d, f, flows);
        benchmark::DoNotOptimize(frame.Bits());
        benchmark::ClobberMemory();
        times.push_back(nowMs() - t0);
    }
    std::sort(times.begin(), times.end());
    state.counters["pixel_visits"] = static_cast<double>(pixelVisits(d));
    state.counters["spans"] = static_cast<double>(compositor.SpanCount());
    state.counters["bands"] = static_cast<double>(compositor.BandCount());
    state.counters["memcpy_ms"] = copyMs;
    state.counters["x_memcpy"] = times.empty() ? 0.0 : times[times.size() / 2] / copyMs;
    state.counters["x_memcpy_hot"] = times.empty() ? 0.0 : times[times.size() / 2] / hotCopyMs;
    state.counters["goal_x_memcpy"] = 3;
}

// Play start of the scene: Play (buffers, background, compositor) and a stop
// before the first frame. Argument 0: a new player each time; 1: the same
// player played again (goal: at most 20 ms).
void BM_PlayStart(benchmark::State& state)
{
    PlayData() = scene();
    PlayData().LayerBlend = -1;
    MainData().TotalZhen = kFrames;
    PictureBox box;
    box.resize(kW, kH);
    zlAniNewPlayClass kept;
    if (state.range(0)) {
        kept.Play(box);
        kept.StopPlay();
    }
    for (auto _ : state) {
        if (state.range(0)) {
            if (!kept.Play(box))
                state.SkipWithError("Play refused");
            kept.StopPlay();
        } else {
            zlAniNewPlayClass player;
            if (!player.Play(box))
                state.SkipWithError("Play refused");
            player.StopPlay();
        }
    }
    state.counters["goal_ms"] = state.range(0) ? 20 : 0;
    PlayData() = PlayDataRecord();
}

// The same frame by the plain rules, pixel by pixel, for comparison.
void BM_ComposeFramePlainRules(benchmark::State& state)
{
    const PlayDataRecord& d = scene();
    FrameBuffer frame;
    frame.Create(kW, kH);
    const FlowLineGroups flows;
    const CompositeSwitches sw{true, false};
    int32_t f = 0;
    for (auto _ : state) {
        f = f % kFrames + 1;
        for (int32_t i = 1; i <= d.ElementCount; ++i)
            CompositeElement(frame, d.Elements(i), f, sw, flows);
        benchmark::DoNotOptimize(frame.Bits());
    }
}

// Argument 0: a new compositor each time (its storage is fresh memory);
// 1: one compositor prepared again (as a player that plays again).
void BM_PrepareCompositor(benchmark::State& state)
{
    const PlayDataRecord& d = scene();
    FrameCompositor kept;
    kept.Prepare(d);
    for (auto _ : state) {
        if (state.range(0)) {
            kept.Prepare(d);
            benchmark::DoNotOptimize(kept.SpanCount());
        } else {
            FrameCompositor compositor;
            compositor.Prepare(d);
            benchmark::DoNotOptimize(compositor.SpanCount());
        }
    }
}

void BM_BuildBackground(benchmark::State& state)
{
    PlayDataRecord d = scene();
    d.Elements(1).ZuType = PlayZuType::Background;
    FrameBuffer bg;
    bg.Create(kW, kH);
    for (auto _ : state) {
        BuildBackground(d.Elements, bg);
        benchmark::DoNotOptimize(bg.Bits());
    }
}

void BM_PictureBoxShowFrame(benchmark::State& state)
{
    PictureBox box;
    box.resize(kW, kH);
    FrameBuffer frame;
    frame.Create(kW, kH);
    for (auto _ : state)
        box.SetFrame(frame);
}

// About 100 MB: 2,000 elements of 2,800 pixels and 1,000 frame colours.
const PlayDataRecord& bigPlayData()
{
    static const PlayDataRecord d = [] {
        std::mt19937 rng(3);
        PlayDataRecord s;
        s.Magic = PlayDataRecord::kMagic;
        s.Width = kW;
        s.Height = kH;
        s.TotalZhen = 1000;
        s.ElementCount = 2000;
        s.Elements.ReDim(0, s.ElementCount);
        for (int32_t i = 1; i <= s.ElementCount; ++i) {
            PlayElement& e = s.Elements(i);
            e.ID = i;
            e.Zu = 1 + i % 120;
            e.ZuType = i % 2;
            e.Colors.ReDim(0, 1000);
            for (int32_t f = 1; f <= 1000; ++f)
                e.Colors(f) = colourOf(rng);
            e.Pixels.ReDim(0, 2800);
            const int32_t x0 = 1 + static_cast<int32_t>(rng() % (kW - 100));
            const int32_t y0 = 1 + static_cast<int32_t>(rng() % (kH - 40));
            for (int32_t j = 1; j <= 2800; ++j)
                e.Pixels(j) = bench_show::Pixel(x0 + (j - 1) / 40, y0 + (j - 1) % 40, rng);
            s.IndexElementId(i, i);
        }
        return s;
    }();
    return d;
}

QString benchFolder()
{
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/lq-bench-XXXXXX"));
    return dir.path();
}

void BM_WritePlayDataFile(benchmark::State& state)
{
    const PlayDataRecord& d = bigPlayData();
    const QString path = benchFolder() + QStringLiteral("/AniOut.tmp");
    for (auto _ : state) {
        QString error;
        if (!WritePlayDataFile(path, d, &error))
            state.SkipWithError(error.toStdString().c_str());
    }
    const int64_t size = QFile(path).size();
    state.SetBytesProcessed(int64_t(state.iterations()) * size);
    state.counters["file_MB"] = static_cast<double>(size) / 1e6;
}

void BM_ReadPlayDataFile(benchmark::State& state)
{
    const QString path = benchFolder() + QStringLiteral("/AniIn.tmp");
    QString error;
    if (!WritePlayDataFile(path, bigPlayData(), &error)) {
        state.SkipWithError(error.toStdString().c_str());
        return;
    }
    for (auto _ : state) {
        PlayDataRecord back;
        if (!ReadPlayDataFile(path, back, &error))
            state.SkipWithError(error.toStdString().c_str());
        benchmark::DoNotOptimize(back.Elements.Data());
    }
    const int64_t size = QFile(path).size();
    state.SetBytesProcessed(int64_t(state.iterations()) * size);
    state.counters["file_MB"] = static_cast<double>(size) / 1e6;
}

// The same record decoded from memory (no file), and encoded into memory.
void BM_DecodePlayData(benchmark::State& state)
{
    const QByteArray bytes = EncodePlayData(bigPlayData());
    for (auto _ : state) {
        RecordReader r(bytes);
        PlayDataRecord back;
        ReadField(r, back);
        benchmark::DoNotOptimize(back.Elements.Data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}

void BM_EncodePlayData(benchmark::State& state)
{
    const PlayDataRecord& d = bigPlayData();
    qsizetype size = 0;
    for (auto _ : state) {
        const QByteArray bytes = EncodePlayData(d);
        benchmark::DoNotOptimize(bytes.constData());
        size = bytes.size();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * size);
}

// Reference: the rate at which this machine hands out memory the process has
// not touched yet, for a block the size of the decoded record. Reading a play
// data fills that much fresh memory, so it cannot be faster than this.
void BM_TouchFreshMemory(benchmark::State& state)
{
    const size_t n = size_t(107) << 20;
    for (auto _ : state) {
        std::unique_ptr<char[]> p(new char[n]);
        benchmark::DoNotOptimize(p.get());
        std::memset(p.get(), 1, n);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(n));
}

} // namespace

BENCHMARK(BM_MemcpyFrameBuffer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComposeFrame)
    ->ArgNames({"blend", "high", "bands"})
    ->Args({0, 0, 0})
    ->Args({1, 0, 0})
    ->Args({0, 1, 0})
    ->Args({1, 1, 0})
    ->Args({0, 0, 2})
    ->Args({1, 1, 2})
    ->Args({0, 0, 1})
    ->Args({1, 1, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComposeFramePlainRules)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayStart)->ArgName("again")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PrepareCompositor)->ArgName("again")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildBackground)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PictureBoxShowFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WritePlayDataFile)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_ReadPlayDataFile)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_EncodePlayData)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_DecodePlayData)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_TouchFreshMemory)->Unit(benchmark::kMillisecond)->UseRealTime();

LQ_OFFSCREEN_BENCHMARK_MAIN()
