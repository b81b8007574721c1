/*
 * Makes mzML files from a description of scans, peaks, noise and channels, and also gives tests
 * the values a reader should find in them. The setters collect the description; msScan, pdaScan
 * and channelData compute the data from it, with their random numbers seeded anew for each scan or
 * channel. spectra() and chromatograms() return these data, while writeTo encodes the same data as
 * XML, and build() and write() collect its pieces in memory or in a file. Both paths share the
 * rounding helpers, so that expected and decoded values agree exactly.
 */
#include "support/MzmlBuilder.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <optional>
#include <random>

namespace {

// Not normalised: the value is 1 at the centre and about 0.607 one sigma away. A peak's height is
// therefore its true top, and its width is a sigma, not a full width.
double gauss(double x, double centre, double sigma)
{
    const double z = (x - centre) / sigma;
    return std::exp(-0.5 * z * z);
}

// The ampersand must go first. Otherwise the one in a fresh "&lt;" would be escaped again and give
// "&amp;lt;".
QByteArray escaped(const QString& text)
{
    QByteArray out = text.toUtf8();
    out.replace('&', "&amp;").replace('<', "&lt;").replace('>', "&gt;").replace('"', "&quot;");
    return out;
}

// Seventeen significant digits bring a double back unchanged when the text is parsed.
QByteArray num(double v) { return QByteArray::number(v, 'g', 17); }

// The value goes in as it is, so text that may hold markup must be escaped by the caller, as the
// filter string is. The unit's vocabulary is the first two letters of its accession: "UO:0000031"
// gives "UO".
QByteArray cv(const char* accession, const char* name, const QByteArray& value = QByteArray(),
              const char* unitAccession = nullptr, const char* unitName = nullptr)
{
    QByteArray out = "<cvParam cvRef=\"MS\" accession=\"";
    out += accession;
    out += "\" name=\"";
    out += name;
    out += "\" value=\"";
    out += value;
    out += '"';
    if (unitAccession) {
        out += " unitCvRef=\"";
        out += QByteArray(unitAccession).left(2);
        out += "\" unitAccession=\"";
        out += unitAccession;
        out += "\" unitName=\"";
        out += unitName;
        out += '"';
    }
    out += "/>\n";
    return out;
}

// What one binary array is written as.
enum class Width { F32, F64, I32 };

// Bytes are copied in the machine's own order, which has to be little-endian because mzML
// prescribes that. The integer branch cuts off fractions and cannot take values outside 32 bits,
// so intensities must come through storedIntensity first.
QByteArray packed(const std::vector<double>& values, Width w)
{
    QByteArray out;
    for (double v : values) {
        if (w == Width::F64) {
            out.append(reinterpret_cast<const char*>(&v), 8);
        } else if (w == Width::F32) {
            const float f = float(v);
            out.append(reinterpret_cast<const char*>(&f), 4);
        } else {
            const std::int32_t i = std::int32_t(v);
            out.append(reinterpret_cast<const char*>(&i), 4);
        }
    }
    return out;
}

QByteArray zlibStream(const QByteArray& bytes)
{
    // For empty input qCompress returns nothing but its length prefix, and cutting that off would
    // leave no stream to decompress.
    if (bytes.isEmpty())
        return QByteArray::fromHex("789c030000000001");   // the zlib stream of nothing
    // qCompress writes zlib's own format after a 4-byte length of its own.
    return qCompress(bytes, 6).mid(4);
}

}

MzmlBuilder::MzmlBuilder() = default;

