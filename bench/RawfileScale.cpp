/*
 * Measures raw-file reading in separate processes and prints the medians as a Markdown table.
 * table() writes the runs to a temporary folder, and measure() then starts this same executable
 * once per operation and round; child() performs the one operation and prints its time and memory,
 * which measure() parses into a Sample. The process boundary gives the memory figures their
 * meaning, since the peak the system reports covers a process's whole life. Operation names must
 * agree between the list in table(), the dispatch in child() and the lookups of the medians.
 */
#include "RawfileScale.h"

#include "PwizReference.h"
#include "support/MzmlBuilder.h"
#include "suite/rawfile/CRawfile.h"
#include "suite/rawfile/DecodedSpectra.h"
#include "suite/rawfile/MzmlDecoder.h"
#include "suite/rawfile/MzmlPages.h"
#include "suite/rawfile/MzmlReader.h"
#include "suite/rawfile/WorkQueue.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QStorageInfo>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace rawfilescale {

namespace {

// A steady clock, so that an adjustment of the system time cannot distort a measurement; only the
// difference of two values means anything.
double nowMs() { return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

// A field of /proc/self/status in KiB ("VmRSS:", "VmHWM:").
long long statusKiB(const char* field)
{
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f)
        return -1;
    char line[256];
    // Stays -1 when no line starts with the field. A line "VmRSS:   20480 kB" gives 20480, as
    // atoll skips the blanks and stops at the unit.
    long long value = -1;
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, field, std::strlen(field)) == 0)
            value = std::atoll(line + std::strlen(field));
    std::fclose(f);
    return value;
}

// --- the operations, each run once in a fresh child process -------------------------------------
// Each times itself up to the moment what it read is there, and not the freeing of it afterwards
// (the parallel decode below is timed the same way).

bool oursHeader(const QString& path, double& ms)
{
    const double t0 = nowMs();
    CRawfile raw(path);
    // The volatile store keeps the compiler from discarding the value as unused.
    volatile double end = raw.GetRunHeader().EndTime();
    (void)end;
    ms = nowMs() - t0;
    return !raw.IsError() && raw.NumScans() > 0;
}

bool oursSpectrum(const QString& path, int index, double& ms)
{
    // The clock starts before the file is opened, so the figure is the cost of one spectrum from a
    // file not yet open.
    const double t0 = nowMs();
    CRawfile raw(path);
    const auto scan = raw.GetSpectrum(index);
    ms = nowMs() - t0;
    return scan && scan->NumPeaks() > 0;
}

bool oursAttach(const QString& path, double& ms)
{
    const double t0 = nowMs();
    CRawfile raw(path, CRawfile::OpenDecodeAll);
    const bool ok = !raw.IsError() && raw.LoadAllScans();
    ms = nowMs() - t0;
    return ok;
}

bool oursTrace(const QString& path, double& ms)
{
    const double t0 = nowMs();
    CRawfile raw(path);
    CChroTrace trace(RawTrace::MassRange);
    // The window is centred on a compound peak that shaped() writes: for i = 8 the m/z is 150 + 8
    // * 31.25 = 400.
    trace.MassRanges().append({399.5, 400.5});
    const bool ok = raw.GetChroTrace(trace) && trace.NumPoints() > 0;
    ms = nowMs() - t0;
    return ok;
}

