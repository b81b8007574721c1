// Detection on an attached raw file, as the pages ask for it after every applied change.
//
// The run: 5,000 MS scans over 30 minutes, zlib-compressed, 160 background ions per scan and 40
// compound peaks, about 20 MB, made by the tests' builder (the raw-file benchmark's run). The file
// is attached (opened and every scan decoded) before timing. Measured:
//  - re-detection of one component: a new engine on the raw file, method and result file, the
//    component's mass-range trace read, its algorithm run, its peak identified and written to the
//    result file; for each of the three algorithms; goal: under 20 ms median;
//  - building the component's mass-range trace over the whole run; goal: under 10 ms median.
#include <benchmark/benchmark.h>

#include "support/MzmlBuilder.h"
#include "suite/analysis/CAnalysis.h"
#include "suite/methodmodel/CProcMethod.h"
#include "suite/methodmodel/CRsltFile.h"
#include "suite/rawfile/CRawfile.h"

#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace {

struct BenchRun
{
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("bench.mzML"));
    std::unique_ptr<CRawfile> raw;
    CProcMethod method;
    CComponentIO* component = nullptr;

    BenchRun()
    {
        MzmlBuilder b;
        MzmlBuilder::ScanEvent ms1;
        ms1.filter = QStringLiteral("FTMS + p ESI Full ms [100.00-1500.00]");
        ms1.lowMz = 100.0;
        ms1.highMz = 1500.0;
        b.scans(5000, 0.0, 30.0).event(ms1).background(160, 5000.0, 42).noise(50.0, 7);
        for (int i = 0; i < 40; ++i)
            b.peak(0.5 + i * 0.7, 0.05, 1e5 * (1 + i % 5), 150.0 + i * 31.25);
        b.zlib(true).mz64(true).intensity64(false).indexed(true);
        if (!b.write(path))
            qFatal("cannot write the benchmark run");
        raw = std::make_unique<CRawfile>(path, 0);
        if (raw->IsError() || !raw->LoadAllScans())
            qFatal("the benchmark run does not read: %s", qPrintable(raw->GetErrorText()));

        // The compound of peak 10: m/z 462.5 at 7.5 minutes.
        auto c = std::make_unique<CComponentIO>(QStringLiteral("Compound 10"));
        c->Record().ExpectedRT = 7.5;
        c->Record().RTWindow = 30.0;
        c->Record().Trace1Type = 0;
        c->NumMassRanges(1);
        (*c)[0] = {462.0, 463.0};
        c->ScanFilter().SetFilterString(ms1.filter);
        component = c.get();
        method.AddOrReplaceComponent(std::move(c));
        std::fprintf(stderr, "benchmark run: %d scans attached\n", raw->NumScans());
    }
};

BenchRun& run()
{
    static BenchRun instance;
    return instance;
}

void BM_RedetectOneComponent(benchmark::State& state)
{
    BenchRun& r = run();
    r.component->Record().PeakDetectionAlgorithm = int(state.range(0));
    r.component->TirrelEventList(CTirrelEventList());
    CRsltFile result;
    for (auto _ : state) {
        CAnalysis analysis(r.raw.get());
        analysis.SetRawfile(r.raw.get());
        analysis.Use(&result, r.raw.get(), &r.method, nullptr, nullptr, 0, nullptr);
        if (!analysis.DetectSingleComponent(r.component))
            state.SkipWithError("detection failed");
    }
    if (!result.GetPeak(CRsltFile::COMPONENT_PEAKS, r.component->ComponentName()))
        state.SkipWithError("the compound's peak was not identified");
    static const char* const names[] = {"Halvard", "Ondrel", "event-driven integrator"};
    state.SetLabel(names[state.range(0)]);
}

void BM_ComponentMassRangeTrace(benchmark::State& state)
{
    BenchRun& r = run();
    CAnalysis analysis(r.raw.get());
    CRsltFile result;
    analysis.Use(&result, r.raw.get(), &r.method, nullptr, nullptr, 0, nullptr);
    CChroTrace trace;
    for (auto _ : state) {
        if (!analysis.BuildComponentTrace(*r.component, trace))
            state.SkipWithError("trace failed");
        benchmark::DoNotOptimize(trace.Intensities().data());
    }
    state.counters["points"] = trace.NumPoints();
}

}

BENCHMARK(BM_RedetectOneComponent)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Repetitions(10)->DisplayAggregatesOnly(true);
BENCHMARK(BM_ComponentMassRangeTrace)->Unit(benchmark::kMillisecond)->Repetitions(10)->DisplayAggregatesOnly(true);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    run();   // the run is made and attached before any timing starts
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
