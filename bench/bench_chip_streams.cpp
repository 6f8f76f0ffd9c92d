// The chip window's heavy steps on a large sign: 3,000 channels of 10,000
// frames each (25 single-colour groups of 120 lamps, one segment each) built
// and encoded in each of the three encodings, and the controller assignment
// (3,000 ways on 18-way controllers) rebuilt with its tree texts.
#include <benchmark/benchmark.h>

#include "core/MainData.h"
#include "core/ProjectLimits.h"
#include "output/ChannelStreams.h"
#include "output/ControllerAssignment.h"

namespace {

constexpr int32_t kGroups = 25;
constexpr int32_t kLamps = 120;
constexpr int32_t kFrames = 10000;

// The project as the chip window sees it after AniModeInit: lamp lists,
// play orders and totals current. Frames change every few frames, so the
// run-length encodings have work to do.
const MainDataRecord& Sign()
{
    static const MainDataRecord m = [] {
        MainDataRecord r;
        r.Groups.ReDim(0, kMaxZu);
        r.ZuHaoIds.ReDim(0, kMaxZu, 0, kMaxHao);
        for (int32_t zu = 1; zu <= kGroups; ++zu) {
            ZuRecord& g = r.Groups(zu);
            g.ZuType = 0;
            g.Enabled = -1;
            g.ZuTotalZhen = kFrames;
            g.LampNumbers.ReDim(0, kLamps);
            g.PlayOrder.ReDim(0, 1);
            g.PlayOrder(1) = 1;
            g.AniRecords.ReDim(0, 1);
            AniRecord& a = g.AniRecords(1);
            a.AniPos = 1;
            a.InUse = -1;
            a.ZhenCount = kFrames;
            a.Frames.ReDim(0, kLamps);
            for (int32_t j = 1; j <= kLamps; ++j) {
                g.LampNumbers(j) = j;
                r.ZuHaoIds(zu, j).Ids.ReDim(0, 1);
                r.ZuHaoIds(zu, j).Ids(1) = zu * 1000 + j;
                DynArray<int32_t>& c = a.Frames(j).Colors;
                c.ReDim(0, kFrames);
                for (int32_t f = 1; f <= kFrames; ++f)
                    c(f) = ((f / 5 + j) * 37) & 0xFF;
            }
        }
        r.TotalZhen = kFrames;
        return r;
    }();
    return m;
}

void BM_BuildAndEncode(benchmark::State& state)
{
    const MainDataRecord& m = Sign();
    const auto e = static_cast<ChipEncoding>(state.range(0));
    for (auto _ : state) {
        ChannelTables t = BuildChannelStreams(m, e);
        benchmark::DoNotOptimize(t.ChannelCode.back().data());
    }
    state.SetLabel(ChipEncodingText(e).toStdString());
}
BENCHMARK(BM_BuildAndEncode)
    ->Arg(static_cast<int>(ChipEncoding::Ordinary))
    ->Arg(static_cast<int>(ChipEncoding::Version10))
    ->Arg(static_cast<int>(ChipEncoding::Version11))
    ->Unit(benchmark::kMillisecond);

void BM_RefreshControllerTree(benchmark::State& state)
{
    const MainDataRecord& m = Sign();
    const ChannelTables t = BuildChannelStreams(m, ChipEncoding::Version11);
    ControllerAssignment model;
    for (auto _ : state) {
        ControllerTree tree = model.RefreshControllerTree(m, t);
        benchmark::DoNotOptimize(tree.Nodes.data());
    }
    state.counters["ways"] = static_cast<double>(model.WiringOrder.size() - 1);
    state.counters["controllers"] = model.ControllerCount;
}
BENCHMARK(BM_RefreshControllerTree)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