// The floor of any reader of the file: every m/z and intensity array decoded (base64, inflate,
// numbers) across all cores, the metadata being known. Only the decoding is timed. Into buffers
// each thread reuses, or with `keep`, each spectrum's points kept as an attached run keeps them
// (in memory of each thread's own, sorted and summed): the floor of a reader that keeps them.
bool parallelDecode(const QString& path, bool keep, double& ms)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = file.size();
    // The mapping lasts as long as `file`, which therefore has to outlive the worker threads
    // reading through `data`.
    const char* data = reinterpret_cast<const char*>(file.map(0, size));
    if (!data)
        return false;
    mzml::Content content;
    mzml::MzmlReader reader(data, size, file.handle());
    if (!reader.read(content))
        return false;
    mzml::PageReleaser(data, size).releaseAll();
    const mzml::Window whole{data, 0, size};
    const double t0 = nowMs();
    const unsigned threads = mzml::usableCores();
    mzml::DecodedSpectra kept;
    // Sized with the thread count because each worker takes its memory under its own index `w`.
    // This falls inside the timed span, as part of the cost of keeping the points.
    if (keep)
        kept.prepare(content.spectra.size(), threads);
    // Hands out the spectra one at a time, so that a thread with quick ones simply takes more, and
    // no spectrum goes to two threads.
    std::atomic<std::size_t> next{0};
    std::atomic<bool> ok{true};
    mzml::runOnThreads(threads, [&](unsigned w) {
        // Decoder and buffers belong to one worker and live outside its loop: nothing here is
        // shared, and the vectors' capacity serves the next spectrum.
        mzml::ArrayDecoder decoder;
        std::vector<double> x, y;
        mzml::Points points;
        bool nonFinite = false;
        QString error;
        // Each worker ends on drawing an index past the end. With 3 spectra and 2 workers the
        // counter finishes at 5: three indices used, two surplus.
        for (std::size_t i; (i = next.fetch_add(1)) < content.spectra.size();) {
            const mzml::SpectrumInfo& s = content.spectra[i];
            const bool decoded = keep ? mzml::DecodedSpectra::decode(decoder, whole, s, kept.take(w, mzml::DecodedSpectra::bytesFor(s)),
                                                                      points, nonFinite, error)
                                      : decoder.decode(whole, s.x, x, error) && decoder.decode(whole, s.y, y, error);
            // A failure does not stop the other spectra, but it is never reset, so one bad array
            // makes the whole operation fail.
            if (!decoded)
                ok = false;
        }
    });
    ms = nowMs() - t0;
    return ok;
}

bool pwizHeader(const QString& path, double& ms)
{
    const double t0 = nowMs();
    pwizref::Header header;
    std::string error;
    // A file without spectra counts as a failure, as in oursHeader(), so that finding nothing
    // cannot pass for a fast read.
    const bool ok = pwizref::readHeader(path.toStdString(), header, error) && header.spectra > 0;
    ms = nowMs() - t0;
    return ok;
}

bool pwizSpectrum(const QString& path, int index, double& ms)
{
    const double t0 = nowMs();
    pwizref::Spectrum spectrum;
    std::string error;
    const bool ok = pwizref::readSpectrum(path.toStdString(), std::size_t(index), spectrum, error) && !spectrum.x.empty();
    ms = nowMs() - t0;
    return ok;
}

bool pwizAttach(const QString& path, double& ms)
{
    const double t0 = nowMs();
    pwizref::Run run;
    std::string error;
    const bool ok = pwizref::read(path.toStdString(), run, error) && !run.spectra.empty();
    ms = nowMs() - t0;
    return ok;
}

// --- the parent ---------------------------------------------------------------------------------

struct Sample
{
    // Measured by the child itself, so the start of the process is not in it.
    double ms = 0.0;
    double peakMiB = 0.0;    // the child's peak resident memory
    double addedMiB = 0.0;   // the peak less what the child held before the operation
};

struct Run
{
    QString label;
    QString path;
    // Also decides which spectrum the single-spectrum operations read: the one at half this count.
    int spectra = 0;
    qint64 bytes = 0;
};

// The benchmark run's shape (bench_rawfile's micro-benchmarks use the first): scans of `ions`
// background ions and 40 compound peaks spread over the run, zlib, 64-bit m/z, 32-bit
// intensities, indexed.
MzmlBuilder shaped(int scans, int ions, double minutes)
{
    MzmlBuilder b;
    MzmlBuilder::ScanEvent ms1;
    ms1.filter = QStringLiteral("FTMS + p ESI Full ms [100.00-1500.00]");
    ms1.lowMz = 100.0;
    ms1.highMz = 1500.0;
    b.scans(scans, 0.0, minutes).event(ms1).background(ions, 5000.0, 42).noise(50.0, 7);
    // Times scale with the run's length: peak 10 lies at 7.5 of 30 minutes, or at 15 of 60.
    // Heights cycle from 1e5 to 5e5, and the last m/z, 150 + 39 * 31.25 = 1368.75, is still inside
    // the scan range.
    for (int i = 0; i < 40; ++i)
        b.peak((0.5 + i * 0.7) * minutes / 30.0, 0.05, 1e5 * (1 + i % 5), 150.0 + i * 31.25);
    b.zlib(true).mz64(true).intensity64(false).indexed(true);
    return b;
}