MzmlBuilder& MzmlBuilder::scans(int count, double startMinutes, double endMinutes)
{
    m_scans = count;
    m_start = startMinutes;
    m_end = endMinutes;
    return *this;
}
// The order of the calls matters: scans take the events in turn, and a peak's event number is an
// index into this list.
MzmlBuilder& MzmlBuilder::event(const ScanEvent& e) { m_events.append(e); return *this; }
MzmlBuilder& MzmlBuilder::peak(const Peak& p) { m_peaks.append(p); return *this; }
// A negative event puts the peak into the scans of every event.
MzmlBuilder& MzmlBuilder::peak(double rt, double width, double height, double mz, int event)
{
    Peak p;
    p.rt = rt;
    p.width = width;
    p.height = height;
    p.mz = mz;
    p.event = event;
    return peak(p);
}
// The level is the upper end of a uniform range starting at 0, so noise raises the mean. It
// applies to MS scans, PDA scans and channels other than the total ion current.
MzmlBuilder& MzmlBuilder::noise(double level, std::uint32_t seed) { m_noise = level; m_noiseSeed = seed; return *this; }
MzmlBuilder& MzmlBuilder::background(int count, double level, std::uint32_t seed)
{
    m_background = count;
    m_backgroundLevel = level;
    m_backgroundSeed = seed;
    return *this;
}
MzmlBuilder& MzmlBuilder::profile(double sigma, double step)
{
    m_profile = true;
    m_profileSigma = sigma;
    m_profileStep = step;
    return *this;
}
// With radiationTerm off the spectra are written without the term that names their type, which
// leaves a reader to tell them by their wavelength array.
MzmlBuilder& MzmlBuilder::pda(int count, double startMinutes, double endMinutes, double lowNm, double highNm, double stepNm,
                              bool radiationTerm)
{
    m_pdaCount = count;
    m_pdaStart = startMinutes;
    m_pdaEnd = endMinutes;
    m_pdaLow = lowNm;
    m_pdaHigh = highNm;
    m_pdaStep = stepNm;
    m_pdaTerm = radiationTerm;
    return *this;
}
// For these peaks mz is read as the wavelength of the maximum and band as the sigma along the
// wavelengths.
MzmlBuilder& MzmlBuilder::pdaPeak(const Peak& p) { m_pdaPeaks.append(p); return *this; }
MzmlBuilder& MzmlBuilder::channel(const Channel& c) { m_channels.append(c); return *this; }
MzmlBuilder& MzmlBuilder::zlib(bool on) { m_zlib = on; return *this; }
MzmlBuilder& MzmlBuilder::mz64(bool on) { m_mz64 = on; return *this; }
MzmlBuilder& MzmlBuilder::intensity64(bool on) { m_int64 = on; return *this; }
MzmlBuilder& MzmlBuilder::intensityInt32(bool on) { m_intInt32 = on; return *this; }
MzmlBuilder& MzmlBuilder::indexed(bool on) { m_indexed = on; return *this; }
MzmlBuilder& MzmlBuilder::timesInSeconds(bool on) { m_seconds = on; return *this; }
MzmlBuilder& MzmlBuilder::paramGroups(bool on) { m_groups = on; return *this; }
MzmlBuilder& MzmlBuilder::wrapBase64(bool on) { m_wrap = on; return *this; }

// A narrow value passes through float, so that the expected number carries the same rounding as
// the file: 0.1 becomes about 0.1000000015.
double MzmlBuilder::stored(double v, bool wide) const { return wide ? v : double(float(v)); }

// Rounds before the cast, so 2.6 is stored as 3, and clamps because converting a double outside
// the integer's range is undefined. The integer setting wins over the 64-bit one, in the same
// order as yWidth in writeTo.
double MzmlBuilder::storedIntensity(double v) const
{
    if (m_intInt32)
        return double(std::int32_t(std::clamp(std::round(v), -2147483648.0, 2147483647.0)));
    return stored(v, m_int64);
}

// A time as the file writes it, and as a reader turns that back into minutes.
static double fileTimeOf(double minutes, bool seconds) { return seconds ? minutes * 60.0 : minutes; }
// Multiplying by 1/60 can differ from dividing by 60 in the last bit, so a test that compares
// times exactly depends on this form.
static double timeAsRead(double fileTime, bool seconds) { return seconds ? fileTime * (1.0 / 60.0) : fileTime; }

