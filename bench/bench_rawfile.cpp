// Reading an mzML run and building traces on it.
//
// The run: 5,000 MS scans over 30 minutes, zlib-compressed, 64-bit m/z and 32-bit intensities,
// about 20 MB, made by the tests' builder. Measured in the same run:
//  - full read with our reader (open, then every spectrum decoded) against pwiz lite reading every
//    spectrum with its arrays; goal: at least 5 times faster;
//  - decoding the binary arrays alone (base64, inflate, numbers; the file's metadata already
//    known), on one thread and on as many threads as our reader uses; goal: our full read within
//    1.5 times of that;
//  - a mass-range trace over the whole run once the file is attached; goal: under 10 ms median;
//  - the same run as pwiz lite writes it with MS-Numpress (linear m/z, short logged float
//    intensities, then zlib) and as a whole gzip file, read by both readers.
#include <benchmark/benchmark.h>

#include "PwizReference.h"
#include "RawfileScale.h"
#include "support/MzmlBuilder.h"
#include "suite/rawfile/CRawfile.h"
#include "suite/rawfile/MzmlDecoder.h"
#include "suite/rawfile/MzmlReader.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <atomic>
#include <cstring>
#include <thread>

namespace {

struct BenchRun
{
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("bench.mzML"));
    QString numpressPath = dir.filePath(QStringLiteral("bench-numpress.mzML"));
    QString gzipPath = dir.filePath(QStringLiteral("bench.mzML.gz"));
    QByteArray bytes;
    mzml::Content content;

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
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        bytes = f.readAll();
        mzml::MzmlReader reader(bytes.constData(), bytes.size());
        if (!reader.read(content))
            qFatal("the benchmark run does not read: %s", qPrintable(reader.errorText()));
        fprintf(stderr, "benchmark run: %d spectra, %.1f MB\n", int(content.spectra.size()), bytes.size() / 1e6);
        pwizref::WriteOptions numpress;
        numpress.zlib = true;
        numpress.mzNumpress = pwizref::WriteOptions::Linear;
        numpress.intensityNumpress = pwizref::WriteOptions::Slof;
        pwizref::WriteOptions gzip;
        gzip.zlib = true;
        gzip.wide = false;
        gzip.gzip = true;
        std::string error;
        if (!pwizref::write(path.toStdString(), numpressPath.toStdString(), numpress, error) ||
            !pwizref::write(path.toStdString(), gzipPath.toStdString(), gzip, error))
            qFatal("pwiz lite cannot write the benchmark variants: %s", error.c_str());
        fprintf(stderr, "variants: MS-Numpress %.1f MB, gzip %.1f MB\n", QFileInfo(numpressPath).size() / 1e6,
                QFileInfo(gzipPath).size() / 1e6);
    }
};

BenchRun& run()
{
    static BenchRun instance;
    return instance;
}

// As the program attaches a run: every array decoded as the reading finds it.
void fullReadOurs(benchmark::State& state, const QString& path)
{
    for (auto _ : state) {
        CRawfile raw(path, CRawfile::OpenDecodeAll);
        if (raw.IsError() || !raw.LoadAllScans())
            state.SkipWithError("read failed");
        benchmark::DoNotOptimize(raw.NumScans());
    }
}

void fullReadPwizLite(benchmark::State& state, const QString& path)
{
    for (auto _ : state) {
        pwizref::Run ref;
        std::string error;
        if (!pwizref::read(path.toStdString(), ref, error))
            state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(ref.spectra.size());
    }
}

void BM_FullRead_Ours(benchmark::State& state) { fullReadOurs(state, run().path); }
void BM_FullRead_PwizLite(benchmark::State& state) { fullReadPwizLite(state, run().path); }
void BM_NumpressRead_Ours(benchmark::State& state) { fullReadOurs(state, run().numpressPath); }
void BM_NumpressRead_PwizLite(benchmark::State& state) { fullReadPwizLite(state, run().numpressPath); }
void BM_GzipRead_Ours(benchmark::State& state) { fullReadOurs(state, run().gzipPath); }
void BM_GzipRead_PwizLite(benchmark::State& state) { fullReadPwizLite(state, run().gzipPath); }

