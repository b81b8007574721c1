/*
 * Opens an mzML file, plain or gzip-compressed, and serves its spectra, channels and traces. The
 * constructor runs open: openBytes supplies the bytes, the reader fills Store::content, and
 * buildDataObjects and buildChannels arrange it as data objects with scans in time order. Spectra
 * are decoded on demand, or together into m_spectra, which later reads then use. The scan calls
 * work on m_current, so the wanted data object has to be selected before them. The first error is
 * kept and stops further decoding from the file, while faults that can be read past go into the
 * warning text.
 */
#include "suite/rawfile/CRawfile.h"

#include "suite/rawfile/CRawFilter.h"
#include "suite/rawfile/DecodedSpectra.h"
#include "suite/rawfile/DecodingSink.h"
#include "suite/rawfile/MemoryBudget.h"
#include "suite/rawfile/MzmlDecoder.h"
#include "suite/rawfile/MzmlGzip.h"
#include "suite/rawfile/MzmlPages.h"
#include "suite/rawfile/MzmlReader.h"
#include "suite/rawfile/MzmlWindow.h"
#include "suite/rawfile/WorkQueue.h"
#include "suite/rawfile/WorkerPool.h"

#include <QByteArray>
#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <numeric>
#include <system_error>
#include <thread>

// The bytes of the file (memory-mapped where the system allows it) and what the reader found.
struct CRawfile::Store
{
    QFile file;
    const uchar* mapped = nullptr;
    QByteArray buffer;
    // Points into the mapping or into buffer, whichever holds the bytes. The array positions in
    // content count from here, so data, size and mapped have to change together.
    const char* data = nullptr;
    qint64 size = 0;
    mzml::Content content;

    mzml::Window whole() const { return mzml::Window{data, 0, size}; }
    // The descriptor of a mapped file, which parallel passes read with pread; -1 for bytes in memory.
    int fd() const { return mapped ? file.handle() : -1; }
    // Bytes held in buffer have no file pages behind them, so the releaser then gets a null
    // pointer.
    mzml::PageReleaser pages() const { return mzml::PageReleaser(mapped ? data : nullptr, size); }
};

namespace {

// Ranges with their ends in order, sorted and overlaps merged, so that a point inside two ranges
// counts once.
std::vector<CRawMassRange> mergedRanges(const QList<CRawMassRange>& ranges)
{
    std::vector<CRawMassRange> out;
    for (const CRawMassRange& r : ranges) {
        // NaN has no place in an order, so such a range has to go before the sort below.
        if (!std::isfinite(r.Low) || !std::isfinite(r.High))
            continue;
        out.push_back({std::min(r.Low, r.High), std::max(r.Low, r.High)});
    }
    std::sort(out.begin(), out.end(), [](const CRawMassRange& a, const CRawMassRange& b) { return a.Low < b.Low; });
    std::vector<CRawMassRange> merged;
    for (const CRawMassRange& r : out) {
        // Ranges that only touch are joined too: 100-200, 150-300 and 300-400 become 100-400.
        // Taking the larger end keeps a range that lies inside another from shortening it.
        if (!merged.empty() && r.Low <= merged.back().High)
            merged.back().High = std::max(merged.back().High, r.High);
        else
            merged.push_back(r);
    }
    return merged;
}

bool isSumTrace(int type) { return type == RawTrace::MassRange || type == RawTrace::WavelengthRange; }
bool isWholeTrace(int type) { return type == RawTrace::TIC || type == RawTrace::TotalScan; }
bool isMaxTrace(int type) { return type == RawTrace::BasePeak || type == RawTrace::SpectrumMax; }

// The value of one scan for a spectral trace type.
double scanValue(int type, const std::vector<CRawMassRange>& ranges, const mzml::Points& points)
{
    // Totals, and maxima without ranges, come ready with the points. Ranges have no effect on a
    // total.
    if (isWholeTrace(type))
        return points.total;
    if (isMaxTrace(type) && ranges.empty())
        return points.basePeakIntensity;
    // What remains is a sum or a maximum over the ranges. A sum without ranges gives 0, and a
    // maximum does not go below 0.
    const bool sum = isSumTrace(type);
    return points.visit([&](const auto* xs, const auto* ys, std::size_t n) {
        double value = 0.0;
        for (const CRawMassRange& r : ranges) {
            // The points are sorted by mass, so the search jumps to the first one in the range and
            // the loop ends behind the last. Points exactly on either end count. The lambda is
            // generic because the arrays come in the precision they are stored in.
            std::size_t k = std::size_t(std::lower_bound(xs, xs + n, r.Low, [](auto x, double m) { return x < m; }) - xs);
            for (; k < n && xs[k] <= r.High; ++k)
                value = sum ? value + double(ys[k]) : std::max(value, double(ys[k]));
        }
        return value;
    });
}

// Linear interpolation of a sampled signal at time t, held at the ends.
double interpolate(const std::vector<double>& times, const std::vector<double>& values, double t)
{
    if (times.empty())
        return 0.0;
    const auto it = std::lower_bound(times.begin(), times.end(), t);
    if (it == times.begin())
        return values.front();
    if (it == times.end())
        return values.back();
    const std::size_t i = std::size_t(it - times.begin());
    const double t0 = times[i - 1], t1 = times[i];
    if (t1 <= t0)
        return values[i];
    // Between 10 at 1.0 and 20 at 2.0, a time of 1.25 gives 12.5.
    return values[i - 1] + (values[i] - values[i - 1]) * (t - t0) / (t1 - t0);
}

// Everything but Minus adds; chroTrace refuses operators outside the known span before a trace
// gets this far.
double combine(double a, double b, int op) { return op == RawTrace::Minus ? a - b : a + b; }

// What a path names when it is not a regular file, in the words of the refusal.
QString notAFileText(const QString& path, mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("'%1' is a folder, not a raw file.").arg(path);
    if (S_ISFIFO(mode))
        return QStringLiteral("'%1' is a named pipe (FIFO), not a raw file.").arg(path);
    if (S_ISSOCK(mode))
        return QStringLiteral("'%1' is a socket, not a raw file.").arg(path);
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("'%1' is a device, not a raw file.").arg(path);
    return QStringLiteral("'%1' is not a regular file.").arg(path);
}

// One text for one thing and another for many; %1 is the count, %2 the first place.
QString counted(const mzml::FaultRecord& r, const char* one, const char* many)
{
    // The count goes in first and the place last, so that a percent sign and digit inside an id
    // are not taken for a marker.
    return QString::fromUtf8(r.count == 1 ? one : many).arg(r.count).arg(r.first);
}

// The faults a file was read despite, each with its first place.
QString faultText(mzml::Fault kind, const mzml::FaultRecord& r)
{
    switch (kind) {
    case mzml::Fault::Index:
        return QStringLiteral("its index does not match its content (first at %1), so it was read without the index").arg(r.first);
    case mzml::Fault::DuplicateSpectrumId:
        return counted(r, "%1 spectrum repeats the id of an earlier one ('%2'); both are kept in file order",
                       "%1 spectra repeat the id of an earlier one (first '%2'); all are kept in file order");
    case mzml::Fault::DuplicateChromatogramId:
        return counted(r, "%1 chromatogram repeats the id of an earlier one ('%2'); both are kept in file order",
                       "%1 chromatograms repeat the id of an earlier one (first '%2'); all are kept in file order");
    case mzml::Fault::NoScanTime:
        return counted(r, "%1 spectrum has no usable scan start time and takes no part in traces ('%2')",
                       "%1 spectra have no usable scan start time and take no part in traces (first '%2')");
    case mzml::Fault::NoChromatogramTime:
        return counted(r, "%1 chromatogram gives its times in a unit that is not a time and takes no part in traces ('%2')",
                       "%1 chromatograms give their times in a unit that is not a time and take no part in traces (first '%2')");
    case mzml::Fault::NotANumber:
        return counted(r, "%1 parameter that the program can do without is not a number and was left out (%2)",
                       "%1 parameters that the program can do without are not numbers and were left out (first %2)");
    case mzml::Fault::UnknownParamGroup:
        return QStringLiteral("it refers to parameter groups that it does not define (first %1)").arg(r.first);
    case mzml::Fault::NotFinite:
        return counted(r, "%1 spectrum or chromatogram holds values that are not finite numbers; those points were left out (%2)",
                       "%1 spectra or chromatograms hold values that are not finite numbers; those points were left out (first %2)");
    case mzml::Fault::Trailing:
        return QStringLiteral("it goes on after its end (at %1), which was not read").arg(r.first);
    case mzml::Fault::Count:
        break;
    }
    return {};
}

// Leaves out the samples of which either value is not a finite number; true when there were any.
bool dropNonFinite(std::vector<double>& times, std::vector<double>& values)
{
    // Kept samples move down over the dropped ones, which keeps each time with its value: with a
    // NaN at index 1 of 4, samples 2 and 3 move to 1 and 2 and both vectors shrink to 3.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < times.size(); ++i) {
        if (!std::isfinite(times[i]) || !std::isfinite(values[i]))
            continue;
        times[kept] = times[i];
        values[kept] = values[i];
        ++kept;
    }
    if (kept == times.size())
        return false;
    times.resize(kept);
    values.resize(kept);
    return true;
}

}

