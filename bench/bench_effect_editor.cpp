// The effect editor:
// - GenerateClip per control change: a full-colour group of 500 lamps whose
//   clip runs about 600 frames in three channels (red and blue flows,
//   green stacking); one change of box 2 regenerates all three (phase mode).
//   The counter "frames" is the clip's length.
// - One preview frame: 500 lamps of 600 pixels each (300,000 pixels) on a
//   1920 x 1080 play picture; one Play per element and channel, then Render
//   into a picture box (the stepper's own frame step).
#include "BenchMain.h"
#include <benchmark/benchmark.h>

#include <memory>

#include "ManualClock.h"
#include "anidesign/AniEditModel.h"
#include "anidesign/AniEditPlayRenderer.h"
#include "animation/AniGenHooks.h"
#include "animation/zlAniDesignClass.h"
#include "core/AniCursor.h"
#include "core/AniDataInit.h"
#include "core/AniNameTables.h"
#include "core/AniStyleRecord.h"
#include "core/AniTypeCodes.h"
#include "core/MainData.h"
#include "core/ProjectLimits.h"
#include "core/SharedHelpers.h"
#include "core/zlGroupingClass.h"
#include "foundation/ScriptedPrompts.h"
#include "player/EditPreviewFlag.h"
#include "player/FrameRules.h"
#include "player/PlayData.h"
#include "player/widgets/PictureBox.h"
#include "player/zlAniEditPlayClass.h"

namespace {

constexpr int32_t kZu = 1;
constexpr int32_t kLamps = 500;

// A project with group kZu (full colour) of kLamps lamps of one element each
// (IDs 1..kLamps) and one current segment.
void buildProject()
{
    Session::Reset();
    Session::CollectRetired();
    IntiMainData();
    // The limits a new project has: without them no lamp can be filed.
    MainData().MaxZuCount = kMaxZu;
    MainData().MaxHaoCount = kMaxHao;
    Grouping().Init();
    NameTables().Fill();
    InstallAniGenHooks();
    InstallAniDesignHooks();
    InstallAniEditHooks();
    MainData().IdTable.ReDimPreserve(0, kLamps);
    for (int32_t i = 1; i <= kLamps; ++i)
        Grouping().Add(i, kZu, i);
    Grouping().SetZuType(kZu, 1);
    AniDesign().AniModeInit(true);
    AniDesign().AddAin(kZu, true);
}

void BM_GenerateClipPerChange(benchmark::State& state)
{
    buildProject();
    ScriptedPromptsGuard prompts;
    auto model = std::make_unique<AniEditModel>(std::make_unique<ManualClock>(),
                                                std::make_unique<AniEditPlayRenderer>());
    model->Load();
    model->Activate();
    model->CmbAniTypeClick(AniTypeNames()(kAniTypeFlowForward));
    model->CmbParaRGBClick(ParaChannelNames()(2));
    model->CmbAniTypeClick(AniTypeNames()(kAniTypeStackForward));
    model->CmbParaRGBClick(ParaChannelNames()(3));
    model->CmbAniTypeClick(AniTypeNames()(kAniTypeFlowReverse));
    model->TxtXHLostFocus(3, "100");
    model->TxtXHLostFocus(4, "1");
    int32_t width = 3;
    for (auto _ : state) {
        width = width == 3 ? 4 : 3;
        model->TxtXHLostFocus(2, QString::number(width));
    }
    state.counters["frames"] = ClipFrameCount();
    model->Unload();
    model.reset();
    Session::Reset();
    Session::CollectRetired();
}

void BM_PreviewFrame(benchmark::State& state)
{
    constexpr int32_t kW = 1920;
    constexpr int32_t kH = 1080;
    constexpr int32_t kPixels = 600;
    buildProject();
    PlayDataRecord& d = PlayData();
    d.Width = kW;
    d.Height = kH;
    d.ElementCount = kLamps;
    d.Elements.ReDim(0, kLamps);
    int64_t at = 0;
    for (int32_t i = 1; i <= kLamps; ++i) {
        PlayElement& e = d.Elements(i);
        e.ID = i;
        e.ZuType = PlayZuType::FullColor;
        e.Pixels.ReDim(0, kPixels);
        for (int32_t j = 1; j <= kPixels; ++j, ++at) {
            PlayPixel& p = e.Pixels(j);
            p.X = static_cast<int32_t>(at % kW) + 1;
            p.Y = static_cast<int32_t>(at / kW) + 1;
            p.R = p.G = p.B = 200;
            p.Level = 200.0f / 255.0f;
        }
        d.IndexElementId(i, i);
        EditPlayTemp()[i] = EditPlayState{};
    }
    ScriptedPromptsGuard prompts;
    auto clock = std::make_unique<ManualClock>();
    ManualClock* c = clock.get();
    auto model = std::make_unique<AniEditModel>(std::move(clock), std::make_unique<AniEditPlayRenderer>());
    PictureBox box;
    box.resize(kW, kH);
    model->Workspace.PicPlay = [&box]() -> PictureSurface* { return &box; };
    model->Load();
    model->Activate();
    model->CmbAniTypeClick(AniTypeNames()(kAniTypeFlowForward));
    model->CmbGrTypeClick(GradientTypeNames()(1));
    // No pacing: every step of the clock draws the next frame.
    FramePeriodMs() = 0;
    c->Step();
    for (auto _ : state)
        c->Step();
    state.counters["frames"] = ClipFrameCount();
    model->Unload();
    model.reset();
    Session::Reset();
    Session::CollectRetired();
}

BENCHMARK(BM_GenerateClipPerChange)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviewFrame)->Unit(benchmark::kMillisecond);

} // namespace

LQ_OFFSCREEN_BENCHMARK_MAIN();