// Drops the file's pages from the page cache (they are clean: it was written and synced).
void evict(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0)
        return;
    // The advice below leaves dirty pages in the cache, so unwritten data is flushed first.
    fdatasync(fd);
    // Offset 0 with length 0 means the whole file.
    posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    ::close(fd);
}

// Reads the file through once, so that the measurements find it in the page cache.
void warm(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return;
    // An empty read ends the loop, be it the end of the file or an error.
    while (!f.read(1 << 20).isEmpty()) {
    }
}

// Runs one operation in a child process and fills `out` from the line it prints. Returns false,
// with `out` untouched, when the child fails or its output does not parse.
bool measure(const QString& op, const Run& run, bool cold, Sample& out)
{
    // A warm measurement finds the whole file in the page cache, whatever the system dropped of
    // it since the last one.
    if (cold)
        evict(run.path);
    else
        warm(run.path);
    QProcess child;
    // The arguments land where child() expects them: operation in argv[2], file in argv[3], index
    // in argv[4]. A run of 5,000 scans is asked for spectrum 2500.
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--child"), op, run.path, QString::number(run.spectra / 2)});
    // -1 waits without a time limit, since attaching a large run can take long. The exit code has
    // to be checked, because child() prints its figures even when the operation failed.
    if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        std::fprintf(stderr, "%s on %s failed: %s\n", qPrintable(op), qPrintable(run.label), child.readAllStandardError().constData());
        return false;
    }
    double ms = 0.0;
    long long peak = 0, baseline = 0;
    if (std::sscanf(child.readAllStandardOutput().constData(), "%lf %lld %lld", &ms, &peak, &baseline) != 3)
        return false;
    out.ms = ms;
    out.peakMiB = double(peak) / 1024.0;
    // For example, a peak of 307200 KiB over a baseline of 20480 KiB gives 280 MiB.
    out.addedMiB = double(peak - baseline) / 1024.0;
    return true;
}

// Takes the median of each field on its own, so the time and the memory in the result may come
// from different children.
Sample median(std::vector<Sample> samples)
{
    // The indexing below needs at least one value.
    if (samples.empty())
        return {};
    // `field` is a pointer to member, so one lambda serves all three. An even count averages the
    // middle two: 1, 2, 4, 9 give 3.
    const auto mid = [&](auto field) {
        std::vector<double> v;
        for (const Sample& s : samples)
            v.push_back(s.*field);
        std::sort(v.begin(), v.end());
        return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2.0;
    };
    return {mid(&Sample::ms), mid(&Sample::peakMiB), mid(&Sample::addedMiB)};
}

QString loadAverage()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    // The first field is the one-minute average.
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()).section(QLatin1Char(' '), 0, 0) : QStringLiteral("?");
}

// Keeps about three digits: 3.14159 prints as 3.14, 31.4159 as 31.4 and 314.159 as 314.
QString ms(double v) { return v < 10.0 ? QString::number(v, 'f', 2) : v < 100.0 ? QString::number(v, 'f', 1) : QString::number(v, 'f', 0); }
// A divisor of zero prints "?". Ratios below 0.1 get a third decimal, so that 0.034 does not
// shrink to 0.03.
QString ratio(double a, double b) { return b > 0.0 ? QString::number(a / b, 'f', a / b < 0.1 ? 3 : 2) : QStringLiteral("?"); }
QString mib(double v) { return QString::number(v, 'f', v < 100.0 ? 1 : 0); }

}