CRawfile::CRawfile(const QString& path, int mode) : m_path(path), m_store(std::make_unique<Store>())
{
    bool ok = false;
    try {
        // The decoder is made inside the try, so that a lack of memory here is reported as an
        // error of the file like one during the reading.
        m_decoder = std::make_unique<mzml::ArrayDecoder>();
        ok = open(path, mode == OpenDecodeAll);
    } catch (const std::bad_alloc&) {
        // Nothing half-read stays behind.
        m_store = std::make_unique<Store>();
        // m_current points at one of these objects, so the two are emptied together.
        m_objects.clear();
        m_current = nullptr;
        m_spectra.reset();
        m_nonFinite = {};
        m_nonFiniteChromatograms = {};
        m_scanNumbers = {};
        setError(mzml::OutOfMemory, QStringLiteral("There is not enough memory to read the file '%1'.").arg(path));
    }
    // This returns at once when keepDecoded has already filled m_spectra, and stops at the error
    // when it met a damaged spectrum. It decodes when the reading kept nothing, as after a reading
    // without the index.
    if (ok && mode == OpenDecodeAll)
        LoadAllScans();
}

// Defined here, where Store is a complete type, because the unique_ptr that owns it has to be able
// to delete it.
CRawfile::~CRawfile() = default;

void CRawfile::setError(int code, const QString& text) const
{
    // The first error stays, so the text names the cause rather than a failure that followed from
    // it. Const readers such as GetFilters report through here as well.
    if (m_errorCode != 0)
        return;
    m_errorCode = code;
    m_errorText = text;
}

void CRawfile::setOutOfMemory(const QString& what) const
{
    setError(mzml::OutOfMemory, QStringLiteral("There is not enough memory to read %1 of the file '%2'.").arg(what, m_path));
}

// The bytes of the file: mapped (or read) as they are, or inflated when the whole file is gzip.
bool CRawfile::openBytes(const QString& path)
{
    Store& st = *m_store;
    // Opened without waiting (a named pipe would block until a writer comes), and checked on the
    // open descriptor, so that what is read is what was checked.
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // Saved at once, since the calls that build the message may change errno.
        const int error = errno;
        setError(mzml::FileMissing, error == ENOENT || error == ENOTDIR
                                        ? QStringLiteral("The file '%1' does not exist.").arg(path)
                                        : QStringLiteral("The file '%1' cannot be read: %2.").arg(path, QString::fromLocal8Bit(std::strerror(error))));
        return false;
    }
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        setError(mzml::FileMissing, notAFileText(path, info.st_mode));
        return false;
    }
    // On success the QFile owns the descriptor and closes it; until then each failing path has to
    // close it by hand.
    if (!st.file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        setError(mzml::FileMissing, QStringLiteral("The file '%1' cannot be read: %2.").arg(path, st.file.errorString()));
        return false;
    }
    st.size = st.file.size();
    if (st.size <= 0) {
        setError(mzml::NotMzml, QStringLiteral("The file '%1' is empty.").arg(path));
        return false;
    }
    // Mapping can fail on some file systems; the bytes are then read into buffer, and fd() gives
    // -1 for the rest of the file's life here.
    st.mapped = st.file.map(0, st.size);
    if (st.mapped) {
        st.data = reinterpret_cast<const char*>(st.mapped);
    } else {
        st.buffer = st.file.readAll();
        // A short read counts as a failure, because everything after this takes size as the number
        // of bytes at data.
        if (st.buffer.size() != st.size) {
            setError(mzml::FileMissing, QStringLiteral("The file '%1' cannot be read: %2.").arg(path, st.file.errorString()));
            return false;
        }
        st.data = st.buffer.constData();
    }
    if (!mzml::isGzip(st.data, st.size))
        return true;

    QByteArray inflated;
    QString error;
    bool tooLarge = false;
    // The memory budget is the limit for the inflated bytes. Going over it comes back through
    // tooLarge and gets its own error code; other failures bring their text in error.
    const bool ok = mzml::gunzip(st.data, st.size, mzml::memoryBudget(), inflated, error, tooLarge);
    // The compressed bytes are needed until gunzip has returned, and not after. Clearing mapped as
    // well makes fd() and pages() treat the store as bytes in memory.
    if (st.mapped)
        st.file.unmap(const_cast<uchar*>(st.mapped));
    st.mapped = nullptr;
    st.file.close();
    if (!ok) {
        if (tooLarge)
            setError(mzml::TooLarge, QStringLiteral("The gzip-compressed file '%1' would take more memory once decompressed "
                                                    "than this computer can give the program (%2).")
                                         .arg(path, mzml::formatBytes(mzml::memoryBudget())));
        else
            setError(mzml::Damaged, error);
        return false;
    }
    st.buffer = std::move(inflated);
    // Taken after the move, so that it points into the array the store keeps.
    st.data = st.buffer.constData();
    st.size = st.buffer.size();
    return true;
}

