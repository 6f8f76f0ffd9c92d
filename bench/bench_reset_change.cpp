// Regenerating the segments after a drawing change ("更新绘图改变到动画"):
// groups of 200 lamps with 10 flash segments of 400 frames each, every one
// generated again through the effect editor's RestAni. The aim is at most
// 0.1 s a segment, growing linearly with the segments: 30, 60 and 120 groups
// (300, 600 and 1,200 segments; the last is the whole project of 120 groups
// x 10 segments x 200 lamps x 400 frames).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <memory>

#include "BenchMain.h"
#include "anidesign/AniEditModel.h"
#include "anidesign/ResetAinDataChange.h"
#include "animation/AniGenHooks.h"
#include "animation/zlAniDesignClass.h"
#include "canvas/Canvas.h"
#include "canvas/LineFormat.h"
#include "core/AniDataInit.h"
#include "core/AniNameTables.h"
#include "core/AniTypeCodes.h"
#include "core/MainCanvasObjects.h"
#include "core/MainData.h"
#include "core/zlGroupingClass.h"
#include "foundation/Session.h"

namespace {

constexpr int32_t kLamps = 200;
constexpr int32_t kSegments = 10;

struct Project {
    std::unique_ptr<Canvas> canvas;

    explicit Project(int32_t groups)
    {
        Session::Reset();
        Session::CollectRetired();
        IntiMainData();
        MainData().MaxHaoCount = 500;
        Grouping().Init();
        NameTables().Fill();
        InstallAniDesignHooks();
        InstallAniGenHooks();
        InstallAniEditHooks();
        canvas = std::make_unique<Canvas>();
        MainCanvas().control = canvas.get();
        MainCanvas().shapes = Shapes(canvas.get());
        Shapes shapes = canvas->Page().Shapes();
        for (int32_t zu = 1; zu <= groups; ++zu)
            for (int32_t h = 1; h <= kLamps; ++h) {
                const Shape s = shapes.AddLine(h * 5, zu * 5, h * 5 + 4, zu * 5 + 4);
                Grouping().Add(s.ID(), zu, h);
            }
        QCoreApplication::processEvents();
        AniDesign().AniModeInit(true);
        // Flash: 40 flashes of 5 lit and 5 dark frames = 400 frames.
        for (int32_t zu = 1; zu <= groups; ++zu)
            for (int32_t k = 0; k < kSegments; ++k) {
                const int32_t id = AniDesign().AddAin(zu, true);
                MainData().Groups(zu).AniRecords(id).Para[0] =
                    AniEditPara{kAniTypeFlash, 0, 1, 0, 40, 1, 1, 1, 5, 5, 0, 0, 0};
            }
        AniDesign().AniModeInit(false);
    }
    ~Project()
    {
        MainCanvas().shapes = Shapes();
        MainCanvas().control = nullptr;
    }
};

void BM_ResetAinDataChange(benchmark::State& state)
{
    const auto groups = static_cast<int32_t>(state.range(0));
    Project project(groups);
    int32_t segments = 0;
    for (auto _ : state) {
        ResetAinDataChange run(AniEditor());
        run.Run();
        segments = run.Value();
    }
    state.counters["segments"] = segments;
    state.counters["frames"] = MainData().Groups(1).AniRecords(1).ZhenCount;
    state.counters["lamps"] = MainData().Groups(1).AniRecords(1).Frames.UBound();
    state.counters["s_per_segment"] =
        benchmark::Counter(segments, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ResetAinDataChange)->Arg(30)->Arg(60)->Arg(120)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

LQ_OFFSCREEN_BENCHMARK_MAIN();
