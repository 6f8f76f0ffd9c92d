// Encoding and decoding of large 32-bit arrays in the record encoding, the
// bulk of every project and play-data file.
#include <benchmark/benchmark.h>

#include "foundation/RecordCodec.h"

static void BM_WriteInt32Array(benchmark::State& state)
{
    DynArray<int32_t> a;
    // ReDim(0, n - 1) gives n elements indexed 0 to n - 1, so Arg(1 << 20) makes 1,048,576 values,
    // 4 MiB of payload.
    a.ReDim(0, static_cast<int32_t>(state.range(0)) - 1);
    for (auto _ : state) {
        RecordWriter w;
        // Room for every 4-byte value and a little more, so the timed write should not have to
        // grow its buffer.
        w.Reserve(a.Size() * 4 + 16);
        WriteField(w, a);
        benchmark::DoNotOptimize(w.Size());
    }
    // Counts only the 4-byte values, not any bytes the field adds around them.
    state.SetBytesProcessed(state.iterations() * state.range(0) * 4);
}
BENCHMARK(BM_WriteInt32Array)->Arg(1 << 20)->Arg(16 << 20);

static void BM_ReadInt32Array(benchmark::State& state)
{
    DynArray<int32_t> a;
    a.ReDim(0, static_cast<int32_t>(state.range(0)) - 1);
    RecordWriter w;
    WriteField(w, a);
    // Encoded once before the loop, so only decoding is timed.
    const QByteArray bytes = w.ToByteArray();
    for (auto _ : state) {
        RecordReader r(bytes);
        // A new array each pass, so every read fills fresh storage.
        DynArray<int32_t> b;
        ReadField(r, b);
        benchmark::DoNotOptimize(b.Data());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0) * 4);
}
BENCHMARK(BM_ReadInt32Array)->Arg(1 << 20)->Arg(16 << 20);

BENCHMARK_MAIN();