// The arrays' declared lengths, before any of them is decoded: every spectrum's points (in the
// precision the file stores them in) and every detector channel's samples (two doubles each) are
// kept decoded while the file is attached.
bool CRawfile::fitsInMemory()
{
    const mzml::Content& c = m_store->content;
    std::int64_t values = 0, needed = 0;
    for (const mzml::SpectrumInfo& s : c.spectra) {
        values += s.x.count;
        needed += mzml::DecodedSpectra::bytesFor(s);
    }
    // MS chromatograms are left out, since buildChannels makes no data object of them and they are
    // decoded only for a caller who asks. A channel of 1,000,000 samples counts as 16,000,000
    // bytes.
    for (const mzml::ChromatogramInfo& ch : c.chromatograms)
        if (ch.device != RawDevice::MS) {
            values += ch.time.count;
            needed += ch.time.count * std::int64_t(2 * sizeof(double));
        }
    const std::int64_t budget = mzml::memoryBudget();
    if (needed <= budget)
        return true;
    setError(mzml::TooLarge, QStringLiteral("The arrays of the file '%1' hold %2 values, which would take %3 of memory "
                                            "once decoded; this computer can give the program %4.")
                                 .arg(m_path).arg(values).arg(mzml::formatBytes(needed), mzml::formatBytes(budget)));
    return false;
}

bool CRawfile::open(const QString& path, bool decodeAll)
{
    mzml::WorkerPool::shared().prepare();
    if (!openBytes(path))
        return false;
    Store& st = *m_store;
    mzml::MzmlReader reader(st.data, st.size, st.fd());
    std::unique_ptr<mzml::DecodingSink> sink;
    if (decodeAll) {
        // A quarter of what the computer can give: a run that will be refused takes no more.
        sink = std::make_unique<mzml::DecodingSink>(mzml::memoryBudget() / 4);
        reader.setSink(sink.get());
    }
    const bool read = reader.read(st.content);
    // Gives back the mapped pages that the reading touched; later decoding brings in again those
    // it needs.
    st.pages().releaseAll();
    if (!read) {
        // Dropping the half-filled content makes the counts and lists of a file that failed to
        // open come out empty.
        st.content = mzml::Content();
        setError(reader.errorCode(), reader.errorText());
        return false;
    }
    if (!fitsInMemory()) {
        st.content = mzml::Content();
        return false;
    }
    const std::size_t n = st.content.spectra.size();
    // These are indexed by position in the file and have to be sized before the first decoding,
    // which for channels happens in buildChannels below.
    m_nonFinite.assign(n, 0);
    m_nonFiniteChromatograms.assign(st.content.chromatograms.size(), 0);
    // 0 stays for a spectrum without a time, which is no scan of any data object.
    m_scanNumbers.assign(n, 0);

    int filterDecimals = -1;
    for (const QString& f : std::as_const(st.content.filters))
        filterDecimals = std::max(filterDecimals, CRawFilter::DecimalsOf(f));
    // The decimals written in the filters decide first, then those of the mass texts, then 2.
    // Filters that write 445.12 and 100.0000 give 4; anything above 8 is held at 8.
    m_massPrecision = std::clamp(filterDecimals >= 0 ? filterDecimals
                                 : st.content.massTextDecimals >= 0 ? st.content.massTextDecimals : 2, 0, 8);
    m_filterPrecision = m_massPrecision;

    // Both builders copy the precisions into the run headers, so these have to be settled by now.
    buildDataObjects();
    if (!buildChannels())
        return false;
    // The rank puts PDA between the device types numbered 2 and 3, whatever its own number is;
    // objects of one type follow their controller index. Only the owning pointers move, so the
    // objects keep their addresses.
    std::sort(m_objects.begin(), m_objects.end(), [](const auto& a, const auto& b) {
        const auto rank = [](int device) { return device == RawDevice::PDA ? 2.5 : double(device); };
        if (a->DeviceType() != b->DeviceType())
            return rank(a->DeviceType()) < rank(b->DeviceType());
        return a->ControllerIndex() < b->ControllerIndex();
    });
    // MS is preferred, then PDA, then the first channel in the sorted order. A file without data
    // objects leaves m_current null.
    m_current = findObject(RawDevice::MS, 1);
    if (!m_current)
        m_current = findObject(RawDevice::PDA, 1);
    if (!m_current && !m_objects.empty())
        m_current = m_objects.front().get();
    st.pages().releaseAll();
    // This comes last because finishDecoding works on the finished data objects. A damaged
    // spectrum sets the error here, yet open still succeeds, so run information and filters remain
    // available.
    if (sink && reader.usedIndex())
        keepDecoded(*sink);
    return true;
}

// What the reading decoded as it went, with the outcome LoadAllScans would have had: the first
// spectrum that failed (the lowest index) is reported. Where the sink left spectra undecoded
// (past its share of the memory) nothing is kept, and LoadAllScans decodes them all as it does
// after an open on demand, now that fitsInMemory has let the run through.
void CRawfile::keepDecoded(mzml::DecodingSink& sink)
{
    using Outcome = mzml::DecodingSink::Outcome;
    // On Damaged or OutOfMemory nothing is taken from the sink, so m_spectra stays null and no
    // partly decoded set is ever served.
    switch (sink.outcome()) {
    case Outcome::Decoded:
        m_spectra = sink.takeSpectra();
        m_nonFinite = sink.takeNonFinite();
        finishDecoding();
        return;
    case Outcome::Damaged:
        setError(mzml::Damaged, QStringLiteral("Spectrum '%1' is damaged: %2.")
                                    .arg(m_store->content.spectra[sink.failedAt()].id, sink.failureText()));
        return;
    case Outcome::OutOfMemory:
        setOutOfMemory(QStringLiteral("spectrum '%1'").arg(m_store->content.spectra[sink.failedAt()].id));
        return;
    case Outcome::OverBudget:
        return;
    }
}

void CRawfile::finishDecoding()
{
    // From here on traces read m_spectra instead of the file, so it has to be complete before this
    // is called. The mass limits are filled from the same points.
    m_allDecoded = true;
    for (const auto& object : m_objects)
        fillMassLimitsFromData(*object);
}

