// One full-colour segment of 500 lamps x 2,000 frames x 3 channels generated,
// shaped by the gradient envelope and stored as frame colours: what the
// effect editor does as the user types.
#include <benchmark/benchmark.h>

#include "animation/AniGenHooks.h"
#include "core/AniStyleRecord.h"
#include "animation/zlAniTypeClass.h"
#include "core/AniCursor.h"
#include "core/ClipPlane.h"
#include "core/MainData.h"
#include "core/ZuRecord.h"

namespace {

constexpr int32_t kZu = 1;
constexpr int32_t kLamps = 500;

// A full-colour group of 500 lamps with segment 1 current, and the editor's
// planes.
void OpenSegment()
{
    MainData().Groups.ReDim(1, 120);
    for (ZuRecord& g : MainData().Groups.Storage())
        InitEmptyGroup(g);
    ZuRecord& g = MainData().Groups(kZu);
    g.ZuType = 1;
    g.AniRecords.ReDimPreserve(0, 1);
    g.AniRecords(1).InUse = -1;
    CurrentZu() = kZu;
    CurrentAniId() = 1;
    CurrentAniPos() = 1;
    ZuInsHaoCountHook.Set([](int32_t zu) { return zu == kZu ? kLamps : 0; });
    ClipLampCount() = kLamps;
    ClipPlanes().ReDim(0, 3);
    for (ClipPlane& p : ClipPlanes().Storage())
        p.Levels.ReDim(0, kLamps, 0, 0);
}

// Blocks of the given type whose total is 2,000 frames with 500 lamps, with
// a gradient of 8 levels of the given type.
AniEditPara BlockOf(int32_t type, int32_t gradient)
{
    AniEditPara p;
    p.AniType = type;
    p.GradientType = gradient;
    p.GradientLevels = 8;
    switch (type) {
    case 3:  // always on
        p.OnPeriod = 2000;
        break;
    case 4:  // flash: (7 + 3) x 199 + 10
        p.OnPeriod = 7;
        p.OffPeriod = 3;
        p.LoopWidth = 199;
        p.LoopStart = 10;
        break;
    case 5:
    case 6:  // (10 + 4) x 106 + 16 + 500
        p.LoopWidth = 10;
        p.LoopSpacing = 4;
        p.LoopCount = 106;
        break;
    case 7:
    case 8:  // (10 + 7) x 102 + 250 + 16
        p.LoopWidth = 10;
        p.LoopSpacing = 7;
        p.LoopCount = 102;
        break;
    case 9:
    case 10:  // 500 / 10 x (10 + 30), piled in green
        p.LoopWidth = 10;
        p.LoopSpacing = 30;
        p.LoopCount = 100;
        p.StackCount = 2;
        break;
    case 11:
    case 12:  // 500 / 10 x (10 + 70) / 2 (+ 1)
        p.LoopWidth = 10;
        p.LoopSpacing = 70;
        p.LoopCount = 100;
        p.StackCount = 2;
        break;
    case 13:
    case 14:  // 10 sections, h = 25: (25 + 2 + 16) x 46 + 22
        p.LoopCount = 10;
        p.LoopWidth = 46;
        p.LoopStart = 22;
        break;
    case 15:  // 40 + 2 x 28 x (25 + 2 + 8)
        p.LoopCount = 10;
        p.LoopWidth = 28;
        p.LoopStart = 40;
        break;
    case 16:
    case 17:
    case 18:
    case 19:  // 10 sections, q = 50: (50 + 1 + 16) x 29 + 57
        p.LoopCount = 10;
        p.LoopWidth = 29;
        p.LoopStart = 57;
        break;
    case 20:
    case 21:  // 112 + 2 x 16 x (50 + 1 + 8)
        p.LoopCount = 10;
        p.LoopWidth = 16;
        p.LoopStart = 112;
        break;
    default:  // 22, 23: 56 + 2 x 18 x (50 + 4)
        p.LoopCount = 10;
        p.LoopWidth = 18;
        p.LoopStart = 56;
        break;
    }
    return p;
}

void SetBlocks(const AniEditPara (&blocks)[3])
{
    for (int c = 1; c <= 3; ++c)
        EditParaTable()[c] = blocks[c - 1];
}

// The effect editor's apply after a generation.
void ApplyToSegment()
{
    AniRecord& a = MainData().Groups(kZu).AniRecords(1);
    for (int c = 0; c < 4; ++c)
        a.Para[c] = EditParaTable()[c];
    a.ZhenCount = ClipFrameCount();
    AniTypes().AniConverTempToTureColor();
    AniTypes().AniTempWriteToMainData(true);
}

void Report(benchmark::State& state)
{
    state.counters["frames"] = ClipFrameCount();
    state.counters["cells"] = static_cast<double>(kLamps) * ClipFrameCount() * 3;
}

} // namespace