// The result depends only on the settings and the index, so spectra(), writeTo and the total ion
// current get the same scan however often they ask.
MzmlBuilder::Spectrum MzmlBuilder::msScan(int index) const
{
    const QList<ScanEvent> events = m_events.isEmpty() ? QList<ScanEvent>{ScanEvent()} : m_events;
    // Events go round in turn: with three of them, scan 4 uses event 1.
    const int e = index % int(events.size());
    const ScanEvent& ev = events[e];
    // The first scan lies at the start and the last at the end: 11 scans from 0 to 10 minutes put
    // index 3 at minute 3. A single scan takes the start, which avoids a division by zero.
    const double t = m_scans > 1 ? m_start + (m_end - m_start) * index / (m_scans - 1) : m_start;

    // The map keeps the ions in ascending m/z, as the arrays need, and adds up contributions that
    // fall on the same m/z.
    std::map<double, double> ions;
    // A peak outside the event's scan window is left out. One inside it keeps its point even far
    // from its retention time, where the intensity is close to zero.
    for (const Peak& p : m_peaks)
        if ((p.event < 0 || p.event == e) && p.mz >= ev.lowMz && p.mz <= ev.highMz)
            ions[p.mz] += p.height * gauss(t, p.rt, p.width);
    if (m_background > 0) {
        // Seeding from the index lets a scan be made alone and in any order. Without the
        // multiplier, seed 1 at scan 1 would repeat seed 2 at scan 0. The unsigned product may
        // wrap, which is well defined.
        std::mt19937 rng(m_backgroundSeed * 2654435761u + std::uint32_t(index));
        std::uniform_real_distribution<double> mz(ev.lowMz, ev.highMz), level(0.0, m_backgroundLevel);
        for (int k = 0; k < m_background; ++k) {
            // Rounded to four decimals; an ion that lands on an existing m/z adds to it, so a scan
            // can gain fewer points than m_background.
            const double m = std::round(mz(rng) * 1e4) / 1e4;
            ions[m] += level(rng);
        }
    }
    // Noise raises ions that exist and creates none. It comes before the profile step, so a peak
    // is scaled as a whole and its shape stays smooth.
    if (m_noise > 0.0) {
        std::mt19937 rng(m_noiseSeed * 2246822519u + std::uint32_t(index));
        std::uniform_real_distribution<double> level(0.0, m_noise);
        for (auto& [m, v] : ions)
            v += level(rng);
    }
    if (m_profile) {
        // Whole-number keys make neighbouring peaks share exact grid points, where keys computed
        // as doubles could differ slightly and split a point in two. With sigma 0.25 and step 0.5,
        // an ion at 100 covers k = 198 to 202, which is 99 to 101, and has its full height at k =
        // 200.
        std::map<long long, double> grid;
        for (const auto& [m, v] : ions) {
            const long long from = (long long)std::floor((m - 4 * m_profileSigma) / m_profileStep);
            const long long to = (long long)std::ceil((m + 4 * m_profileSigma) / m_profileStep);
            for (long long k = from; k <= to; ++k)
                grid[k] += v * gauss(double(k) * m_profileStep, m, m_profileSigma);
        }
        ions.clear();
        for (const auto& [k, v] : grid)
            ions[double(k) * m_profileStep] += v;
    }

    Spectrum s;
    s.id = QStringLiteral("controllerType=0 controllerNumber=1 scan=%1").arg(index + 1);
    s.fileTime = fileTimeOf(t, m_seconds);
    // Derived from the written time and not from t, since going to seconds and back may change the
    // last bit.
    s.time = timeAsRead(s.fileTime, m_seconds);
    s.msLevel = ev.msLevel;
    s.filter = ev.filter;
    // Both values are rounded as the file will hold them, so a test can compare them with decoded
    // arrays directly.
    for (const auto& [m, v] : ions) {
        s.x.push_back(stored(m, m_mz64));
        s.y.push_back(storedIntensity(v));
    }
    return s;
}