void CRawfile::buildDataObjects()
{
    const mzml::Content& c = m_store->content;
    // A spectrum without a time has no place on the time axis: no scan, no part in traces.
    std::vector<int> bySpectra[2];
    for (std::size_t i = 0; i < c.spectra.size(); ++i)
        if (!std::isnan(c.spectra[i].time))
            bySpectra[c.spectra[i].pda ? 1 : 0].push_back(int(i));
    // Each kind forms at most one data object, hence controller index 1. A kind without timed
    // spectra gets none, and findObject then finds nothing for it.
    for (int device : {int(RawDevice::MS), int(RawDevice::PDA)}) {
        auto object = std::make_unique<CRawDataObject>();
        object->m_spectra = std::move(bySpectra[device == RawDevice::PDA ? 1 : 0]);
        if (object->m_spectra.empty())
            continue;
        // Scans are numbered in time order, whatever order the file lists them in (which is
        // nearly always time order).
        const auto earlier = [&](int a, int b) { return c.spectra[std::size_t(a)].time < c.spectra[std::size_t(b)].time; };
        // The stable sort leaves spectra with equal times in file order, so their scan numbers are
        // the same at every open.
        if (!std::is_sorted(object->m_spectra.begin(), object->m_spectra.end(), earlier))
            std::stable_sort(object->m_spectra.begin(), object->m_spectra.end(), earlier);
        RunHeaderRecord& h = object->m_header.RunHeader();
        h.DeviceType = device;
        h.ControllerIndex = 1;
        h.MassPrecision = m_massPrecision;
        h.FilterMassPrecision = m_filterPrecision;
        // NaN stands for no limit seen yet: the first limit replaces it and later ones widen the
        // span.
        double low = mzml::kNaN, high = mzml::kNaN;
        for (int i : object->m_spectra) {
            const mzml::SpectrumInfo& s = c.spectra[std::size_t(i)];
            // Set before the time is added: with four times already in the list this spectrum
            // becomes scan 5. GetSpectrum uses the entry to get from a file position back to a
            // scan number.
            m_scanNumbers[std::size_t(i)] = int(object->m_times.size()) + 1;
            object->m_times.push_back(s.time);
            // The scan window goes before the observed range, and each end is chosen by itself, so
            // a window with only a low end takes its high end from the observed range.
            const double l = std::isnan(s.windowLow) ? s.observedLow : s.windowLow;
            const double u = std::isnan(s.windowHigh) ? s.observedHigh : s.windowHigh;
            if (!std::isnan(l))
                low = std::isnan(low) ? l : std::min(low, l);
            if (!std::isnan(u))
                high = std::isnan(high) ? u : std::max(high, u);
        }
        h.NumScans = int(object->m_times.size());
        h.FirstScan = 1;
        h.LastScan = h.NumScans;
        // The scans are in time order and there is at least one, so the first and last times are
        // the limits of the run.
        h.StartTime = object->m_times.front();
        h.EndTime = object->m_times.back();
        // Without limits in the metadata they come from the data once it is decoded.
        h.LowMass = std::isnan(low) ? 0.0 : low;
        h.HighMass = std::isnan(high) ? 0.0 : high;
        m_objects.push_back(std::move(object));
    }
}

bool CRawfile::buildChannels()
{
    const mzml::Content& c = m_store->content;
    // Channel numbers: those the ids name first, then the next free ones in file order.
    std::vector<std::pair<int, int>> used;   // (device, channel)
    // 0 means no channel yet. MS chromatograms and those without usable times keep it to the end
    // and get no data object.
    std::vector<int> channelOf(c.chromatograms.size(), 0);
    for (std::size_t i = 0; i < c.chromatograms.size(); ++i) {
        const mzml::ChromatogramInfo& ci = c.chromatograms[i];
        if (ci.device == RawDevice::MS || ci.channel <= 0 || !ci.timeUsable)
            continue;
        // A channel number already taken for the device stays with its first chromatogram; this
        // one waits for a free number in the next pass.
        if (std::find(used.begin(), used.end(), std::make_pair(ci.device, ci.channel)) != used.end())
            continue;
        used.emplace_back(ci.device, ci.channel);
        channelOf[i] = ci.channel;
    }
    for (std::size_t i = 0; i < c.chromatograms.size(); ++i) {
        const mzml::ChromatogramInfo& ci = c.chromatograms[i];
        if (ci.device == RawDevice::MS || channelOf[i] > 0 || !ci.timeUsable)
            continue;
        // For one device with chromatograms naming channel 2, again 2, and none, the first pass
        // gives the first one 2; here the second gets 1 and the third 3.
        int n = 1;
        while (std::find(used.begin(), used.end(), std::make_pair(ci.device, n)) != used.end())
            ++n;
        used.emplace_back(ci.device, n);
        channelOf[i] = n;
    }

    for (std::size_t i = 0; i < c.chromatograms.size(); ++i) {
        if (channelOf[i] == 0)
            continue;
        CRawChromatogram chrom;
        // Channels are decoded while opening, so a damaged one fails the open, unlike a spectrum,
        // which is decoded later. A chromatogram without a time array is no failure and becomes a
        // channel without samples.
        if (!readChromatogram(int(i), chrom))
            return false;
        auto object = std::make_unique<CRawDataObject>();
        object->m_name = chrom.Id;
        object->m_times = std::move(chrom.Times);
        object->m_values = std::move(chrom.Values);
        RunHeaderRecord& h = object->m_header.RunHeader();
        h.DeviceType = c.chromatograms[i].device;
        h.ControllerIndex = channelOf[i];
        h.MassPrecision = m_massPrecision;
        h.FilterMassPrecision = m_filterPrecision;
        h.NumScans = object->NumScans();
        // An empty channel has first and last scan 0, so a loop from first to last has to check
        // NumScans.
        h.FirstScan = h.NumScans > 0 ? 1 : 0;
        h.LastScan = h.NumScans;
        h.StartTime = h.NumScans > 0 ? object->m_times.front() : 0.0;
        h.EndTime = h.NumScans > 0 ? object->m_times.back() : 0.0;
        m_objects.push_back(std::move(object));
    }
    return true;
}

int CRawfile::NumChromatograms() const { return int(m_store->content.chromatograms.size()); }

bool CRawfile::GetChromatogram(int index, CRawChromatogram& chromatogram)
{
    // buildChannels calls readChromatogram directly, because the constructor has its own handling
    // for a lack of memory and then clears everything.
    try {
        return readChromatogram(index, chromatogram);
    } catch (const std::bad_alloc&) {
        chromatogram = CRawChromatogram();
        setOutOfMemory(QStringLiteral("chromatogram %1").arg(index + 1));
        return false;
    }
}

