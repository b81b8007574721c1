#include "suite/rawfile/CRawfile.h"

#include "suite/rawfile/CRawFilter.h"
#include "suite/rawfile/MemoryBudget.h"
#include "suite/rawfile/MzmlDecoder.h"
#include "suite/rawfile/MzmlGzip.h"
#include "suite/rawfile/MzmlReader.h"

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
#include <cstring>
#include <mutex>
#include <numeric>
#include <system_error>
#include <thread>

static_assert(sizeof(CRawPeak) == 2 * sizeof(double), "peaks are decoded in place as pairs of doubles");

// The bytes of the file (memory-mapped where the system allows it) and what the reader found.
struct CRawfile::Store
{
    QFile file;
    const uchar* mapped = nullptr;
    QByteArray buffer;
    const char* data = nullptr;
    qint64 size = 0;
    mzml::Content content;
};

namespace {

// Ranges with their ends in order, sorted and overlaps merged, so that a point inside two ranges
// counts once.
std::vector<CRawMassRange> mergedRanges(const QList<CRawMassRange>& ranges)
{
    std::vector<CRawMassRange> out;
    for (const CRawMassRange& r : ranges) {
        if (!std::isfinite(r.Low) || !std::isfinite(r.High))
            continue;
        out.push_back({std::min(r.Low, r.High), std::max(r.Low, r.High)});
    }
    std::sort(out.begin(), out.end(), [](const CRawMassRange& a, const CRawMassRange& b) { return a.Low < b.Low; });
    std::vector<CRawMassRange> merged;
    for (const CRawMassRange& r : out) {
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
double scanValue(int type, const std::vector<CRawMassRange>& ranges, const std::vector<CRawPeak>& peaks,
                 double total, double basePeak)
{
    if (isWholeTrace(type))
        return total;
    if (isMaxTrace(type) && ranges.empty())
        return basePeak;
    const bool sum = isSumTrace(type);
    double value = 0.0;
    for (const CRawMassRange& r : ranges) {
        auto it = std::lower_bound(peaks.begin(), peaks.end(), r.Low, [](const CRawPeak& p, double m) { return p.Mass < m; });
        for (; it != peaks.end() && it->Mass <= r.High; ++it)
            value = sum ? value + it->Intensity : std::max(value, it->Intensity);
    }
    return value;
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
    return values[i - 1] + (values[i] - values[i - 1]) * (t - t0) / (t1 - t0);
}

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

// Leaves out the points of which either value is not a finite number; true when there were any.
bool dropNonFinite(std::vector<CRawPeak>& peaks)
{
    const auto bad = [](const CRawPeak& p) { return !std::isfinite(p.Mass) || !std::isfinite(p.Intensity); };
    const auto first = std::find_if(peaks.begin(), peaks.end(), bad);
    if (first == peaks.end())
        return false;
    peaks.erase(std::remove_if(first, peaks.end(), bad), peaks.end());
    return true;
}

bool dropNonFinite(std::vector<double>& times, std::vector<double>& values)
{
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
        m_decoder = std::make_unique<mzml::ArrayDecoder>();
        ok = open(path);
    } catch (const std::bad_alloc&) {
        // Nothing half-read stays behind.
        m_store = std::make_unique<Store>();
        m_objects.clear();
        m_current = nullptr;
        m_peaks = {};
        m_summaries = {};
        m_decoded = {};
        m_nonFinite = {};
        m_nonFiniteChromatograms = {};
        m_scanNumbers = {};
        setError(mzml::OutOfMemory, QStringLiteral("There is not enough memory to read the file '%1'.").arg(path));
    }
    if (ok && mode == OpenDecodeAll)
        LoadAllScans();
}

CRawfile::~CRawfile() = default;

void CRawfile::setError(int code, const QString& text) const
{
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
    st.mapped = st.file.map(0, st.size);
    if (st.mapped) {
        st.data = reinterpret_cast<const char*>(st.mapped);
    } else {
        st.buffer = st.file.readAll();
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
    const bool ok = mzml::gunzip(st.data, st.size, mzml::memoryBudget(), inflated, error, tooLarge);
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
    st.data = st.buffer.constData();
    st.size = st.buffer.size();
    return true;
}

// The arrays' declared lengths, before any of them is decoded: every spectrum's points and every
// detector channel's samples are kept decoded (two doubles each) while the file is attached.
bool CRawfile::fitsInMemory()
{
    const mzml::Content& c = m_store->content;
    std::int64_t values = 0;
    for (const mzml::SpectrumInfo& s : c.spectra)
        values += s.x.count;
    for (const mzml::ChromatogramInfo& ch : c.chromatograms)
        if (ch.device != RawDevice::MS)
            values += ch.time.count;
    const std::int64_t needed = values * std::int64_t(sizeof(CRawPeak));
    const std::int64_t budget = mzml::memoryBudget();
    if (needed <= budget)
        return true;
    setError(mzml::TooLarge, QStringLiteral("The arrays of the file '%1' hold %2 values, which would take %3 of memory "
                                            "once decoded; this computer can give the program %4.")
                                 .arg(m_path).arg(values).arg(mzml::formatBytes(needed), mzml::formatBytes(budget)));
    return false;
}

bool CRawfile::open(const QString& path)
{
    if (!openBytes(path))
        return false;
    Store& st = *m_store;
    mzml::MzmlReader reader(st.data, st.size);
    if (!reader.read(st.content)) {
        st.content = mzml::Content();
        setError(reader.errorCode(), reader.errorText());
        return false;
    }
    if (!fitsInMemory()) {
        st.content = mzml::Content();
        return false;
    }
    const std::size_t n = st.content.spectra.size();
    m_peaks.resize(n);
    m_summaries.resize(n);
    m_decoded.assign(n, 0);
    m_nonFinite.assign(n, 0);
    m_nonFiniteChromatograms.assign(st.content.chromatograms.size(), 0);
    m_scanNumbers.assign(n, 0);

    int filterDecimals = -1;
    for (const QString& f : std::as_const(st.content.filters))
        filterDecimals = std::max(filterDecimals, CRawFilter::DecimalsOf(f));
    m_massPrecision = std::clamp(filterDecimals >= 0 ? filterDecimals
                                 : st.content.massTextDecimals >= 0 ? st.content.massTextDecimals : 2, 0, 8);
    m_filterPrecision = m_massPrecision;

    buildDataObjects();
    if (!buildChannels())
        return false;
    std::sort(m_objects.begin(), m_objects.end(), [](const auto& a, const auto& b) {
        const auto rank = [](int device) { return device == RawDevice::PDA ? 2.5 : double(device); };
        if (a->DeviceType() != b->DeviceType())
            return rank(a->DeviceType()) < rank(b->DeviceType());
        return a->ControllerIndex() < b->ControllerIndex();
    });
    m_current = findObject(RawDevice::MS, 1);
    if (!m_current)
        m_current = findObject(RawDevice::PDA, 1);
    if (!m_current && !m_objects.empty())
        m_current = m_objects.front().get();
    return true;
}

void CRawfile::buildDataObjects()
{
    const mzml::Content& c = m_store->content;
    for (int device : {int(RawDevice::MS), int(RawDevice::PDA)}) {
        auto object = std::make_unique<CRawDataObject>();
        // A spectrum without a time has no place on the time axis: no scan, no part in traces.
        for (std::size_t i = 0; i < c.spectra.size(); ++i)
            if (c.spectra[i].pda == (device == RawDevice::PDA) && !std::isnan(c.spectra[i].time))
                object->m_spectra.push_back(int(i));
        if (object->m_spectra.empty())
            continue;
        // Scans are numbered in time order, whatever order the file lists them in.
        std::stable_sort(object->m_spectra.begin(), object->m_spectra.end(),
                         [&](int a, int b) { return c.spectra[std::size_t(a)].time < c.spectra[std::size_t(b)].time; });
        RunHeaderRecord& h = object->m_header.RunHeader();
        h.DeviceType = device;
        h.ControllerIndex = 1;
        h.MassPrecision = m_massPrecision;
        h.FilterMassPrecision = m_filterPrecision;
        double low = mzml::kNaN, high = mzml::kNaN;
        for (int i : object->m_spectra) {
            const mzml::SpectrumInfo& s = c.spectra[std::size_t(i)];
            m_scanNumbers[std::size_t(i)] = int(object->m_times.size()) + 1;
            object->m_times.push_back(s.time);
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
    std::vector<int> channelOf(c.chromatograms.size(), 0);
    for (std::size_t i = 0; i < c.chromatograms.size(); ++i) {
        const mzml::ChromatogramInfo& ci = c.chromatograms[i];
        if (ci.device == RawDevice::MS || ci.channel <= 0 || !ci.timeUsable)
            continue;
        if (std::find(used.begin(), used.end(), std::make_pair(ci.device, ci.channel)) != used.end())
            continue;
        used.emplace_back(ci.device, ci.channel);
        channelOf[i] = ci.channel;
    }
    for (std::size_t i = 0; i < c.chromatograms.size(); ++i) {
        const mzml::ChromatogramInfo& ci = c.chromatograms[i];
        if (ci.device == RawDevice::MS || channelOf[i] > 0 || !ci.timeUsable)
            continue;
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
    for (const auto& object : m_objects)
        if (object->DeviceType() == ci.device && object->m_name == ci.id && ci.device != RawDevice::MS)
            chromatogram.ControllerIndex = object->ControllerIndex();
    if (!ci.time.present())
        return true;
    QString error;
    if (!m_decoder->decode(m_store->data, ci.time, chromatogram.Times, error) ||
        !m_decoder->decode(m_store->data, ci.values, chromatogram.Values, error)) {
        setError(mzml::Damaged, QStringLiteral("Chromatogram '%1' is damaged: %2.").arg(ci.id, error));
        chromatogram = CRawChromatogram();
        return false;
    }
    for (double& t : chromatogram.Times)
        t *= ci.time.toMinutes;
    if (dropNonFinite(chromatogram.Times, chromatogram.Values))
        m_nonFiniteChromatograms[std::size_t(index)] = 1;
    if (!std::is_sorted(chromatogram.Times.begin(), chromatogram.Times.end())) {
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
    mzml::Faults faults = m_store->content.faults;
    const mzml::Content& c = m_store->content;
    mzml::FaultRecord& notFinite = faults.records[std::size_t(mzml::Fault::NotFinite)];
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
    if (deviceType == RawDevice::None)
        return m_current ? m_current : (m_objects.empty() ? nullptr : m_objects.front().get());
    return findObject(deviceType, 1);
}

const CRunHeader& CRawfile::GetRunHeader() const
{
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
    const int from = first < 1 ? 1 : first;
    const int to = (last < 1 || last > n) ? n : last;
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
    for (int s = std::min(scan - 1, n); s >= 1; --s) {
        if (matches.empty())
            return s;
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
    for (int s = std::max(scan + 1, 1); s <= n; ++s) {
        if (matches.empty())
            return s;
        const int id = m_store->content.spectra[std::size_t(m_current->m_spectra[std::size_t(s - 1)])].filterId;
        if (id >= 0 && matches[std::size_t(id)])
            return s;
    }
    return -1;
}

bool CRawfile::decodeSpectrum(int index, mzml::ArrayDecoder& decoder, QString& error)
{
    const mzml::SpectrumInfo& s = m_store->content.spectra[std::size_t(index)];
    std::vector<CRawPeak> peaks;
    if (s.x.present() && s.x.count > 0) {
        peaks.resize(std::size_t(s.x.count));
        if (!decoder.decode(m_store->data, s.x, &peaks.front().Mass, 2, error) ||
            !decoder.decode(m_store->data, s.y, &peaks.front().Intensity, 2, error))
            return false;
        // One pass finds both points that are not finite and points out of order, which are rare.
        bool sorted = true, finite = true;
        for (std::size_t k = 0; k < peaks.size(); ++k) {
            finite &= std::isfinite(peaks[k].Mass) & std::isfinite(peaks[k].Intensity);
            sorted &= k == 0 || !(peaks[k].Mass < peaks[k - 1].Mass);
        }
        if (!finite && dropNonFinite(peaks))
            m_nonFinite[std::size_t(index)] = 1;
        if (!sorted || !finite)
            std::stable_sort(peaks.begin(), peaks.end(), [](const CRawPeak& a, const CRawPeak& b) { return a.Mass < b.Mass; });
    }
    Summary sum;
    for (const CRawPeak& p : peaks) {
        sum.total += p.Intensity;
        if (p.Intensity > sum.basePeakIntensity) {
            sum.basePeakIntensity = p.Intensity;
            sum.basePeakMass = p.Mass;
        }
    }
    m_peaks[std::size_t(index)] = std::move(peaks);
    m_summaries[std::size_t(index)] = sum;
    m_decoded[std::size_t(index)] = 1;
    return true;
}

bool CRawfile::ensureDecoded(int index)
{
    if (m_decoded[std::size_t(index)])
        return true;
    if (IsError())
        return false;
    QString error;
    const QString& id = m_store->content.spectra[std::size_t(index)].id;
    try {
        if (decodeSpectrum(index, *m_decoder, error))
            return true;
    } catch (const std::bad_alloc&) {
        setOutOfMemory(QStringLiteral("spectrum '%1'").arg(id));
        return false;
    }
    setError(mzml::Damaged, QStringLiteral("Spectrum '%1' is damaged: %2.").arg(id, error));
    return false;
}

bool CRawfile::LoadAllScans()
{
    try {
        return loadAllScans();
    } catch (const std::bad_alloc&) {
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
    std::vector<int> pending;
    for (std::size_t i = 0; i < m_decoded.size(); ++i)
        if (!m_decoded[i])
            pending.push_back(int(i));

    // Workers take small batches of spectra from a shared counter; the first damaged spectrum
    // (lowest index, so the message does not depend on timing) is reported.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t threads = std::clamp<std::size_t>(pending.size() / 64, 1, std::min(cores, 32u));
    constexpr std::size_t batch = 8;
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    std::mutex mutex;
    int badIndex = INT_MAX;
    QString badText;
    bool badMemory = false;
    auto work = [&]() {
        QString error;
        bool memory = false;
        try {
            mzml::ArrayDecoder decoder;
            for (;;) {
                const std::size_t start = next.fetch_add(batch);
                if (start >= pending.size() || failed.load(std::memory_order_relaxed))
                    return;
                for (std::size_t k = start; k < std::min(start + batch, pending.size()); ++k) {
                    bool ok = false;
                    try {
                        ok = decodeSpectrum(pending[k], decoder, error);
                    } catch (const std::bad_alloc&) {
                        memory = true;
                    }
                    if (!ok) {
                        std::lock_guard<std::mutex> lock(mutex);
                        if (pending[k] < badIndex) {
                            badIndex = pending[k];
                            badText = error;
                            badMemory = memory;
                        }
                        failed = true;
                        return;
                    }
                }
            }
        } catch (const std::bad_alloc&) {
            // The decoder itself: the spectrum it would have read next is not known.
            std::lock_guard<std::mutex> lock(mutex);
            badMemory = true;
            failed = true;
        }
    };
    // Where the system gives fewer threads than asked for (a limit on processes or on memory),
    // the ones it gave do the work.
    std::vector<std::thread> pool;
    try {
        for (std::size_t t = 1; t < threads; ++t)
            pool.emplace_back(work);
    } catch (const std::system_error&) {
    }
    work();
    for (std::thread& t : pool)
        t.join();
    if (failed) {
        const QString id = badIndex == INT_MAX ? QString() : m_store->content.spectra[std::size_t(badIndex)].id;
        if (badMemory)
            setOutOfMemory(id.isEmpty() ? QStringLiteral("the spectra") : QStringLiteral("spectrum '%1'").arg(id));
        else
            setError(mzml::Damaged, QStringLiteral("Spectrum '%1' is damaged: %2.").arg(id, badText));
        return false;
    }
    m_allDecoded = true;
    for (const auto& object : m_objects)
        fillMassLimitsFromData(*object);
    return true;
}

void CRawfile::fillMassLimitsFromData(CRawDataObject& object) const
{
    RunHeaderRecord& h = object.m_header.RunHeader();
    if (!object.HasSpectra() || h.LowMass != 0.0 || h.HighMass != 0.0)
        return;
    double low = mzml::kNaN, high = mzml::kNaN;
    for (int i : object.m_spectra) {
        const std::vector<CRawPeak>& peaks = m_peaks[std::size_t(i)];
        if (peaks.empty())
            continue;
        low = std::isnan(low) ? peaks.front().Mass : std::min(low, peaks.front().Mass);
        high = std::isnan(high) ? peaks.back().Mass : std::max(high, peaks.back().Mass);
    }
    if (!std::isnan(low)) {
        h.LowMass = low;
        h.HighMass = high;
    }
}

std::unique_ptr<CRawScan> CRawfile::GetScan(int scan)
{
    if (!m_current || !m_current->HasSpectra() || scan < 1 || scan > m_current->NumScans())
        return nullptr;
    const int index = m_current->m_spectra[std::size_t(scan - 1)];
    if (!ensureDecoded(index))
        return nullptr;
    try {
        return makeScan(index, scan, m_current->DeviceType());
    } catch (const std::bad_alloc&) {
        setOutOfMemory(QStringLiteral("scan %1").arg(scan));
        return nullptr;
    }
}

int CRawfile::NumSpectra() const { return int(m_store->content.spectra.size()); }

std::unique_ptr<CRawScan> CRawfile::GetSpectrum(int index)
{
    if (index < 0 || index >= NumSpectra() || !ensureDecoded(index))
        return nullptr;
    try {
        const bool pda = m_store->content.spectra[std::size_t(index)].pda;
        return makeScan(index, m_scanNumbers[std::size_t(index)], pda ? RawDevice::PDA : RawDevice::MS);
    } catch (const std::bad_alloc&) {
        setOutOfMemory(QStringLiteral("spectrum %1").arg(index + 1));
        return nullptr;
    }
}

std::unique_ptr<CRawScan> CRawfile::makeScan(int index, int scanNumber, int deviceType) const
{
    const mzml::SpectrumInfo& s = m_store->content.spectra[std::size_t(index)];
    const std::vector<CRawPeak>& peaks = m_peaks[std::size_t(index)];
    double low = std::isnan(s.windowLow) ? s.observedLow : s.windowLow;
    double high = std::isnan(s.windowHigh) ? s.observedHigh : s.windowHigh;
    if (std::isnan(low))
        low = peaks.empty() ? 0.0 : peaks.front().Mass;
    if (std::isnan(high))
        high = peaks.empty() ? 0.0 : peaks.back().Mass;
    auto out = std::make_unique<CRawScan>(peaks, s.centroid);
    out->SetScanInfo(scanNumber, s.time, deviceType, s.msLevel,
                     s.filterId >= 0 ? m_store->content.filters[s.filterId] : QString(), s.id, s.precursorMz, low, high);
    return out;
}

bool CRawfile::GetChroTrace(CChroTrace& trace)
{
    try {
        return chroTrace(trace);
    } catch (const std::bad_alloc&) {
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

bool CRawfile::spectralTrace(const CRawDataObject& object, CChroTrace& trace)
{
    if (!loadAllScans())
        return false;
    const mzml::Content& c = m_store->content;
    const std::vector<CRawMassRange> ranges1 = mergedRanges(trace.MassRanges());
    const std::vector<CRawMassRange> ranges2 = mergedRanges(trace.MassRanges2());
    const bool second = trace.HasSecondTrace();
    std::vector<char> matches;
    if (object.DeviceType() == RawDevice::MS) {
        const CRawFilter request(trace.ScanFilter(), trace.ScanFilterPrecision());
        if (!request.IsEmpty()) {
            matches.resize(std::size_t(c.filters.size()));
            for (qsizetype i = 0; i < c.filters.size(); ++i)
                matches[std::size_t(i)] = request.Matches(CRawFilter(c.filters[i], trace.ScanFilterPrecision())) ? 1 : 0;
            if (matches.empty())
                matches.push_back(0);   // a filter no scan can pass
        }
    }
    const std::size_t n = object.m_spectra.size();
    std::vector<double> times, values;
    std::vector<int> scans;
    times.reserve(n);
    values.reserve(n);
    scans.reserve(n);
    for (std::size_t k = 0; k < n; ++k) {
        const int index = object.m_spectra[k];
        const mzml::SpectrumInfo& s = c.spectra[std::size_t(index)];
        if (!matches.empty() && (s.filterId < 0 || !matches[std::size_t(s.filterId)]))
            continue;
        const std::vector<CRawPeak>& peaks = m_peaks[std::size_t(index)];
        const Summary& sum = m_summaries[std::size_t(index)];
        double v = scanValue(trace.TraceType(), ranges1, peaks, sum.total, sum.basePeakIntensity);
        if (second)
            v = combine(v, scanValue(trace.Trace2Type(), ranges2, peaks, sum.total, sum.basePeakIntensity), trace.TraceOperator());
        times.push_back(s.time + trace.Delay());
        values.push_back(v);
        scans.push_back(int(k) + 1);
    }
    trace.SetPoints(std::move(times), std::move(values), std::move(scans));
    return true;
}

bool CRawfile::channelTrace(const CRawDataObject& object, CChroTrace& trace) const
{
    const CRawDataObject* other = nullptr;
    if (trace.HasSecondTrace()) {
        other = findObject(object.DeviceType(), RawTrace::ControllerOfTraceType(trace.Trace2Type()));
        if (!other)
            return false;
    }
    const std::size_t n = object.m_times.size();
    std::vector<double> times(n), values(object.m_values);
    std::vector<int> scans(n);
    for (std::size_t k = 0; k < n; ++k) {
        times[k] = object.m_times[k] + trace.Delay();
        scans[k] = int(k) + 1;
        // The second channel is sampled at this channel's times.
        if (other)
            values[k] = combine(values[k], interpolate(other->m_times, other->m_values, object.m_times[k]), trace.TraceOperator());
    }
    trace.SetPoints(std::move(times), std::move(values), std::move(scans));
    return true;
}