MzmlBuilder::Spectrum MzmlBuilder::pdaScan(int index) const
{
    const double t = m_pdaCount > 1 ? m_pdaStart + (m_pdaEnd - m_pdaStart) * index / (m_pdaCount - 1) : m_pdaStart;
    Spectrum s;
    s.id = QStringLiteral("controllerType=4 controllerNumber=1 scan=%1").arg(index + 1);
    s.fileTime = fileTimeOf(t, m_seconds);
    s.time = timeAsRead(s.fileTime, m_seconds);
    s.msLevel = 0;
    s.pda = true;
    // A multiplier other than that of the MS noise keeps the two detectors' random series apart
    // for the same seed and index.
    std::mt19937 rng(m_noiseSeed * 3266489917u + std::uint32_t(index));
    // The 1.0 merely gives the distribution a range; without noise the loop below draws nothing
    // from it.
    std::uniform_real_distribution<double> level(0.0, m_noise > 0.0 ? m_noise : 1.0);
    // Both ends count, so 200 to 400 nm in steps of 2 gives 101 points. The small addition rescues
    // quotients just below a whole number: 0.3 / 0.1 comes out slightly under 3 and would lose the
    // last point.
    const int n = int(std::floor((m_pdaHigh - m_pdaLow) / m_pdaStep + 1e-9)) + 1;
    for (int k = 0; k < n; ++k) {
        const double wl = m_pdaLow + k * m_pdaStep;
        double v = 0.0;
        // A peak is the product of its shape in time and its shape in wavelength, so it has full
        // height only where both are at their centre.
        for (const Peak& p : m_pdaPeaks)
            v += p.height * gauss(t, p.rt, p.width) * gauss(wl, p.mz, p.band);
        if (m_noise > 0.0)
            v += level(rng);
        s.x.push_back(stored(wl, m_mz64));
        s.y.push_back(storedIntensity(v));
    }
    return s;
}

MzmlBuilder::Chromatogram MzmlBuilder::channelData(const Channel& c) const
{
    Chromatogram out;
    out.id = c.id;
    // This channel is summed from the scans as stored, so it agrees with a sum over the file's
    // spectra. The channel's own points, baseline and peaks are ignored, and no further noise is
    // added.
    if (c.kind == ChannelKind::TotalIonCurrent) {
        for (int i = 0; i < m_scans; ++i) {
            const Spectrum s = msScan(i);
            double sum = 0.0;
            for (double v : s.y)
                sum += v;
            out.times.push_back(s.time);
            out.fileTimes.push_back(s.fileTime);
            out.values.push_back(storedIntensity(sum));
        }
        return out;
    }
    // The id takes part in the seed so that channels with different ids do not share one noise
    // series.
    std::mt19937 rng(m_noiseSeed * 668265263u + std::uint32_t(qHash(c.id)));
    std::uniform_real_distribution<double> level(0.0, m_noise > 0.0 ? m_noise : 1.0);
    for (int i = 0; i < c.points; ++i) {
        const double t = c.points > 1 ? c.start + (c.end - c.start) * i / (c.points - 1) : c.start;
        double v = c.baseline;
        for (const Peak& p : c.peaks)
            v += p.height * gauss(t, p.rt, p.width);
        if (m_noise > 0.0)
            v += level(rng);
        out.fileTimes.push_back(fileTimeOf(t, m_seconds));
        out.times.push_back(timeAsRead(out.fileTimes.back(), m_seconds));
        out.values.push_back(storedIntensity(v));
    }
    return out;
}

std::vector<MzmlBuilder::Spectrum> MzmlBuilder::spectra() const
{
    std::vector<Spectrum> out;
    for (int i = 0; i < m_scans; ++i)
        out.push_back(msScan(i));
    std::vector<Spectrum> pda;
    for (int i = 0; i < m_pdaCount; ++i)
        pda.push_back(pdaScan(i));
    // The file lists the two detectors' spectra interleaved in time, as an acquisition does.
    std::vector<Spectrum> merged;
    // The merge expects both lists in ascending time, so neither detector's end may lie before its
    // start. At equal times the MS spectrum comes first, and the choice in writeTo must keep the
    // same rule.
    std::merge(std::make_move_iterator(out.begin()), std::make_move_iterator(out.end()),
               std::make_move_iterator(pda.begin()), std::make_move_iterator(pda.end()), std::back_inserter(merged),
               [](const Spectrum& a, const Spectrum& b) { return a.time < b.time; });
    return merged;
}