bool CRawfile::readChromatogram(int index, CRawChromatogram& chromatogram)
{
    chromatogram = CRawChromatogram();
    if (IsError() || index < 0 || index >= NumChromatograms())
        return false;
    const mzml::ChromatogramInfo& ci = m_store->content.chromatograms[std::size_t(index)];
    chromatogram.Id = ci.id;
    chromatogram.DeviceType = ci.device;
    // The controller index is looked up in the data objects by device and id. While buildChannels
    // runs, the object for this chromatogram does not exist yet, and buildChannels sets the index
    // itself.
    for (const auto& object : m_objects)
        if (object->DeviceType() == ci.device && object->m_name == ci.id && ci.device != RawDevice::MS)
            chromatogram.ControllerIndex = object->ControllerIndex();
    // A chromatogram without a time array is handed out with its id and device but no points, as a
    // success.
    if (!ci.time.present())
        return true;
    QString error;
    if (!m_decoder->decode(m_store->whole(), ci.time, chromatogram.Times, error) ||
        !m_decoder->decode(m_store->whole(), ci.values, chromatogram.Values, error)) {
        setError(mzml::Damaged, QStringLiteral("Chromatogram '%1' is damaged: %2.").arg(ci.id, error));
        chromatogram = CRawChromatogram();
        return false;
    }
    // Times are kept in minutes throughout; a file that writes seconds has a factor of 1/60, so 90
    // becomes 1.5.
    for (double& t : chromatogram.Times)
        t *= ci.time.toMinutes;
    // Done before the order is checked, since a NaN among the times would make both the check and
    // the sort meaningless. The flag feeds GetWarningText.
    if (dropNonFinite(chromatogram.Times, chromatogram.Values))
        m_nonFiniteChromatograms[std::size_t(index)] = 1;
    if (!std::is_sorted(chromatogram.Times.begin(), chromatogram.Times.end())) {
        // Positions are sorted rather than the times, so that the values can follow: times 2, 1, 3
        // give the order 1, 0, 2. Samples with equal times keep their order.
        std::vector<std::size_t> order(chromatogram.Times.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return chromatogram.Times[a] < chromatogram.Times[b]; });
        std::vector<double> t(order.size()), v(order.size());
        for (std::size_t k = 0; k < order.size(); ++k) {
            t[k] = chromatogram.Times[order[k]];
            v[k] = chromatogram.Values[order[k]];
        }
        chromatogram.Times = std::move(t);
        chromatogram.Values = std::move(v);
    }
    return true;
}

QString CRawfile::GetWarningText() const
{
    // A copy of the reader's faults, to which the non-finite values found by decoding are added.
    // The text can therefore grow as more spectra are decoded.
    mzml::Faults faults = m_store->content.faults;
    const mzml::Content& c = m_store->content;
    mzml::FaultRecord& notFinite = faults.records[std::size_t(mzml::Fault::NotFinite)];
    // The count goes up only for flagged entries, and the entry that raises it from 0 gives the
    // place. Spectra come before chromatograms, so a spectrum is named first when both are
    // affected.
    for (std::size_t i = 0; i < m_nonFinite.size(); ++i)
        if (m_nonFinite[i] && notFinite.count++ == 0)
            notFinite.first = QStringLiteral("spectrum '%1'").arg(c.spectra[i].id);
    for (std::size_t i = 0; i < m_nonFiniteChromatograms.size(); ++i)
        if (m_nonFiniteChromatograms[i] && notFinite.count++ == 0)
            notFinite.first = QStringLiteral("chromatogram '%1'").arg(c.chromatograms[i].id);
    QStringList parts;
    for (std::size_t k = 0; k < faults.records.size(); ++k)
        if (faults.records[k].count > 0)
            parts << faultText(mzml::Fault(k), faults.records[k]);
    if (parts.isEmpty())
        return {};
    return QStringLiteral("The raw file was read despite %1: %2.")
        .arg(parts.size() == 1 ? QStringLiteral("a fault") : QStringLiteral("faults"), parts.join(QStringLiteral("; ")));
}

QString CRawfile::RunId() const { return m_store->content.runId; }
QString CRawfile::SampleName() const { return m_store->content.sampleName; }
QString CRawfile::StartTimeStamp() const { return m_store->content.startTimeStamp; }
bool CRawfile::IsIndexed() const { return m_store->content.indexed; }

int CRawfile::EnumerateVirtualControllers(QList<int>& deviceTypes) const
{
    deviceTypes.clear();
    // One entry per data object, so a device with three channels appears three times.
    for (const auto& object : m_objects)
        deviceTypes.append(object->DeviceType());
    return int(deviceTypes.size());
}

const CRawDataObject* CRawfile::findObject(int deviceType, int controller) const
{
    const CRawDataObject* first = nullptr;
    for (const auto& object : m_objects) {
        if (object->DeviceType() != deviceType)
            continue;
        // Controller 1 or less asks for the lowest-numbered object of the type, so a file whose
        // only channel is number 3 answers to 1 as well. A higher number has to match exactly.
        if (controller > 1) {
            if (object->ControllerIndex() == controller)
                return object.get();
        } else if (!first || object->ControllerIndex() < first->ControllerIndex()) {
            first = object.get();
        }
    }
    return first;
}

bool CRawfile::SetVirtualDataObject(int deviceType, int controller)
{
    // None deselects: the scan calls then return -1, an empty text or null until another object is
    // chosen. A request that finds no object leaves the selection as it was.
    if (deviceType == RawDevice::None) {
        m_current = nullptr;
        return true;
    }
    const CRawDataObject* object = findObject(deviceType, controller);
    if (!object)
        return false;
    m_current = object;
    return true;
}

const CRawDataObject* CRawfile::GetVirtualDataObject(int deviceType) const
{
    // None asks for the current object here, or the first one when nothing is selected. Unlike
    // SetVirtualDataObject, this leaves the selection alone.
    if (deviceType == RawDevice::None)
        return m_current ? m_current : (m_objects.empty() ? nullptr : m_objects.front().get());
    return findObject(deviceType, 1);
}

const CRunHeader& CRawfile::GetRunHeader() const
{
    // The result is a reference, so the empty header for a file without a selection has to outlive
    // the call.
    static const CRunHeader none;
    return m_current ? m_current->GetRunHeader() : none;
}

int CRawfile::GetFilters(QStringList& filters, int first, int last) const
{
    try {
        return filtersOf(filters, first, last);
    } catch (const std::bad_alloc&) {
        filters.clear();
        setOutOfMemory(QStringLiteral("the scan filters"));
        return 0;
    }
}

int CRawfile::filtersOf(QStringList& filters, int first, int last) const
{
    filters.clear();
    if (!m_current || m_current->DeviceType() != RawDevice::MS)
        return 0;
    const mzml::Content& c = m_store->content;
    const int n = m_current->NumScans();
    // Out-of-range ends widen to the run: 0 and 0 take every scan. A first scan behind the last
    // gives an empty list.
    const int from = first < 1 ? 1 : first;
    const int to = (last < 1 || last > n) ? n : last;
    // One mark per filter id, so that each filter is listed once, in the order in which the scans
    // first use them.
    std::vector<char> seen(std::size_t(c.filters.size()), 0);
    for (int scan = from; scan <= to; ++scan) {
        const int id = c.spectra[std::size_t(m_current->m_spectra[std::size_t(scan - 1)])].filterId;
        if (id >= 0 && !seen[std::size_t(id)]) {
            seen[std::size_t(id)] = 1;
            filters.append(c.filters[id]);
        }
    }
    return int(filters.size());
}

QString CRawfile::GetScanFilter(int scan) const
{
    if (!m_current || !m_current->HasSpectra() || scan < 1 || scan > m_current->NumScans())
        return QString();
    // Scan numbers count within the data object, so the scan is first turned into a spectrum's
    // position in the file and from there into its filter; a negative id means it has none.
    const int id = m_store->content.spectra[std::size_t(m_current->m_spectra[std::size_t(scan - 1)])].filterId;
    return id >= 0 ? m_store->content.filters[id] : QString();
}

