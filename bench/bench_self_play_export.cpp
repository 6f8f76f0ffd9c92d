// Writing a self-playing show file of 200 MB of play data (one element of
// 14 million pixels): the file writer's rate in MB/s beside a plain copy of
// a file of the same size in the same folder and run, and the memory the
// writer takes on top of the play data ("extra MB", the peak resident size
// during the writes less the resident size before them).
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>

#include "output/SelfPlayFile.h"

namespace {

constexpr int32_t kWidth = 4000;
constexpr int32_t kHeight = 3500;  // 14 million pixels of 15 bytes: 210 MB

const PlayDataRecord& BigShow()
{
    static const PlayDataRecord d = [] {
        PlayDataRecord r;
        r.Magic = QByteArray(PlayDataRecord::kMagic);
        r.Width = kWidth;
        r.Height = kHeight;
        r.TotalZhen = 1;
        r.ElementCount = 1;
        r.Elements.ReDim(0, 1);
        PlayElement& e = r.Elements(1);
        e.ID = 1;
        e.Zu = 1;
        e.Colors.ReDim(0, 1);
        e.Pixels.ReDim(0, kWidth * kHeight);
        int32_t i = 1;
        for (int32_t y = 1; y <= kHeight; ++y)
            for (int32_t x = 1; x <= kWidth && i <= kWidth * kHeight; ++x)
                e.Pixels(i++) = PlayPixel{x, y, uint8_t(x), uint8_t(y), 7, 1.0f};
        r.IdIndex.ReDim(0, 1);
        r.IdIndex(1) = 1;
        return r;
    }();
    return d;
}

// Resident and peak resident size in kB, from /proc.
long StatusKb(const char* field)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(static_cast<int>(std::strlen(field))).trimmed().split(' ').front().toLong();
    return 0;
}

void BM_WriteSelfPlayFile(benchmark::State& state)
{
    const PlayDataRecord& show = BigShow();
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("show.EXE"));
    // The peak so far includes building the show: start the peak afresh.
    QFile reset(QStringLiteral("/proc/self/clear_refs"));
    if (reset.open(QIODevice::WriteOnly))
        reset.write("5");
    reset.close();
    const long before = StatusKb("VmRSS:");
    int64_t bytes = 0;
    for (auto _ : state) {
        QString why;
        if (!WriteSelfPlayFile(out, QByteArray("#!/bin/sh\n"), show, FlowTable::Blank(), SelfPlayMusic{}, &why))
            state.SkipWithError(qPrintable(why));
        bytes += QFile(out).size();
    }
    state.counters["MB/s"] = benchmark::Counter(double(bytes) / 1e6, benchmark::Counter::kIsRate);
    state.counters["extra MB"] = double(StatusKb("VmHWM:") - before) / 1024.0;
}

void BM_PlainCopy(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString from = dir.filePath(QStringLiteral("from.bin"));
    {
        QFile f(from);
        f.open(QIODevice::WriteOnly);
        const QByteArray block(1 << 20, 'x');
        for (int i = 0; i < 210; ++i)
            f.write(block);
    }
    const QString to = dir.filePath(QStringLiteral("to.bin"));
    int64_t bytes = 0;
    for (auto _ : state) {
        QFile::remove(to);
        if (!QFile::copy(from, to))
            state.SkipWithError("copy failed");
        bytes += QFile(to).size();
    }
    state.counters["MB/s"] = benchmark::Counter(double(bytes) / 1e6, benchmark::Counter::kIsRate);
}

}  // namespace

// The copy first, so that the play data's own memory is not yet part of the
// process when the copy runs.
BENCHMARK(BM_PlainCopy)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_WriteSelfPlayFile)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK_MAIN();
