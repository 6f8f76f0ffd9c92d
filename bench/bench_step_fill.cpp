// The step fill with single step off over the largest clip the editor
// holds, 500 lamps x 999 frames in three planes: a "Zx" run, a "Bc" run with
// centred compression and a template run, each writing every frame after the
// first in one command (undo snapshot included). A held step button repeats
// its command every 50 ms, so each run should take no more than that.
#include <benchmark/benchmark.h>

#include <random>

#include "BenchMain.h"
#include "clipeditor/ClipDocument.h"
#include "clipeditor/TemplateSet.h"
#include "core/ClipPlane.h"

namespace {

constexpr int32_t kLamps = 500;
constexpr int32_t kFrames = 999;
constexpr double kGoalMs = 50;

// Planes 0..3 of 500 x 999 with random levels in every frame, and the
// document set up on them as the open leaves it (all three planes edited,
// ten divisions).
void Prepare(ClipDocument& doc)
{
    DynArray<ClipPlane>& planes = ClipPlanes();
    planes.ReDim(0, 3);
    std::mt19937 rng(7);
    for (int p = 0; p <= 3; ++p) {
        planes(p).Levels.ReDim(0, kLamps, 0, kFrames);
        for (uint8_t& v : planes(p).Levels.Storage())
            v = static_cast<uint8_t>(rng());
    }
    ClipEditorState& s = doc.State;
    s.LampCount = kLamps;
    s.FrameCount = kFrames;
    s.Channels = 0;
    s.EditorArmed = true;
    s.CurrentFrame = 1;
    doc.StepFillDefaults();
    doc.SetDivisionBar(10);
}

// One command from frame 1 to the clip's end, the undo snapshot taken anew.
void Run(benchmark::State& state, ClipDocument& doc, const char* key)
{
    for (auto _ : state) {
        doc.State.CurrentFrame = 1;
        doc.State.StepTimed = false;
        doc.State.StepCounter = 0;
        doc.ResetAutoTempCurrently();
        doc.RunStepCommand(key);
        benchmark::DoNotOptimize(doc.State.CurrentFrame);
    }
    state.counters["frames"] = kFrames - 1;
    state.counters["goal_ms"] = kGoalMs;
}

void BM_ZxRun(benchmark::State& state)
{
    ClipDocument doc;
    Prepare(doc);
    doc.State.SingleStep = false;
    Run(state, doc, "Zx");
}
BENCHMARK(BM_ZxRun)->Unit(benchmark::kMillisecond);

void BM_BcCentredRun(benchmark::State& state)
{
    ClipDocument doc;
    Prepare(doc);
    doc.State.SingleStep = false;
    doc.State.CompressMode = 3;
    Run(state, doc, "Bc");
}
BENCHMARK(BM_BcCentredRun)->Unit(benchmark::kMillisecond);

// A 200-cell strip moved through the whole clip (loop off, so the run goes
// on to the end).
void BM_TemplateRun(benchmark::State& state)
{
    ClipDocument doc;
    Prepare(doc);
    TemplateRecord& strip = TemplateState().ActiveTemplate;
    strip.Cells.ReDim(0, 200);
    for (int32_t i = 1; i <= 200; ++i)
        strip.Cells(i) = TemplateCell{uint8_t(i), uint8_t(255 - i), uint8_t(i * 3), 0};
    strip.CellCount = 200;
    TemplateState().TemplateFill = true;
    doc.State.SingleStep = false;
    doc.State.LoopFill = false;
    Run(state, doc, "Zx");
}
BENCHMARK(BM_TemplateRun)->Unit(benchmark::kMillisecond);

}  // namespace

LQ_OFFSCREEN_BENCHMARK_MAIN();