int CRawfile::FindScanPosition(double time) const { return m_current ? m_current->FindScanPosition(time) : -1; }

double CRawfile::StartTime(int scan) const { return m_current ? m_current->ScanTime(scan) : -1.0; }

// For each distinct filter of the file, whether it passes `filter`; empty when every scan passes.
// False when the memory ran out.
bool CRawfile::filterMatches(const QString& filter, std::vector<char>& matches) const
{
    matches.clear();
    try {
        const CRawFilter request(filter, m_filterPrecision);
        if (request.IsEmpty())
            return true;
        const QStringList& filters = m_store->content.filters;
        matches.resize(std::size_t(filters.size()));
        // Each distinct filter is compared once, so that callers going through many scans need
        // only look up a scan's filter id in the table.
        for (qsizetype i = 0; i < filters.size(); ++i)
            matches[std::size_t(i)] = request.Matches(CRawFilter(filters[i], m_filterPrecision)) ? 1 : 0;
        return true;
    } catch (const std::bad_alloc&) {
        setOutOfMemory(QStringLiteral("the scan filters"));
        return false;
    }
}

int CRawfile::GetPrevScanIndex(int scan, const QString& filter) const
{
    if (!m_current)
        return -1;
    const int n = m_current->NumScans();
    const bool filtered = m_current->DeviceType() == RawDevice::MS;
    std::vector<char> matches;
    if (filtered && !filterMatches(filter, matches))
        return -1;
    // Starting from a number past the end gives the last scan: with 10 scans, 50 leads to 10. From
    // scan 1 there is none before, which gives -1.
    for (int s = std::min(scan - 1, n); s >= 1; --s) {
        if (matches.empty())
            return s;
        // A scan without a filter text does not pass a filter that has words.
        const int id = m_store->content.spectra[std::size_t(m_current->m_spectra[std::size_t(s - 1)])].filterId;
        if (id >= 0 && matches[std::size_t(id)])
            return s;
    }
    return -1;
}

int CRawfile::GetNextScanIndex(int scan, const QString& filter) const
{
    if (!m_current)
        return -1;
    const int n = m_current->NumScans();
    const bool filtered = m_current->DeviceType() == RawDevice::MS;
    std::vector<char> matches;
    if (filtered && !filterMatches(filter, matches))
        return -1;
    // Starting from 0 or below gives scan 1, so a walk over the run can begin with 0 and go on
    // until -1 comes back.
    for (int s = std::max(scan + 1, 1); s <= n; ++s) {
        if (matches.empty())
            return s;
        const int id = m_store->content.spectra[std::size_t(m_current->m_spectra[std::size_t(s - 1)])].filterId;
        if (id >= 0 && matches[std::size_t(id)])
            return s;
    }
    return -1;
}

// One spectrum's points: where LoadAllScans keeps them, else decoded into `scratch`.
bool CRawfile::decodeOne(int index, std::vector<std::byte>& scratch, mzml::Points& points)
{
    // Checked before the error, so spectra already in memory are still served after something else
    // has failed.
    if (m_spectra) {
        points = (*m_spectra)[std::size_t(index)];
        return true;
    }
    if (IsError())
        return false;
    const mzml::SpectrumInfo& s = m_store->content.spectra[std::size_t(index)];
    QString error;
    try {
        // The decoder writes into scratch and points refers to it, so the caller has to keep
        // scratch unchanged for as long as it uses points.
        scratch.resize(std::size_t(mzml::DecodedSpectra::bytesFor(s)));
        bool nonFinite = false;
        const bool ok = mzml::DecodedSpectra::decode(*m_decoder, m_store->whole(), s, scratch.data(), points, nonFinite, error);
        std::int64_t from = 0, to = 0;
        mzml::DecodedSpectra::arraysAt(s, from, to);
        // The pages behind the arrays are given back before the outcome is looked at, so a damaged
        // spectrum does not hold on to them.
        m_store->pages().done(from, to);
        if (ok) {
            // Combined with the old flag, so decoding a spectrum again does not count it twice in
            // the warning.
            m_nonFinite[std::size_t(index)] |= nonFinite ? 1 : 0;
            return true;
        }
    } catch (const std::bad_alloc&) {
        setOutOfMemory(QStringLiteral("spectrum '%1'").arg(s.id));
        return false;
    }
    setError(mzml::Damaged, QStringLiteral("Spectrum '%1' is damaged: %2.").arg(s.id, error));
    return false;
}