// The order is that of m_channels; writeTo relies on it when it looks up a channel's kind by
// position.
std::vector<MzmlBuilder::Chromatogram> MzmlBuilder::chromatograms() const
{
    std::vector<Chromatogram> out;
    for (const Channel& c : m_channels)
        out.push_back(channelData(c));
    return out;
}

// The file in pieces, handed to `sink` as they are made, so that a large run is written without
// being held in memory; the bytes are those build() returns.
void MzmlBuilder::writeTo(const std::function<void(const QByteArray&)>& sink) const
{
    // The size and the checksum follow the bytes already handed out. The rest of the file so far
    // waits in x, so a position in the file is size + x.size().
    qint64 size = 0;
    QCryptographicHash checksum(QCryptographicHash::Sha1);
    // Pieces must reach the sink through here, or the offsets and the checksum would no longer
    // match the file.
    auto out = [&](const QByteArray& piece) {
        sink(piece);
        size += piece.size();
        checksum.addData(piece);
    };
    const Width xWidth = m_mz64 ? Width::F64 : Width::F32;
    const Width yWidth = m_intInt32 ? Width::I32 : (m_int64 ? Width::F64 : Width::F32);
    auto typeParam = [](Width w) {
        return w == Width::F64 ? cv("MS:1000523", "64-bit float") : w == Width::F32 ? cv("MS:1000521", "32-bit float")
                                                                                   : cv("MS:1000519", "32-bit integer");
    };
    const QByteArray compression = m_zlib ? cv("MS:1000574", "zlib compression") : cv("MS:1000576", "no compression");
    const char* minuteUnit = m_seconds ? "UO:0000010" : "UO:0000031";
    const char* minuteName = m_seconds ? "second" : "minute";

    auto array = [&](const std::vector<double>& values, Width w, const QByteArray& kindParams, const char* group) {
        QByteArray bytes = packed(values, w);
        if (m_zlib)
            bytes = zlibStream(bytes);
        QByteArray text = bytes.toBase64();
        // Taken before the line breaks go in, so encodedLength counts the base64 characters alone.
        const qsizetype encoded = text.size();
        // The step is 77 because the inserted break itself takes a place. A text of 200 characters
        // gets breaks at 76 and 153, which leaves lines of 76, 76 and 48.
        if (m_wrap)
            for (qsizetype at = 76; at < text.size(); at += 77)
                text.insert(at, '\n');
        QByteArray out = "<binaryDataArray encodedLength=\"" + QByteArray::number(encoded) + "\">\n";
        // The reference replaces the number type, the compression and the array kind together, so
        // the groups written in the head must hold these same three.
        if (group && m_groups)
            out += QByteArray("<referenceableParamGroupRef ref=\"") + group + "\"/>\n";
        else
            out += typeParam(w) + compression + kindParams;
        out += "<binary>" + text + "</binary>\n</binaryDataArray>\n";
        return out;
    };

    // The same fallback as in msScan, so that the scan window written belongs to the event the
    // data were made with.
    const QList<ScanEvent> events = m_events.isEmpty() ? QList<ScanEvent>{ScanEvent()} : m_events;

    QByteArray x = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
    if (m_indexed)
        x += "<indexedmzML xmlns=\"http://psi.hupo.org/ms/mzml\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
             "xsi:schemaLocation=\"http://psi.hupo.org/ms/mzml http://psidev.info/files/ms/mzML/xsd/mzML1.1.2_idx.xsd\">\n";
    x += "<mzML xmlns=\"http://psi.hupo.org/ms/mzml\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
         "xsi:schemaLocation=\"http://psi.hupo.org/ms/mzml http://psidev.info/files/ms/mzML/xsd/mzML1.1.0.xsd\" "
         "id=\"run1\" version=\"1.1.0\">\n";
    x += "<cvList count=\"2\">\n"
         "<cv id=\"MS\" fullName=\"Proteomics Standards Initiative Mass Spectrometry Ontology\" version=\"4.1.0\" "
         "URI=\"https://raw.githubusercontent.com/HUPO-PSI/psi-ms-CV/master/psi-ms.obo\"/>\n"
         "<cv id=\"UO\" fullName=\"Unit Ontology\" version=\"09:04:2014\" "
         "URI=\"https://raw.githubusercontent.com/bio-ontology-research-group/unit-ontology/master/unit.obo\"/>\n"
         "</cvList>\n";
    x += "<fileDescription>\n<fileContent>\n" + cv("MS:1000579", "MS1 spectrum") + "</fileContent>\n</fileDescription>\n";
    if (m_groups) {
        x += "<referenceableParamGroupList count=\"3\">\n";
        x += "<referenceableParamGroup id=\"mzArray\">\n" + typeParam(xWidth) + compression +
             cv("MS:1000514", "m/z array", {}, "MS:1000040", "m/z") + "</referenceableParamGroup>\n";
        x += "<referenceableParamGroup id=\"intensityArray\">\n" + typeParam(yWidth) + compression +
             cv("MS:1000515", "intensity array", {}, "MS:1000131", "number of detector counts") + "</referenceableParamGroup>\n";
        x += "<referenceableParamGroup id=\"ms1\">\n" + cv("MS:1000511", "ms level", "1") + cv("MS:1000579", "MS1 spectrum") +
             "</referenceableParamGroup>\n";
        x += "</referenceableParamGroupList>\n";
    }
    x += "<sampleList count=\"1\">\n<sample id=\"sample1\" name=\"Test sample\"/>\n</sampleList>\n";
    x += "<softwareList count=\"1\">\n<software id=\"builder\" version=\"1.0\">\n" +
         cv("MS:1000799", "custom unreleased software tool", "MzmlBuilder") + "</software>\n</softwareList>\n";
    x += "<instrumentConfigurationList count=\"1\">\n<instrumentConfiguration id=\"IC1\">\n" +
         cv("MS:1000031", "instrument model") + "</instrumentConfiguration>\n</instrumentConfigurationList>\n";
    x += "<dataProcessingList count=\"1\">\n<dataProcessing id=\"dp\">\n<processingMethod order=\"0\" softwareRef=\"builder\">\n" +
         cv("MS:1000544", "Conversion to mzML") + "</processingMethod>\n</dataProcessing>\n</dataProcessingList>\n";
    x += "<run id=\"run1\" defaultInstrumentConfigurationRef=\"IC1\" startTimeStamp=\"2024-01-01T08:00:00Z\" sampleRef=\"sample1\">\n";

    std::vector<std::pair<QByteArray, qsizetype>> spectrumOffsets, chromatogramOffsets;
    const qsizetype total = qsizetype(m_scans) + qsizetype(m_pdaCount);
    if (total > 0) {
        x += "<spectrumList count=\"" + QByteArray::number(total) + "\" defaultDataProcessingRef=\"dp\">\n";
        int msIndex = 0;
        // The two detectors' spectra interleaved in time, as spectra() gives them, made one at a time.
        int nextMs = 0, nextPda = 0;
        std::optional<Spectrum> ms, pda;
        for (qsizetype i = 0; i < total; ++i) {
            // At most one spectrum of each detector waits here, so memory does not grow with the
            // number of scans.
            if (!ms && nextMs < m_scans)
                ms = msScan(nextMs++);
            if (!pda && nextPda < m_pdaCount)
                pda = pdaScan(nextPda++);
            // The PDA spectrum goes first only when it is strictly earlier or no MS spectrum is
            // left. The loop runs total times, so one of the two is still there.
            std::optional<Spectrum>& from = !ms || (pda && pda->time < ms->time) ? pda : ms;
            const Spectrum s = std::move(*from);
            // Moving out of an optional leaves it engaged. Without the reset, the next round would
            // take the emptied spectrum again and not fetch a new one.
            from.reset();
            const QByteArray id = escaped(s.id);
            // Must be taken before the tag is added, since the index points at its opening
            // bracket. With 1000 bytes out and 20 waiting in x, the offset is 1020.
            spectrumOffsets.emplace_back(id, size + x.size());
            x += "<spectrum index=\"" + QByteArray::number(qsizetype(i)) + "\" id=\"" + id + "\" defaultArrayLength=\"" +
                 QByteArray::number(qsizetype(s.x.size())) + "\">\n";
            const ScanEvent* ev = nullptr;
            if (s.pda) {
                if (m_pdaTerm)
                    x += cv("MS:1000804", "electromagnetic radiation spectrum");
            } else {
                // Counts MS scans alone, as msScan's index does. The loop's i also counts PDA
                // spectra and would pick the wrong event once the two are mixed.
                ev = &events[msIndex % int(events.size())];
                ++msIndex;
                // The group states level 1, so scans of a higher level write their own terms even
                // when groups are on.
                if (m_groups && s.msLevel == 1)
                    x += "<referenceableParamGroupRef ref=\"ms1\"/>\n";
                else
                    x += cv("MS:1000511", "ms level", QByteArray::number(s.msLevel)) +
                         (s.msLevel == 1 ? cv("MS:1000579", "MS1 spectrum") : cv("MS:1000580", "MSn spectrum"));
            }
            x += m_profile && !s.pda ? cv("MS:1000128", "profile spectrum") : cv("MS:1000127", "centroid spectrum");
            x += "<scanList count=\"1\">\n" + cv("MS:1000795", "no combination") + "<scan>\n";
            // The time goes out in the file's unit; s.time is already converted back to minutes.
            x += cv("MS:1000016", "scan start time", num(s.fileTime), minuteUnit, minuteName);
            if (ev) {
                if (!ev->filter.isEmpty())
                    x += cv("MS:1000512", "filter string", escaped(ev->filter));
                x += "<scanWindowList count=\"1\">\n<scanWindow>\n" +
                     cv("MS:1000501", "scan window lower limit", num(ev->lowMz), "MS:1000040", "m/z") +
                     cv("MS:1000500", "scan window upper limit", num(ev->highMz), "MS:1000040", "m/z") +
                     "</scanWindow>\n</scanWindowList>\n";
            }
            x += "</scan>\n</scanList>\n";
            // A precursor m/z of 0 means that the event has none.
            if (ev && ev->precursorMz != 0.0)
                x += "<precursorList count=\"1\">\n<precursor>\n<selectedIonList count=\"1\">\n<selectedIon>\n" +
                     cv("MS:1000744", "selected ion m/z", num(ev->precursorMz), "MS:1000040", "m/z") +
                     "</selectedIon>\n</selectedIonList>\n<activation>\n" + cv("MS:1000133", "collision-induced dissociation") +
                     "</activation>\n</precursor>\n</precursorList>\n";
            x += "<binaryDataArrayList count=\"2\">\n";
            if (s.pda) {
                // No group is named here, because the shared ones describe m/z values and detector
                // counts, not wavelengths and absorbance.
                x += array(s.x, xWidth, cv("MS:1000617", "wavelength array", {}, "UO:0000018", "nanometer"), nullptr);
                x += array(s.y, yWidth, cv("MS:1000515", "intensity array", {}, "UO:0000269", "absorbance unit"), nullptr);
            } else {
                x += array(s.x, xWidth, cv("MS:1000514", "m/z array", {}, "MS:1000040", "m/z"), "mzArray");
                x += array(s.y, yWidth, cv("MS:1000515", "intensity array", {}, "MS:1000131", "number of detector counts"),
                           "intensityArray");
            }
            x += "</binaryDataArrayList>\n</spectrum>\n";
            // Handing over after each spectrum keeps x small; size then grows by the same amount,
            // so later offsets stay right.
            out(x);
            x.clear();
        }
        x += "</spectrumList>\n";
    }
    // Unlike the spectra, the channels are held in memory together, and a total ion current
    // channel computes the scans once more.
    const std::vector<Chromatogram> chroms = chromatograms();
    if (!chroms.empty()) {
        x += "<chromatogramList count=\"" + QByteArray::number(qsizetype(chroms.size())) + "\" defaultDataProcessingRef=\"dp\">\n";
        for (std::size_t i = 0; i < chroms.size(); ++i) {
            const Chromatogram& c = chroms[i];
            const QByteArray id = escaped(c.id);
            chromatogramOffsets.emplace_back(id, size + x.size());
            x += "<chromatogram index=\"" + QByteArray::number(qsizetype(i)) + "\" id=\"" + id + "\" defaultArrayLength=\"" +
                 QByteArray::number(qsizetype(c.times.size())) + "\">\n";
            switch (m_channels[qsizetype(i)].kind) {
            case ChannelKind::Absorption: x += cv("MS:1000812", "absorption chromatogram"); break;
            case ChannelKind::Emission: x += cv("MS:1000813", "emission chromatogram"); break;
            case ChannelKind::Radiation: x += cv("MS:1000811", "electromagnetic radiation chromatogram"); break;
            case ChannelKind::Pressure: x += cv("MS:1003019", "pressure chromatogram"); break;
            case ChannelKind::TotalIonCurrent: x += cv("MS:1000235", "total ion current chromatogram"); break;
            case ChannelKind::Untyped: break;
            }
            x += "<binaryDataArrayList count=\"2\">\n";
            // Times are written in 64 bits whatever the other settings say, and channelData
            // accordingly leaves them unrounded.
            x += array(c.fileTimes, Width::F64, cv("MS:1000595", "time array", {}, minuteUnit, minuteName), nullptr);
            x += array(c.values, yWidth, cv("MS:1000515", "intensity array", {}, "MS:1000131", "number of detector counts"), nullptr);
            x += "</binaryDataArrayList>\n</chromatogram>\n";
        }
        x += "</chromatogramList>\n";
    }
    x += "</run>\n</mzML>\n";
    if (m_indexed) {
        // Taken before the index list is added, because indexListOffset has to give the position
        // of its first byte.
        const qsizetype indexAt = size + x.size();
        // The spectrum index is written even when there are no spectra, so the count is 1 or 2.
        x += "<indexList count=\"" + QByteArray::number(chromatogramOffsets.empty() ? 1 : 2) + "\">\n";
        auto index = [&](const char* name, const std::vector<std::pair<QByteArray, qsizetype>>& offsets) {
            x += QByteArray("<index name=\"") + name + "\">\n";
            for (const auto& [id, at] : offsets)
                x += "<offset idRef=\"" + id + "\">" + QByteArray::number(at) + "</offset>\n";
            x += "</index>\n";
        };
        index("spectrum", spectrumOffsets);
        if (!chromatogramOffsets.empty())
            index("chromatogram", chromatogramOffsets);
        x += "</indexList>\n<indexListOffset>" + QByteArray::number(indexAt) + "</indexListOffset>\n<fileChecksum>";
        // The checksum covers the file up to and including the opening fileChecksum tag, so this
        // piece must go out before the result is read.
        out(x);
        x = checksum.result().toHex();
        x += "</fileChecksum>\n</indexedmzML>\n";
    }
    out(x);
}

QByteArray MzmlBuilder::build() const
{
    QByteArray x;
    writeTo([&](const QByteArray& piece) { x += piece; });
    return x;
}



bool MzmlBuilder::write(const QString& path) const
{
    // QSaveFile writes to a temporary file and replaces the target at commit, so a failed write
    // leaves an existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    bool written = true;
    // After the first short write the remaining pieces are still generated but no longer written,
    // and the commit is skipped.
    writeTo([&](const QByteArray& piece) { written = written && file.write(piece) == piece.size(); });
    return written && file.commit();
}