int child(int argc, char** argv)
{
    if (argc < 4)
        return 2;
    const std::string op = argv[2];
    const QString path = QString::fromLocal8Bit(argv[3]);
    // Only the two single-spectrum operations use the index.
    const int index = argc > 4 ? std::atoi(argv[4]) : 0;
    // Must be read before the operation runs, because measure() subtracts it from the peak to get
    // what the operation added.
    const long long baseline = statusKiB("VmRSS:");
    bool ok = false;
    double elapsed = 0.0;
    // An unknown name matches no branch, so `ok` stays false and the exit code is 1.
    if (op == "ours-header") ok = oursHeader(path, elapsed);
    else if (op == "ours-spectrum") ok = oursSpectrum(path, index, elapsed);
    else if (op == "ours-attach") ok = oursAttach(path, elapsed);
    else if (op == "ours-trace") ok = oursTrace(path, elapsed);
    else if (op == "parallel-decode") ok = parallelDecode(path, false, elapsed);
    else if (op == "kept-decode") ok = parallelDecode(path, true, elapsed);
    else if (op == "pwiz-header") ok = pwizHeader(path, elapsed);
    else if (op == "pwiz-spectrum") ok = pwizSpectrum(path, index, elapsed);
    else if (op == "pwiz-attach") ok = pwizAttach(path, elapsed);
    // The sscanf in measure() relies on this order and format. The operation has already freed its
    // data here, but the high-water mark still includes it.
    std::printf("%.3f %lld %lld\n", elapsed, statusKiB("VmHWM:"), baseline);
    return ok ? 0 : 1;
}