// Decodes the spectra `indexes` (in file order) in parallel across the cores and hands each to
// use(k, points) on the thread that decoded it; `keep` decodes them into m_spectra, else each
// thread decodes into a buffer of its own and keeps none. Threads take small batches of spectra
// from a shared counter and give back the pages of the file behind them; the first damaged
// spectrum (lowest index, so the message does not depend on timing) is reported.
bool CRawfile::forEachSpectrum(const std::vector<int>& indexes, bool keep,
                               const std::function<void(std::size_t, const mzml::Points&)>& use)
{
    const std::vector<mzml::SpectrumInfo>& spectra = m_store->content.spectra;
    const std::size_t n = indexes.size();
    const unsigned threads = mzml::threadsFor(n, 64);
    mzml::WorkQueue queue(n, mzml::batchFor(n, m_store->size, threads));
    std::mutex mutex;
    std::size_t badK = SIZE_MAX;
    QString badText;
    bool badMemory = false;
    bool failed = false;
    // k is SIZE_MAX where the spectrum is not known (the decoder itself could not be made).
    auto fail = [&](std::size_t k, const QString& text, bool memory) {
        std::lock_guard<std::mutex> lock(mutex);
        // A known position replaces an unknown or a higher one, while an unknown one counts only
        // as the first failure. When 7 fails and then 3, 3 is reported.
        if (!failed || (k != SIZE_MAX && (badK == SIZE_MAX || k < badK))) {
            badK = k;
            badText = text;
            badMemory = memory;
        }
        failed = true;
        // Threads take no further batches after this, but each goes on with the one it has, where
        // a failure at a lower position may still turn up.
        queue.stop();
    };
    mzml::runOnThreads(threads, [&](unsigned) {
        try {
            // Every thread has a decoder, a reader and a buffer of its own, so decoding needs no
            // lock; m_decoder is not used here.
            mzml::ArrayDecoder decoder;
            mzml::WindowReader reader(m_store->fd(), m_store->whole());
            std::vector<std::byte> scratch;
            QString error;
            if (keep)
                m_spectra->giveMemory();
            std::size_t first = 0, last = 0;
            while (queue.next(first, last)) {
                // Tells the reader how far this batch reaches in the file, which only makes sense
                // because the indexes are in file order.
                std::int64_t batchEnd = 0, unused = 0;
                mzml::DecodedSpectra::arraysAt(spectra[std::size_t(indexes[last - 1])], unused, batchEnd);
                for (std::size_t k = first; k < last; ++k) {
                    const int index = indexes[k];
                    const mzml::SpectrumInfo& s = spectra[std::size_t(index)];
                    mzml::Points points;
                    bool nonFinite = false, ok = false;
                    std::int64_t from = 0, to = 0;
                    mzml::DecodedSpectra::arraysAt(s, from, to);
                    mzml::Window bytes;
                    if (!reader.cover(from, to, batchEnd, bytes)) {
                        fail(k, QStringLiteral("the file cannot be read"), false);
                        return;
                    }
                    // Running out of memory in here can be tied to position k, so the message can
                    // name the spectrum.
                    try {
                        std::byte* place = nullptr;
                        if (keep) {
                            place = m_spectra->placeOf(std::size_t(index));
                        } else {
                            scratch.resize(std::size_t(mzml::DecodedSpectra::bytesFor(s)));
                            place = scratch.data();
                        }
                        ok = mzml::DecodedSpectra::decode(decoder, bytes, s, place, points, nonFinite, error);
                    } catch (const std::bad_alloc&) {
                        fail(k, QString(), true);
                        return;
                    }
                    if (!ok) {
                        fail(k, error, false);
                        return;
                    }
                    // No index occurs twice in the list, so the threads write to separate elements
                    // and need no lock.
                    m_nonFinite[std::size_t(index)] |= nonFinite ? 1 : 0;
                    if (keep)
                        m_spectra->set(std::size_t(index), points);
                    // Runs unlocked on several threads at once, so use may write only to places
                    // that belong to its own k. Without keep, the points are gone once the next
                    // spectrum is decoded, so anything needed later has to be copied out.
                    use(k, points);
                }
            }
        } catch (const std::bad_alloc&) {
            // The decoder itself: the spectrum it would have read next is not known.
            fail(SIZE_MAX, QString(), true);
        }
    });
    if (!failed)
        return true;
    // badK is a position in the requested list, not in the file, and has to go through indexes to
    // reach the spectrum.
    const QString id = badK == SIZE_MAX ? QString() : spectra[std::size_t(indexes[badK])].id;
    if (badMemory)
        setOutOfMemory(id.isEmpty() ? QStringLiteral("the spectra") : QStringLiteral("spectrum '%1'").arg(id));
    else
        setError(mzml::Damaged, QStringLiteral("Spectrum '%1' is damaged: %2.").arg(id, badText));
    return false;
}

bool CRawfile::LoadAllScans()
{
    try {
        return loadAllScans();
    } catch (const std::bad_alloc&) {
        // decodeOne takes a non-null m_spectra as complete, so a partly filled one must not stay
        // behind.
        m_spectra.reset();
        setOutOfMemory(QStringLiteral("the spectra"));
        return false;
    }
}

bool CRawfile::loadAllScans()
{
    if (m_allDecoded)
        return true;
    if (IsError())
        return false;
    const std::vector<mzml::SpectrumInfo>& spectra = m_store->content.spectra;
    auto decoded = std::make_unique<mzml::DecodedSpectra>();
    decoded->allocate(spectra);
    // Put in place before decoding, because the threads write into it. m_allDecoded stays false
    // until every spectrum has succeeded, and a failure takes the set away again.
    m_spectra = std::move(decoded);
    // Every position in the file in ascending order, including spectra without a time, which
    // GetSpectrum can still reach.
    std::vector<int> all(spectra.size());
    std::iota(all.begin(), all.end(), 0);
    if (!forEachSpectrum(all, true, [](std::size_t, const mzml::Points&) {})) {
        m_spectra.reset();
        return false;
    }
    finishDecoding();
    return true;
}

void CRawfile::fillMassLimitsFromData(CRawDataObject& object) const
{
    RunHeaderRecord& h = object.m_header.RunHeader();
    // Limits taken from the metadata stay; both at 0 means that buildDataObjects found none.
    if (!object.HasSpectra() || h.LowMass != 0.0 || h.HighMass != 0.0)
        return;
    double low = mzml::kNaN, high = mzml::kNaN;
    for (int i : object.m_spectra) {
        const mzml::Points& points = (*m_spectra)[std::size_t(i)];
        if (points.count == 0)
            continue;
        // The points are sorted, so the first and last are the spectrum's limits. Empty spectra
        // are passed over above because they have neither.
        low = std::isnan(low) ? points.xAt(0) : std::min(low, points.xAt(0));
        high = std::isnan(high) ? points.xAt(points.count - 1) : std::max(high, points.xAt(points.count - 1));
    }
    if (!std::isnan(low)) {
        h.LowMass = low;
        h.HighMass = high;
    }
}

std::unique_ptr<CRawScan> CRawfile::GetScan(int scan)
{
    // Channels have samples but no spectra, so they give null here, as does a number outside the
    // run; neither sets an error.
    if (!m_current || !m_current->HasSpectra() || scan < 1 || scan > m_current->NumScans())
        return nullptr;
    const int index = m_current->m_spectra[std::size_t(scan - 1)];
    // Declared in this function because points may refer to it until makeScan has copied the
    // values.
    std::vector<std::byte> scratch;
    mzml::Points points;
    if (!decodeOne(index, scratch, points))
        return nullptr;
    try {
        return makeScan(index, scan, m_current->DeviceType(), points);
    } catch (const std::bad_alloc&) {
        setOutOfMemory(QStringLiteral("scan %1").arg(scan));
        return nullptr;
    }
}

int CRawfile::NumSpectra() const { return int(m_store->content.spectra.size()); }

std::unique_ptr<CRawScan> CRawfile::GetSpectrum(int index)
{
    if (index < 0 || index >= NumSpectra())
        return nullptr;
    std::vector<std::byte> scratch;
    mzml::Points points;
    if (!decodeOne(index, scratch, points))
        return nullptr;
    try {
        // The index runs over the whole file whatever m_current is, so the device comes from the
        // spectrum itself. One without a time is handed out with scan number 0.
        const bool pda = m_store->content.spectra[std::size_t(index)].pda;
        return makeScan(index, m_scanNumbers[std::size_t(index)], pda ? RawDevice::PDA : RawDevice::MS, points);
    } catch (const std::bad_alloc&) {
        setOutOfMemory(QStringLiteral("spectrum %1").arg(index + 1));
        return nullptr;
    }
}

