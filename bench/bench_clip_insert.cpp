// Inserting a full-size clip (500 lamps x 999 frames, frame rows 0..999)
// into a 500-lamp clip from frame 1, scaled with blending (mode 0) and
// scaled (mode 1), undo snapshot included. The browser's OK runs it once;
// it should take no more than 20 ms.
#include <benchmark/benchmark.h>

#include <random>

#include "BenchMain.h"
#include "clipeditor/ClipDocument.h"
#include "core/ClipPlane.h"

namespace {

constexpr int32_t kLamps = 500;
constexpr int32_t kFrames = 999;
constexpr double kGoalMs = 20;

DynArray<ClipPlane> RandomPlanes()
{
    DynArray<ClipPlane> planes;
    planes.ReDim(0, 3);
    std::mt19937 rng(11);
    for (int p = 0; p <= 3; ++p) {
        planes(p).Levels.ReDim(0, kLamps, 0, kFrames);
        for (uint8_t& v : planes(p).Levels.Storage())
            v = static_cast<uint8_t>(rng());
    }
    return planes;
}

void Insert(benchmark::State& state, int32_t mode)
{
    ClipPlanes() = RandomPlanes();
    const DynArray<ClipPlane> source = RandomPlanes();
    ClipDocument doc;
    doc.State.LampCount = kLamps;
    doc.State.FrameCount = kFrames;
    doc.State.EditorArmed = true;
    for (auto _ : state) {
        const bool ok = doc.InsertClip(source, 1, mode);
        benchmark::DoNotOptimize(ok);
    }
    state.counters["goal_ms"] = kGoalMs;
}

void BM_InsertBlended(benchmark::State& state) { Insert(state, 0); }
BENCHMARK(BM_InsertBlended)->Unit(benchmark::kMillisecond);

void BM_InsertScaled(benchmark::State& state) { Insert(state, 1); }
BENCHMARK(BM_InsertScaled)->Unit(benchmark::kMillisecond);

}  // namespace

LQ_OFFSCREEN_BENCHMARK_MAIN();