// Generation, envelope and transfer; flows forward, reverse and contracting
// in the three channels, gradient 1.
static void BM_GenerateEnvelopeTransfer_Flows(benchmark::State& state)
{
    OpenSegment();
    SetBlocks({BlockOf(5, 1), BlockOf(6, 1), BlockOf(7, 1)});
    for (auto _ : state) {
        AniTypes().GenerateAll();
        ApplyToSegment();
        benchmark::DoNotOptimize(MainData().Groups(kZu).AniRecords(1).Frames.Data());
    }
    Report(state);
}
BENCHMARK(BM_GenerateEnvelopeTransfer_Flows)->Unit(benchmark::kMillisecond);

// The same pipeline with one effect type in all three channels, per type.
static void BM_GenerateEnvelopeTransfer_Type(benchmark::State& state)
{
    OpenSegment();
    const int32_t type = static_cast<int32_t>(state.range(0));
    SetBlocks({BlockOf(type, 1), BlockOf(type, 1), BlockOf(type, 1)});
    for (auto _ : state) {
        AniTypes().GenerateAll();
        ApplyToSegment();
        benchmark::DoNotOptimize(MainData().Groups(kZu).AniRecords(1).Frames.Data());
    }
    Report(state);
}
BENCHMARK(BM_GenerateEnvelopeTransfer_Type)->DenseRange(3, 23)->Unit(benchmark::kMillisecond);

// The stages alone.
static void BM_GenerateOnly_Flows(benchmark::State& state)
{
    OpenSegment();
    SetBlocks({BlockOf(5, 1), BlockOf(6, 1), BlockOf(7, 1)});
    for (auto _ : state)
        AniTypes().GenerateAll();
    Report(state);
}
BENCHMARK(BM_GenerateOnly_Flows)->Unit(benchmark::kMillisecond);

// Generation alone, one effect type in all three channels, per type.
static void BM_GenerateOnly_Type(benchmark::State& state)
{
    OpenSegment();
    const int32_t type = static_cast<int32_t>(state.range(0));
    SetBlocks({BlockOf(type, 1), BlockOf(type, 1), BlockOf(type, 1)});
    for (auto _ : state)
        AniTypes().GenerateAll();
    Report(state);
}
BENCHMARK(BM_GenerateOnly_Type)->DenseRange(3, 23)->Unit(benchmark::kMillisecond);

static void BM_EnvelopeOnly(benchmark::State& state)
{
    OpenSegment();
    SetBlocks({BlockOf(5, state.range(0)), BlockOf(6, state.range(0)), BlockOf(7, state.range(0))});
    AniTypes().GenerateAll();
    const DynArray<ClipPlane> generated = ClipPlanes();
    AniRecord& a = MainData().Groups(kZu).AniRecords(1);
    for (int c = 0; c < 4; ++c)
        a.Para[c] = EditParaTable()[c];
    a.ZhenCount = ClipFrameCount();
    for (auto _ : state) {
        state.PauseTiming();
        ClipPlanes() = generated;
        state.ResumeTiming();
        AniTypes().AniConverTempToTureColor();
    }
    Report(state);
}
BENCHMARK(BM_EnvelopeOnly)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

static void BM_TransferOnly(benchmark::State& state)
{
    OpenSegment();
    SetBlocks({BlockOf(5, 1), BlockOf(6, 1), BlockOf(7, 1)});
    AniTypes().GenerateAll();
    MainData().Groups(kZu).AniRecords(1).ZhenCount = ClipFrameCount();
    for (auto _ : state) {
        AniTypes().AniTempWriteToMainData(true);
        benchmark::DoNotOptimize(MainData().Groups(kZu).AniRecords(1).Frames.Data());
    }
    Report(state);
}
BENCHMARK(BM_TransferOnly)->Unit(benchmark::kMillisecond);

static void BM_LoadStoredFrames(benchmark::State& state)
{
    OpenSegment();
    SetBlocks({BlockOf(5, 1), BlockOf(6, 1), BlockOf(7, 1)});
    AniTypes().GenerateAll();
    ApplyToSegment();
    for (auto _ : state)
        benchmark::DoNotOptimize(AniTypes().AniMaindataWriteToTempdata());
    Report(state);
}
BENCHMARK(BM_LoadStoredFrames)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
