// Opening and saving a large processing method: 500 components, every list as full as the pages
// allow (100 + 100 ranges, 50 levels of each kind, 50 spectrum pairs, 5 ions, 50 events).
// Goal: under 100 ms for each.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include "suite/methodmodel/CHeaderFile.h"
#include "suite/methodmodel/CProcMethod.h"
#include "tests/suite/methodmodel/MethodBuilders.h"

namespace {

constexpr int kComponents = 500;

struct LargeMethod
{
    QTemporaryDir dir;
    QString path = dir.filePath("large.pmd");
    CProcMethod method = methodtest::fullMethod(kComponents);

    LargeMethod()
    {
        method.FileName(path);
        if (!method.SaveToDisk())
            qFatal("cannot write the benchmark method: %s", qPrintable(method.GetErrorDetail()));
    }
};

LargeMethod& large()
{
    static LargeMethod instance;
    return instance;
}

void BM_OpenMethod(benchmark::State& state)
{
    const QString path = large().path;
    for (auto _ : state) {
        CProcMethod method(path, CProcMethod::OPEN_READ_WRITE);
        if (method.IsError() || method.NumComponents() != kComponents)
            state.SkipWithError("the method did not load");
        benchmark::DoNotOptimize(method);
    }
    state.counters["file MB"] = double(QFileInfo(path).size()) / (1024.0 * 1024.0);
}

void BM_SaveMethod(benchmark::State& state)
{
    CProcMethod& method = large().method;
    for (auto _ : state) {
        if (!method.SaveToDisk())
            state.SkipWithError("the method was not written");
    }
}

void BM_ReadHeader(benchmark::State& state)
{
    const QString path = large().path;
    for (auto _ : state) {
        CHeaderFile header(path);
        benchmark::DoNotOptimize(header);
    }
}

void BM_CopyMethod(benchmark::State& state)
{
    const CProcMethod& method = large().method;
    for (auto _ : state) {
        CProcMethod copy(method);
        benchmark::DoNotOptimize(copy);
    }
}

}

BENCHMARK(BM_OpenMethod)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveMethod)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadHeader)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyMethod)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
