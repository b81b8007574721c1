// Detection on an attached raw file, as the pages ask for it after every applied change.
//
// The run: 5,000 MS scans over 30 minutes, zlib-compressed, 160 background ions per scan and 40
// compound peaks, about 20 MB, made by the tests' builder (the raw-file benchmark's run). The file
// is attached (opened and every scan decoded) before timing. Measured:
//  - re-detection of one component: a new engine on the raw file, method and result file, the
//    component's mass-range trace read, its algorithm run, its peak identified and written to the
//    result file; for each of the three algorithms; goal: under 20 ms median;
//  - building the component's mass-range trace over the whole run; goal: under 10 ms median.
//
// Detection alone, on generated traces of 1k, 10k and 100k points, 0.01 min apart: a baseline of
// 100 with uniform noise from 0 to 20 and one Gaussian peak (height 1000, sigma 5 points) every
// 100 points. Each detector runs with a new component's settings, and OpenMS's chromatogram picker
// (when the benchmark was built with it: scripts/setup --bench) with its defaults on the same
// traces. Goals: at most 0.2 times the picker's time, and at most x15 from 10k to 100k points.
// After the runs a table of the medians is printed, ready for the README.
#include <benchmark/benchmark.h>

#include "ChromatogramPickerReference.h"
#include "suite/analysis/CAnalysis.h"
#include "suite/analysis/EngineRecords.h"
#include "suite/methodmodel/CProcMethod.h"
#include "suite/methodmodel/CRsltFile.h"
#include "suite/rawfile/CRawfile.h"
#include "support/MzmlBuilder.h"

#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <thread>

#include <unistd.h>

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

const int kSizes[] = {1000, 10000, 100000};

ChroSignal DetectionTrace(int points)
{
    ChroSignal s;
    std::mt19937 engine(20240611u);
    std::uniform_real_distribution<double> noise(0.0, 20.0);
    for (int i = 0; i < points; ++i) {
        const double d = i % 100 - 50;
        s.Times.push_back(0.01 * i);
        s.Intensities.push_back(100.0 + noise(engine) + 1000.0 * std::exp(-0.5 * d * d / 25.0));
        s.Scans.push_back(i + 1);
    }
    return s;
}

const ChroSignal& TraceOf(int points)
{
    static std::map<int, ChroSignal> traces;
    auto it = traces.find(points);
    if (it == traces.end())
        it = traces.emplace(points, DetectionTrace(points)).first;
    return it->second;
}

using Detector = std::function<DetectionResult(const ChroSignal&)>;

struct DetectorCase
{
    const char* Name;
    Detector Detect;
};

const std::vector<DetectorCase>& Detectors()
{
    static const ComponentRecord component;
    static const OptionsRecord options;
    static const std::vector<DetectorCase> cases = {
        {"Halvard", [](const ChroSignal& s) { return HalvardDetector::Detect(s, EngineRecords::HalvardOf(component, options)); }},
        {"Ondrel", [](const ChroSignal& s) { return OndrelDetector::Detect(s, EngineRecords::OndrelOf(component)); }},
        {"event-driven integrator", [](const ChroSignal& s) {
             return TirrelIntegrator::Integrate(s, EngineRecords::TirrelOf(component.SmoothingPoints, CTirrelEventList()));
         }},
    };
    return cases;
}

const char* const kReference = "OpenMS chromatogram picker";

void BM_Detect(benchmark::State& state, const DetectorCase* detector)
{
    const ChroSignal& trace = TraceOf(int(state.range(0)));
    size_t peaks = 0;
    for (auto _ : state) {
        const DetectionResult r = detector->Detect(trace);
        peaks = r.Peaks.size();
        benchmark::DoNotOptimize(peaks);
    }
    state.counters["peaks"] = double(peaks);
}

