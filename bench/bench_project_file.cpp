// Open and save of project files: an empty project and a large one (120
// groups of 100 lamps, each with 10 segments of 400 frames, about 190 MB).
// Each figure is the whole file per second; the codec alone (in memory) is
// measured beside the file round trips.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <cstring>
#include <memory>

#include "core/AniDataInit.h"
#include "core/MainData.h"
#include "core/ProjectFile.h"
#include "core/ProjectLimits.h"
#include "core/zlFilesClass.h"

namespace {

void FreshProject(MainDataRecord& m)
{
    m = MainDataRecord{};
    MainData() = MainDataRecord{};
    IntiMainData();
    m.Groups = std::move(MainData().Groups);
    m.IdTable.ReDim(0, 0);
    m.ZuHaoIds.ReDim(0, kMaxZu, 0, kMaxHao);
    for (int zu = 1; zu <= kMaxZu; ++zu)
        for (int hao = 1; hao <= kMaxHao; ++hao)
            m.ZuHaoIds(zu, hao).Ids.ReDim(0, 0);
    m.VersionTag.bytes = ProjectVersionTag();
    m.MaxZuCount = kMaxZu;
    m.MaxHaoCount = kMaxHao;
    m.SpeedIndex = 1;
}

void LargeProject(MainDataRecord& m)
{
    constexpr int kLamps = 100, kSegments = 10, kFrames = 400;
    FreshProject(m);
    m.IdTable.ReDim(0, kMaxZu * kLamps);
    int32_t id = 0;
    for (int zu = 1; zu <= kMaxZu; ++zu) {
        ZuRecord& g = m.Groups(zu);
        g.Enabled = -1;
        g.LampNumbers.ReDim(0, kLamps);
        g.LampIds.ReDim(0, kLamps);
        for (int l = 1; l <= kLamps; ++l) {
            ++id;
            g.LampNumbers(l) = l;
            g.LampIds(l).Ids.ReDim(0, 1);
            g.LampIds(l).Ids(1) = id;
            m.ZuHaoIds(zu, l).Ids = g.LampIds(l).Ids;
            m.IdTable(id) = IdEntry{zu, l, -1};
        }
        g.PlayOrder.ReDim(0, kSegments);
        g.AniRecords.ReDimPreserve(0, kSegments);
        for (int s = 1; s <= kSegments; ++s) {
            g.PlayOrder(s) = s;
            AniRecord& a = g.AniRecords(s);
            a.AniPos = s;
            a.ZhenCount = kFrames;
            a.InUse = -1;
            a.Para[0].AniType = 5;
            a.Frames.ReDim(0, kLamps);
            for (int l = 0; l <= kLamps; ++l) {
                DynArray<int32_t>& c = a.Frames(l).Colors;
                c.ReDim(0, kFrames);
                for (int f = 1; f <= kFrames; ++f)
                    c(f) = (l * 7 + f) & 0xFF;
            }
        }
        g.ZuTotalZhen = kSegments * kFrames;
    }
    m.TotalZhen = kSegments * kFrames;
}

const QByteArray kDocument(64 * 1024, 'd');

void UseFakeCanvas()
{
    zlFilesClass::SaveDocumentHook.Set([]() -> std::optional<QByteArray> { return kDocument; });
    zlFilesClass::LoadDocumentHook.Set([](const QByteArray& d) { return d.size() == kDocument.size(); });
}

void MakeProject(MainDataRecord& out, bool large)
{
    MainDataRecord m;
    if (large)
        LargeProject(m);
    else
        FreshProject(m);
    out = std::move(m);
}

void BM_Encode(benchmark::State& state)
{
    MainDataRecord m;
    MakeProject(m, state.range(0));
    size_t size = 0;
    for (auto _ : state) {
        RecordWriter w;
        w.Reserve(ProjectFile::EncodedSize(kDocument, m));
        ProjectFile::Encode(w, kDocument, m);
        size = w.Size();
        benchmark::DoNotOptimize(w.Buffer().data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
    state.counters["file_MB"] = static_cast<double>(size) / 1e6;
}

void BM_Decode(benchmark::State& state)
{
    MainDataRecord m;
    MakeProject(m, state.range(0));
    RecordWriter w;
    ProjectFile::Encode(w, kDocument, m);
    m = MainDataRecord{};
    for (auto _ : state) {
        QByteArray doc;
        MainDataRecord back;
        ProjectFile::Decode(w.Buffer().data(), w.Size(), doc, back);
        benchmark::DoNotOptimize(back.Groups.Data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * w.Size()));
}

void BM_SaveMainFiles(benchmark::State& state)
{
    UseFakeCanvas();
    MakeProject(MainData(), state.range(0));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.zlq"));
    for (auto _ : state) {
        if (!Files().SaveMainFiles(path))
            state.SkipWithError("save failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * QFileInfo(path).size()));
    MainData() = MainDataRecord{};
}

void BM_OpenMainFiles(benchmark::State& state)
{
    UseFakeCanvas();
    MakeProject(MainData(), state.range(0));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.zlq"));
    Files().SaveMainFiles(path);
    for (auto _ : state) {
        if (!Files().OpenMainFiles(path))
            state.SkipWithError("open failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * QFileInfo(path).size()));
    MainData() = MainDataRecord{};
}

} // namespace

// The first open of a large project in a process decodes into memory the
// program has not used yet (the page faults of a fresh heap count), so it is
// measured once, before the others run.
void BM_OpenMainFilesFirst(benchmark::State& state)
{
    BM_OpenMainFiles(state);
}
BENCHMARK(BM_OpenMainFilesFirst)->ArgName("large")->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Reference: the rate at which this machine hands out memory the process
// has not touched yet (one fresh block of the large project's size, written
// once). A first open cannot be faster than this.
void BM_TouchFreshMemory(benchmark::State& state)
{
    const size_t n = 197u << 20;
    for (auto _ : state) {
        std::unique_ptr<char[]> p(new char[n]);
        benchmark::DoNotOptimize(p.get());
        std::memset(p.get(), 1, n);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * n));
}
BENCHMARK(BM_TouchFreshMemory)->Unit(benchmark::kMillisecond)->UseRealTime();

// Argument 0: empty project; 1: large project.
BENCHMARK(BM_Encode)->ArgName("large")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_Decode)->ArgName("large")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_SaveMainFiles)->ArgName("large")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
BENCHMARK(BM_OpenMainFiles)->ArgName("large")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

BENCHMARK_MAIN();