int table(int argc, char** argv)
{
    // measure() needs this object too, for the path of the executable it starts.
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const bool gigabyte = args.contains(QStringLiteral("--gigabyte"));
    const bool cold = args.contains(QStringLiteral("--cold"));
    int repeat = 5;
    // Text that is not a number converts to 0 and is raised to 1, so every operation has at least
    // one sample.
    if (const qsizetype at = args.indexOf(QStringLiteral("--repeat")); at >= 0 && at + 1 < args.size())
        repeat = std::max(1, args[at + 1].toInt());

    // Its destructor deletes the written runs on each return below.
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    struct Shape { const char* label; int scans; int ions; double minutes; };
    std::vector<Shape> shapes = {{"24 MB", 5000, 160, 30.0}, {"185 MB", 18000, 600, 60.0}};
    if (gigabyte) {
        const qint64 free = QStorageInfo(dir.path()).bytesAvailable();
        // 3 << 30 is 3,221,225,472, more than a 32-bit int holds, hence the shift in qint64.
        if (free < (qint64(3) << 30))
            std::fprintf(stderr, "the 1 GB run needs 3 GB free in %s (%.1f GB there); left out\n", qPrintable(dir.path()), free / 1e9);
        else
            shapes.push_back({"1 GB", 97000, 600, 120.0});
    }
    std::vector<Run> runs;
    for (const Shape& shape : shapes) {
        Run run;
        // The scan count differs between the shapes and so keeps the file names apart.
        run.path = dir.filePath(QStringLiteral("run-%1.mzML").arg(shape.scans));
        std::fprintf(stderr, "writing the %s run (%d scans of %d ions)...\n", shape.label, shape.scans, shape.ions + 40);
        if (!shaped(shape.scans, shape.ions, shape.minutes).write(run.path))
            return 1;
        run.spectra = shape.scans;
        run.bytes = QFile(run.path).size();
        // The size is the written file's, in decimal megabytes; the 40 added are the compound
        // peaks from shaped().
        run.label = QStringLiteral("%1 MB, %2 scans of %3 ions").arg(run.bytes / 1e6, 0, 'f', run.bytes < 1e8 ? 1 : 0)
                        .arg(QLocale(QLocale::English).toString(shape.scans)).arg(shape.ions + 40);
        warm(run.path);
        runs.push_back(run);
    }

    const QStringList ops = {QStringLiteral("ours-header"), QStringLiteral("pwiz-header"), QStringLiteral("ours-spectrum"),
                             QStringLiteral("pwiz-spectrum"), QStringLiteral("parallel-decode"), QStringLiteral("kept-decode"),
                             QStringLiteral("ours-attach"),
                             QStringLiteral("pwiz-attach"), QStringLiteral("ours-trace")};
    const QString loadBefore = loadAverage();
    std::printf("| run | header | one spectrum | attach | attach / parallel decode | kept decode / parallel decode | resident, header | resident added, attached | trace before attaching |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|\n");
    for (const Run& run : runs) {
        // New for each run, so that files of different size never share a median.
        std::map<QString, std::vector<Sample>> samples;
        // Rounds of every operation, so that the machine's other load falls on all alike.
        for (int round = 0; round < repeat; ++round)
            for (const QString& op : ops) {
                Sample s;
                // One failed measurement abandons the table, rather than leaving a median of fewer
                // samples.
                if (!measure(op, run, cold, s))
                    return 1;
                samples[op].push_back(s);
            }
        std::map<QString, Sample> m;
        for (const auto& [op, list] : samples)
            m[op] = median(list);
        // operator[] adds an all-zero sample for a name not in `ops`, so a misspelt key shows up
        // as zeros, not as an error. References into a std::map survive such insertions.
        const Sample& oh = m["ours-header"];
        const Sample& ph = m["pwiz-header"];
        const Sample& os = m["ours-spectrum"];
        const Sample& ps = m["pwiz-spectrum"];
        const Sample& oa = m["ours-attach"];
        const Sample& pa = m["pwiz-attach"];
        const Sample& pd = m["parallel-decode"];
        const Sample& kd = m["kept-decode"];
        const Sample& ot = m["ours-trace"];
        // Binary units, unlike the label's, to match the added memory it is compared with.
        const double fileMiB = double(run.bytes) / (1024.0 * 1024.0);
        // Figures in parentheses are ours divided by pwiz lite's, so below 1 is faster or smaller:
        // 50 ms against 200 ms prints "50.0 ms (0.25)".
        std::printf("| %s | %s ms (%s) | %s ms (%s) | %s ms (%s) | %s | %s | %s MiB (%s) | %s MiB, %s of the file (%s) | %s ms, %s MiB |\n",
                    qPrintable(run.label), qPrintable(ms(oh.ms)), qPrintable(ratio(oh.ms, ph.ms)), qPrintable(ms(os.ms)),
                    qPrintable(ratio(os.ms, ps.ms)), qPrintable(ms(oa.ms)), qPrintable(ratio(oa.ms, pa.ms)),
                    qPrintable(ratio(oa.ms, pd.ms)), qPrintable(ratio(kd.ms, pd.ms)), qPrintable(mib(oh.peakMiB)), qPrintable(ratio(oh.peakMiB, ph.peakMiB)),
                    qPrintable(mib(oa.addedMiB)), qPrintable(ratio(oa.addedMiB, fileMiB)), qPrintable(ratio(oa.addedMiB, pa.addedMiB)),
                    qPrintable(ms(ot.ms)), qPrintable(mib(ot.peakMiB)));
        // The reference's absolute figures go to stderr, so that redirected output holds just the
        // table and its closing line.
        std::fprintf(stderr, "%s: pwiz lite header %s ms %s MiB, one spectrum %s ms, attach %s ms %s MiB added; parallel decode %s ms\n",
                     qPrintable(run.label), qPrintable(ms(ph.ms)), qPrintable(mib(ph.peakMiB)), qPrintable(ms(ps.ms)),
                     qPrintable(ms(pa.ms)), qPrintable(mib(pa.addedMiB)), qPrintable(ms(pd.ms)));
        // Redirected output is buffered, so this makes each finished row visible while the next
        // run is measured.
        std::fflush(stdout);
    }
    std::printf("\n%u cores, load average %s before and %s after, page cache %s, medians of %d child processes per cell\n",
                mzml::usableCores(), qPrintable(loadBefore), qPrintable(loadAverage()),
                cold ? "cold (the file evicted before each)" : "warm (the file read through before each)", repeat);
    return 0;
}

}
