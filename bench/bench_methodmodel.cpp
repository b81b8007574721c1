// Opening and saving a large processing method: 500 components, every list as full as the pages
// allow (100 + 100 ranges, 50 levels of each kind, 50 spectrum pairs, 5 ions, 50 events).
// Goal: under 100 ms for each. "Typed" fills the numbers as users type them (at most three
// decimals); "FullPrecision" gives every double all 17 digits, the hardest case for the text.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>

#include "suite/methodmodel/CHeaderFile.h"
#include "suite/methodmodel/CProcMethod.h"
#include "suite/methodmodel/SaveFile.h"
#include "tests/suite/methodmodel/MethodBuilders.h"

namespace {

constexpr int kComponents = 500;

methodtest::FullSizes sizes(bool typed)
{
    methodtest::FullSizes s;
    s.typed = typed;
    return s;
}

struct LargeMethod
{
    QTemporaryDir dir;
    QString path;
    CProcMethod method;

    explicit LargeMethod(bool typed)
        : path(dir.filePath("large.pmd")), method(methodtest::fullMethod(kComponents, sizes(typed)))
    {
        method.FileName(path);
        if (!method.SaveToDisk())
            qFatal("cannot write the benchmark method: %s", qPrintable(method.GetErrorDetail()));
    }
};

LargeMethod& large(bool typed)
{
    static LargeMethod typedMethod(true);
    static LargeMethod fullPrecision(false);
    return typed ? typedMethod : fullPrecision;
}

bool typedArg(const benchmark::State& state) { return state.range(0) != 0; }

void BM_OpenMethod(benchmark::State& state)
{
    const QString path = large(typedArg(state)).path;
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
    CProcMethod& method = large(typedArg(state)).method;
    for (auto _ : state) {
        if (!method.SaveToDisk())
            state.SkipWithError("the method was not written");
    }
}

// The atomic write alone, of the large method's bytes: ours (a temporary of our own name,
// synced, renamed, the folder synced) against Qt's QSaveFile as the reference.
QByteArray largeBytes()
{
    QFile f(large(true).path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

void BM_AtomicWrite(benchmark::State& state)
{
    static const QByteArray bytes = largeBytes();
    QTemporaryDir dir;
    const QString path = dir.filePath("written.pmd");
    for (auto _ : state) {
        SaveFile file(path);
        if (!file.open() || !file.write(bytes.constData(), size_t(bytes.size())) || !file.commit())
            state.SkipWithError("not written");
    }
}

void BM_AtomicWriteQSaveFile(benchmark::State& state)
{
    static const QByteArray bytes = largeBytes();
    QTemporaryDir dir;
    const QString path = dir.filePath("written.pmd");
    for (auto _ : state) {
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
            state.SkipWithError("not written");
    }
}

void BM_ReadHeader(benchmark::State& state)
{
    const QString path = large(typedArg(state)).path;
    for (auto _ : state) {
        CHeaderFile header(path);
        benchmark::DoNotOptimize(header);
    }
}

void BM_CopyMethod(benchmark::State& state)
{
    const CProcMethod& method = large(typedArg(state)).method;
    for (auto _ : state) {
        CProcMethod copy(method);
        benchmark::DoNotOptimize(copy);
    }
}

}

// Argument 1: typed values; 0: full-precision values.
BENCHMARK(BM_OpenMethod)->ArgName("typed")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveMethod)->ArgName("typed")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AtomicWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AtomicWriteQSaveFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadHeader)->ArgName("typed")->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyMethod)->ArgName("typed")->Arg(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