void BM_Reference(benchmark::State& state)
{
    const ChroSignal& trace = TraceOf(int(state.range(0)));
    ChromatogramPickerReference picker(trace.Times, trace.Intensities);
    size_t peaks = 0;
    for (auto _ : state) {
        peaks = picker.Pick();
        benchmark::DoNotOptimize(peaks);
    }
    state.counters["peaks"] = double(peaks);
}

void RegisterDetection()
{
    auto sized = [](benchmark::internal::Benchmark* b) {
        for (int n : kSizes)
            b->Arg(n);
        b->Unit(benchmark::kMillisecond)->Repetitions(10)->DisplayAggregatesOnly(true);
    };
    for (const DetectorCase& d : Detectors())
        sized(benchmark::RegisterBenchmark((std::string("Detect/") + d.Name).c_str(), BM_Detect, &d));
    if (ChromatogramPickerReference::Available())
        sized(benchmark::RegisterBenchmark((std::string("Detect/") + kReference).c_str(), BM_Reference));
}

// Keeps the medians of the detection runs for the table at the end.
class DetectionTable : public benchmark::ConsoleReporter
{
public:
    DetectionTable() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median" && !r.error_occurred
                && r.run_name.function_name.rfind("Detect/", 0) == 0)
                m_ms[r.run_name.function_name.substr(7)][std::stoi(r.run_name.args)] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }

    void Print() const
    {
        if (m_ms.empty())
            return;
        const auto ref = m_ms.find(kReference);
        std::printf("\nDetection, medians of one run on %u cores (ratio: ours / %s):\n\n",
                    std::thread::hardware_concurrency(), kReference);
        std::printf("| detector | points | ours (ms) | reference (ms) | ratio | growth 10k to 100k, ours / reference |\n");
        std::printf("|---|---|---|---|---|---|\n");
        for (const DetectorCase& d : Detectors()) {
            const auto ours = m_ms.find(d.Name);
            if (ours == m_ms.end())
                continue;
            for (int n : kSizes) {
                const double t = At(ours->second, n);
                const double r = ref == m_ms.end() ? 0.0 : At(ref->second, n);
                std::printf("| %s | %dk | %.3g | %s | %s | %s |\n", d.Name, n / 1000, t, Number(r, "%.3g").c_str(),
                            r > 0.0 ? Number(t / r, "%.3f").c_str() : "-",
                            n == 100000 ? Growth(ours->second, ref == m_ms.end() ? nullptr : &ref->second).c_str() : "");
            }
        }
        if (ref == m_ms.end())
            std::printf("\n(built without OpenMS: no reference; scripts/setup --bench installs it)\n");
    }

private:
    using Times = std::map<int, double>;

    static double At(const Times& times, int n)
    {
        const auto it = times.find(n);
        return it == times.end() ? 0.0 : it->second;
    }

    static std::string Number(double v, const char* format)
    {
        if (!(v > 0.0))
            return "-";
        char text[32];
        std::snprintf(text, sizeof text, format, v);
        return text;
    }

    static std::string Growth(const Times& ours, const Times* ref)
    {
        auto growth = [](const Times& t) { return At(t, 10000) > 0.0 ? At(t, 100000) / At(t, 10000) : 0.0; };
        return "x" + Number(growth(ours), "%.1f") + (ref ? " / x" + Number(growth(*ref), "%.1f") : "");
    }

    std::map<std::string, Times> m_ms;
};

}

BENCHMARK(BM_RedetectOneComponent)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Repetitions(10)->DisplayAggregatesOnly(true);
BENCHMARK(BM_ComponentMassRangeTrace)->Unit(benchmark::kMillisecond)->Repetitions(10)->DisplayAggregatesOnly(true);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    run();   // the run is made and attached before any timing starts
    RegisterDetection();
    for (int n : kSizes)
        TraceOf(n);
    if (!ChromatogramPickerReference::Available())
        std::fprintf(stderr, "built without OpenMS: detection runs without its reference (scripts/setup --bench)\n");
    DetectionTable table;
    benchmark::RunSpecifiedBenchmarks(&table);
    table.Print();
    benchmark::Shutdown();
    return 0;
}