// Decoding every m/z and intensity array of the run, the metadata being known: the floor of any
// reader of this file.
void decodeAll(unsigned threads)
{
    const std::vector<mzml::SpectrumInfo>& spectra = run().content.spectra;
    const mzml::Window data{run().bytes.constData(), 0, run().bytes.size()};
    std::atomic<std::size_t> next{0};
    auto work = [&]() {
        mzml::ArrayDecoder decoder;
        std::vector<double> x, y;
        QString error;
        for (std::size_t i; (i = next.fetch_add(1)) < spectra.size();) {
            decoder.decode(data, spectra[i].x, x, error);
            decoder.decode(data, spectra[i].y, y, error);
            benchmark::DoNotOptimize(x.data());
            benchmark::DoNotOptimize(y.data());
        }
    };
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads; ++t)
        pool.emplace_back(work);
    work();
    for (std::thread& t : pool)
        t.join();
}

void BM_DecodeArraysOnly_OneThread(benchmark::State& state)
{
    run();
    for (auto _ : state)
        decodeAll(1);
}

void BM_DecodeArraysOnly_AllThreads(benchmark::State& state)
{
    run();
    const unsigned threads = std::min(32u, std::max(1u, std::thread::hardware_concurrency()));
    for (auto _ : state)
        decodeAll(threads);
    state.counters["threads"] = threads;
}

void BM_OpenHeaderOnly(benchmark::State& state)
{
    for (auto _ : state) {
        CRawfile raw(run().path);
        benchmark::DoNotOptimize(raw.GetRunHeader().EndTime());
    }
}

void BM_MassRangeTraceAfterAttach(benchmark::State& state)
{
    CRawfile raw(run().path);
    raw.LoadAllScans();
    CChroTrace trace(RawTrace::MassRange);
    trace.MassRanges().append({399.5, 400.5});
    trace.SetScanFilter(QStringLiteral("FTMS + p ESI Full ms [100.00-1500.00]"), 2);
    for (auto _ : state) {
        if (!raw.GetChroTrace(trace))
            state.SkipWithError("trace failed");
        benchmark::DoNotOptimize(trace.Intensities().data());
    }
    state.counters["points"] = trace.NumPoints();
}

void BM_TicTraceAfterAttach(benchmark::State& state)
{
    CRawfile raw(run().path);
    raw.LoadAllScans();
    CChroTrace trace(RawTrace::TIC);
    for (auto _ : state) {
        raw.GetChroTrace(trace);
        benchmark::DoNotOptimize(trace.Intensities().data());
    }
}

}

BENCHMARK(BM_FullRead_Ours)->Unit(benchmark::kMillisecond)->Repetitions(5)->DisplayAggregatesOnly(true)->UseRealTime();
BENCHMARK(BM_FullRead_PwizLite)->Unit(benchmark::kMillisecond)->Repetitions(3)->DisplayAggregatesOnly(true)->UseRealTime();
BENCHMARK(BM_NumpressRead_Ours)->Unit(benchmark::kMillisecond)->Repetitions(5)->DisplayAggregatesOnly(true)->UseRealTime();
BENCHMARK(BM_NumpressRead_PwizLite)->Unit(benchmark::kMillisecond)->Repetitions(3)->DisplayAggregatesOnly(true)->UseRealTime();
BENCHMARK(BM_GzipRead_Ours)->Unit(benchmark::kMillisecond)->Repetitions(5)->DisplayAggregatesOnly(true)->UseRealTime();
BENCHMARK(BM_GzipRead_PwizLite)->Unit(benchmark::kMillisecond)->Repetitions(3)->DisplayAggregatesOnly(true)->UseRealTime();
BENCHMARK(BM_DecodeArraysOnly_OneThread)->Unit(benchmark::kMillisecond)->Repetitions(3)->DisplayAggregatesOnly(true)->UseRealTime();
BENCHMARK(BM_DecodeArraysOnly_AllThreads)->Unit(benchmark::kMillisecond)->Repetitions(5)->DisplayAggregatesOnly(true)->UseRealTime();
BENCHMARK(BM_OpenHeaderOnly)->Unit(benchmark::kMillisecond)->Repetitions(5)->DisplayAggregatesOnly(true)->UseRealTime();
BENCHMARK(BM_MassRangeTraceAfterAttach)->Unit(benchmark::kMillisecond)->Repetitions(10)->DisplayAggregatesOnly(true);
BENCHMARK(BM_TicTraceAfterAttach)->Unit(benchmark::kMillisecond)->Repetitions(10)->DisplayAggregatesOnly(true);

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--child") == 0)
        return rawfilescale::child(argc, argv);
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--scale") == 0)
            return rawfilescale::table(argc, argv);
    benchmark::Initialize(&argc, argv);
    run();   // the run is made before any timing starts
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
