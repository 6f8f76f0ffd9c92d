#pragma once
// The main() of a benchmark program that needs Qt's GUI classes: an
// offscreen application around Google Benchmark's own run.
#include <QApplication>
#include <QtGlobal>

#include <benchmark/benchmark.h>

#define LQ_OFFSCREEN_BENCHMARK_MAIN()                    \
    int main(int argc, char** argv)                      \
    {                                                    \
        qputenv("QT_QPA_PLATFORM", "offscreen");         \
        QApplication app(argc, argv);                    \
        benchmark::Initialize(&argc, argv);              \
        benchmark::RunSpecifiedBenchmarks();             \
        benchmark::Shutdown();                           \
        return 0;                                        \
    }
