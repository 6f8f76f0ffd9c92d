// The group model's rebuild from the canvas (ReMakNameTab) on a drawing of
// 10,000 shapes whose ID table has 100,000 entries (most of them elements
// deleted long ago), as after a busy editing session; and a run of Add calls
// that grows the table one ID at a time, as the outline cutter does.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <memory>

#include "canvas/Canvas.h"
#include "core/MainData.h"
#include "core/ProjectLimits.h"
#include "core/zlGroupingClass.h"

namespace {

constexpr int32_t kShapes = 10000;
constexpr int32_t kTableTop = 100000;

// The canvas with its shapes, made once.
Canvas& Drawing()
{
    static std::unique_ptr<Canvas> canvas = [] {
        auto c = std::make_unique<Canvas>();
        Shapes shapes = c->Page().Shapes();
        for (int32_t i = 0; i < kShapes; ++i) {
            const double x = (i % 100) * 12.0;
            const double y = (i / 100) * 12.0;
            shapes.AddShape(ShapeTypes::kRectangle, x, y, x + 10, y + 10);
        }
        QCoreApplication::processEvents();
        return c;
    }();
    return *canvas;
}

// Every ID 1..100,000 has a lamp, spread over all groups and numbers.
void FillTable()
{
    MainData().MaxHaoCount = kMaxHao;
    Grouping().Init();
    DynArray<IdEntry>& table = MainData().IdTable;
    table.ReDim(0, kTableTop);
    for (int32_t id = 1; id <= kTableTop; ++id)
        table(id) = IdEntry{1 + id % kMaxZu, 1 + (id / kMaxZu) % kMaxHao, 0};
}

// Repeated rebuilds: the lists keep their storage from one to the next.
void BM_ReMakNameTab(benchmark::State& state)
{
    const Shapes shapes = Drawing().Page().Shapes();
    FillTable();
    Grouping().ReMakNameTab(shapes);
    for (auto _ : state) {
        Grouping().ReMakNameTab(shapes);
        benchmark::DoNotOptimize(MainData().ZuHaoIds.Data());
    }
    state.counters["shapes"] = shapes.Count();
    state.counters["table"] = MainData().IdTable.UBound();
    state.counters["lamps"] = [] {
        int n = 0;
        for (int32_t zu = 1; zu <= kMaxZu; ++zu)
            n += Grouping().ZuInsHaoCount(zu);
        return n;
    }();
}
BENCHMARK(BM_ReMakNameTab)->Unit(benchmark::kMillisecond);

// The first rebuild after the tables were made anew (Init, a project open):
// every list that holds elements is allocated.
void BM_ReMakNameTabAfterInit(benchmark::State& state)
{
    const Shapes shapes = Drawing().Page().Shapes();
    FillTable();
    const DynArray<IdEntry> table = MainData().IdTable;
    for (auto _ : state) {
        state.PauseTiming();
        Grouping().Init();
        MainData().IdTable = table;
        state.ResumeTiming();
        Grouping().ReMakNameTab(shapes);
        benchmark::DoNotOptimize(MainData().ZuHaoIds.Data());
    }
}
BENCHMARK(BM_ReMakNameTabAfterInit)->Unit(benchmark::kMillisecond);

// 10,000 elements added in ascending ID order beyond the table's end: the
// table grows with every call.
void BM_AddGrowingTable(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        MainData().MaxHaoCount = kMaxHao;
        Grouping().Init();
        state.ResumeTiming();
        for (int32_t id = 1; id <= kShapes; ++id)
            Grouping().Add(id, 1 + id % kMaxZu, 1 + (id / kMaxZu) % kMaxHao);
    }
    state.SetItemsProcessed(state.iterations() * kShapes);
}
BENCHMARK(BM_AddGrowingTable)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