std::unique_ptr<CRawScan> CRawfile::makeScan(int index, int scanNumber, int deviceType, const mzml::Points& points) const
{
    const mzml::SpectrumInfo& s = m_store->content.spectra[std::size_t(index)];
    // The points are copied and widened to double, so the scan handed out depends neither on the
    // scratch buffer nor on m_spectra.
    std::vector<CRawPeak> peaks(points.count);
    points.visit([&](const auto* xs, const auto* ys, std::size_t n) {
        for (std::size_t k = 0; k < n; ++k)
            peaks[k] = CRawPeak{double(ys[k]), double(xs[k])};
    });
    double low = std::isnan(s.windowLow) ? s.observedLow : s.windowLow;
    double high = std::isnan(s.windowHigh) ? s.observedHigh : s.windowHigh;
    // The last resort when neither a window nor an observed range gives the limit. It has to be
    // read before peaks is moved into the scan below.
    if (std::isnan(low))
        low = peaks.empty() ? 0.0 : peaks.front().Mass;
    if (std::isnan(high))
        high = peaks.empty() ? 0.0 : peaks.back().Mass;
    auto out = std::make_unique<CRawScan>(std::move(peaks), s.centroid);
    out->SetScanInfo(scanNumber, s.time, deviceType, s.msLevel,
                     s.filterId >= 0 ? m_store->content.filters[s.filterId] : QString(), s.id, s.precursorMz, low, high);
    return out;
}

bool CRawfile::GetChroTrace(CChroTrace& trace)
{
    try {
        return chroTrace(trace);
    } catch (const std::bad_alloc&) {
        // A trace that fails keeps no points, so that old ones cannot be taken for the answer to
        // the new request.
        trace.ClearPoints();
        setOutOfMemory(QStringLiteral("a trace"));
        return false;
    }
}

bool CRawfile::chroTrace(CChroTrace& trace)
{
    trace.ClearPoints();
    const int device = RawTrace::DeviceOfTraceType(trace.TraceType());
    if (device == RawDevice::None)
        return false;
    // Both traces have to read the same kind of device, since trace 2 is worked out at the scans
    // or sample times of trace 1.
    if (trace.HasSecondTrace()) {
        const int device2 = RawTrace::DeviceOfTraceType(trace.Trace2Type());
        if (device2 != device || trace.TraceOperator() < RawTrace::Minus || trace.TraceOperator() > RawTrace::Plus)
            return false;
    }
    const CRawDataObject* object = findObject(device, RawTrace::ControllerOfTraceType(trace.TraceType()));
    if (!object)
        return false;
    if (object->HasSpectra())
        return spectralTrace(*object, trace);
    return channelTrace(*object, trace);
}

// Before LoadAllScans a trace decodes each spectrum in turn (in parallel) and keeps none of them,
// so a trace over a whole run takes no more memory than its points.
bool CRawfile::spectralTrace(const CRawDataObject& object, CChroTrace& trace)
{
    if (IsError())
        return false;
    const mzml::Content& c = m_store->content;
    const std::vector<CRawMassRange> ranges1 = mergedRanges(trace.MassRanges());
    const std::vector<CRawMassRange> ranges2 = mergedRanges(trace.MassRanges2());
    const bool second = trace.HasSecondTrace();
    std::vector<char> matches;
    if (object.DeviceType() == RawDevice::MS) {
        // The trace brings its own precision, so the table is made here and not by filterMatches,
        // which uses the file's. As there, an empty table lets every scan pass.
        const CRawFilter request(trace.ScanFilter(), trace.ScanFilterPrecision());
        if (!request.IsEmpty()) {
            matches.resize(std::size_t(c.filters.size()));
            for (qsizetype i = 0; i < c.filters.size(); ++i)
                matches[std::size_t(i)] = request.Matches(CRawFilter(c.filters[i], trace.ScanFilterPrecision())) ? 1 : 0;
            if (matches.empty())
                matches.push_back(0);   // a filter no scan can pass
        }
    }
    // The object's scans that pass the filter, in scan order.
    std::vector<int> indexes, scans;
    indexes.reserve(object.m_spectra.size());
    scans.reserve(object.m_spectra.size());
    for (std::size_t k = 0; k < object.m_spectra.size(); ++k) {
        const int index = object.m_spectra[k];
        const mzml::SpectrumInfo& s = c.spectra[std::size_t(index)];
        if (!matches.empty() && (s.filterId < 0 || !matches[std::size_t(s.filterId)]))
            continue;
        indexes.push_back(index);
        // The number within the data object, not within the result, so a filtered trace has gaps
        // such as 1, 4, 7.
        scans.push_back(int(k) + 1);
    }
    // Sized in full beforehand, so that the threads can each fill their own positions in whatever
    // order they finish.
    std::vector<double> times(indexes.size()), values(indexes.size());
    // Both traces are worked out from one decoding of the spectrum, so a second trace needs no
    // second pass over the file.
    const auto value = [&](std::size_t k, const mzml::Points& points) {
        double v = scanValue(trace.TraceType(), ranges1, points);
        if (second)
            v = combine(v, scanValue(trace.Trace2Type(), ranges2, points), trace.TraceOperator());
        times[k] = c.spectra[std::size_t(indexes[k])].time + trace.Delay();
        values[k] = v;
    };
    // With the spectra in memory the loop runs on this thread alone; there is nothing to read or
    // decode.
    if (m_allDecoded) {
        for (std::size_t k = 0; k < indexes.size(); ++k)
            value(k, (*m_spectra)[std::size_t(indexes[k])]);
    } else {
        // Decoded in file order, so that the file is read front to back.
        std::vector<std::size_t> order(indexes.size());
        std::iota(order.begin(), order.end(), 0);
        // Scans follow time and may differ from file order: indexes 5, 2, 9 give the order 1, 0, 2
        // and are decoded as 2, 5, 9. The first one decoded then fills place 1, which keeps the
        // result in scan order.
        std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return indexes[a] < indexes[b]; });
        std::vector<int> inFileOrder(indexes.size());
        for (std::size_t j = 0; j < order.size(); ++j)
            inFileOrder[j] = indexes[order[j]];
        if (!forEachSpectrum(inFileOrder, false, [&](std::size_t j, const mzml::Points& points) { value(order[j], points); }))
            return false;
    }
    trace.SetPoints(std::move(times), std::move(values), std::move(scans));
    return true;
}

bool CRawfile::channelTrace(const CRawDataObject& object, CChroTrace& trace) const
{
    const CRawDataObject* other = nullptr;
    if (trace.HasSecondTrace()) {
        // Looked up under the same device type as the first trace, which chroTrace has already
        // checked. Naming a channel the file does not have fails the trace without setting an
        // error.
        other = findObject(object.DeviceType(), RawTrace::ControllerOfTraceType(trace.Trace2Type()));
        if (!other)
            return false;
    }
    const std::size_t n = object.m_times.size();
    // The values are copied, because combining changes them and the data object has to keep the
    // samples as read.
    std::vector<double> times(n), values(object.m_values);
    std::vector<int> scans(n);
    for (std::size_t k = 0; k < n; ++k) {
        // The delay goes into the reported time only. With a delay of 0.1 the sample at 1.25 is
        // reported at 1.35, while the second channel is still read at 1.25.
        times[k] = object.m_times[k] + trace.Delay();
        scans[k] = int(k) + 1;
        // The second channel is sampled at this channel's times.
        if (other)
            values[k] = combine(values[k], interpolate(other->m_times, other->m_values, object.m_times[k]), trace.TraceOperator());
    }
    trace.SetPoints(std::move(times), std::move(values), std::move(scans));
    return true;
}
