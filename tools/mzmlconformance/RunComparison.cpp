/*
 * Checks our reader against the reference on one run and keeps the first thing on which they part.
 * Our reader goes over the file twice, decoding as it opens and then on demand, and a mismatch
 * between those two readings ends the comparison before the reference's data is looked at.
 * Otherwise spectra and then chromatograms are compared pairwise by position, and only if both
 * readers got through. The comparing helpers return an empty string for "the same", so an empty
 * difference is what lets the next step run.
 */
#include "RunComparison.h"

#include "PwizReference.h"
#include "suite/rawfile/CRawfile.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>
#include <vector>

namespace {

// Sorted by the first array (stably), with the points that are not finite left out.
void normalise(std::vector<double>& x, std::vector<double>& y)
{
    // Sorting indices instead of values keeps each x with its own y. For x = {3, 1, NaN, 1} and y
    // = {10, 20, 30, 40} the order becomes 1, 3, 0, which gives x = {1, 1, 3} and y = {20, 40,
    // 10}.
    std::vector<std::size_t> order;
    // Values past the end of the shorter array have no partner and are dropped. NaN has to go
    // before the sort, because a comparison by < gives no valid ordering with it.
    for (std::size_t i = 0; i < std::min(x.size(), y.size()); ++i)
        if (std::isfinite(x[i]) && std::isfinite(y[i]))
            order.push_back(i);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return x[a] < x[b]; });
    std::vector<double> sx, sy;
    for (std::size_t i : order) {
        sx.push_back(x[i]);
        sy.push_back(y[i]);
    }
    x = std::move(sx);
    y = std::move(sy);
}

// Values must be exactly equal, with no tolerance. They are printed with 17 significant digits,
// enough to tell any two different doubles apart. The index in the message counts from 0, whereas
// spectra and chromatograms are numbered from 1.
QString firstDifference(const std::vector<double>& ours, const std::vector<double>& reference, const char* what)
{
    if (ours.size() != reference.size())
        return QStringLiteral("%1: %2 values where the reference has %3").arg(QLatin1String(what)).arg(ours.size()).arg(reference.size());
    for (std::size_t i = 0; i < ours.size(); ++i)
        if (ours[i] != reference[i])
            return QStringLiteral("%1 %2: %3 where the reference has %4")
                .arg(QLatin1String(what)).arg(i).arg(ours[i], 0, 'g', 17).arg(reference[i], 0, 'g', 17);
    return {};
}

// Takes the reference spectrum by value because normalise rewrites its arrays. The checks run from
// id to arrays and stop at the first mismatch.
QString compareSpectrum(const CRawScan& ours, pwizref::Spectrum ref)
{
    if (ours.Id().toStdString() != ref.id)
        return QStringLiteral("id '%1' where the reference has '%2'").arg(ours.Id(), QString::fromStdString(ref.id));
    // NaN is how ours marks a missing time. Presence is settled before the values are compared,
    // since NaN differs even from itself.
    const bool ourTime = !std::isnan(ours.StartTime());
    if (ourTime != ref.hasTime)
        return ourTime ? QStringLiteral("a time where the reference has none") : QStringLiteral("no time where the reference has one");
    if (ourTime && ours.StartTime() != ref.minutes)
        return QStringLiteral("time %1 where the reference has %2").arg(ours.StartTime(), 0, 'g', 17).arg(ref.minutes, 0, 'g', 17);
    if ((ours.DeviceType() == RawDevice::PDA) != ref.pda)
        return QStringLiteral("detector %1 where the reference has the other").arg(ours.DeviceType());
    // A reference level of 0 or below is not held against ours.
    if (ref.msLevel > 0 && ours.MSLevel() != ref.msLevel)
        return QStringLiteral("MS level %1 where the reference has %2").arg(ours.MSLevel()).arg(ref.msLevel);
    // Only the reference's filter has its white space trimmed and collapsed; ours must already be
    // in that form. The message shows the reference's text as it was before that.
    if (ours.FilterString() != QString::fromStdString(ref.filter).simplified())
        return QStringLiteral("filter '%1' where the reference has '%2'").arg(ours.FilterString(), QString::fromStdString(ref.filter));
    normalise(ref.x, ref.y);
    QString d = firstDifference(ours.Masses(), ref.x, ref.pda ? "wavelength" : "m/z");
    if (d.isEmpty())
        d = firstDifference(ours.Intensities(), ref.y, "intensity");
    return d;
}

// The same scheme as compareSpectrum: a copy to normalise, the id first, then times before values.
QString compareChromatogram(const CRawChromatogram& ours, pwizref::Chromatogram ref)
{
    if (ours.Id.toStdString() != ref.id)
        return QStringLiteral("id '%1' where the reference has '%2'").arg(ours.Id, QString::fromStdString(ref.id));
    normalise(ref.minutes, ref.values);
    QString d = firstDifference(ours.Times, ref.minutes, "time");
    if (d.isEmpty())
        d = firstDifference(ours.Values, ref.values, "value");
    return d;
}

// What ours gives of a file read one way: every spectrum and chromatogram, or the error.
struct OursRead
{
    // Stays true only while every step succeeds; the loops below test it and stop at the first
    // failure.
    bool read = false;
    QString error, warning;
    int spectra = 0, chromatograms = 0;
    std::vector<std::unique_ptr<CRawScan>> scans;
    std::vector<CRawChromatogram> channels;

    OursRead(const QString& path, int mode)
    {
        CRawfile raw(path, mode);
        read = !raw.IsError() && raw.LoadAllScans();
        // A negative count would turn into a huge size when cast, so it is raised to 0. The slots
        // exist before any decoding, and those after a failure keep their defaults.
        channels.resize(std::size_t(std::max(0, raw.NumChromatograms())));
        for (int i = 0; read && i < raw.NumSpectra(); ++i) {
            scans.push_back(raw.GetSpectrum(i));
            read = scans.back() != nullptr;
        }
        for (int i = 0; read && i < raw.NumChromatograms(); ++i)
            read = raw.GetChromatogram(i, channels[std::size_t(i)]);
        // Taken after the loops, so that the texts are those left once the arrays have been
        // decoded, which on demand happens only there.
        error = raw.GetErrorText();
        warning = raw.GetWarningText();
        spectra = raw.NumSpectra();
        chromatograms = raw.NumChromatograms();
    }
};

// Where attaching (every array decoded as the reading finds it) and opening on demand (arrays
// decoded afterwards) part: both must give the same.
QString firstDifference(const OursRead& a, const OursRead& b)
{
    if (a.read != b.read || a.error != b.error || a.warning != b.warning)
        return QStringLiteral("'%1' (%2) where opened on demand '%3' (%4)").arg(a.error, a.warning, b.error, b.warning);
    if (a.scans.size() != b.scans.size() || a.channels.size() != b.channels.size())
        return QStringLiteral("another number of spectra or chromatograms than opened on demand");
    // Two missing times count as equal. The plain != would report them as different, hence the
    // separate NaN tests.
    for (std::size_t i = 0; i < a.scans.size(); ++i)
        if (a.scans[i]->Id() != b.scans[i]->Id() || a.scans[i]->Masses() != b.scans[i]->Masses() ||
            a.scans[i]->Intensities() != b.scans[i]->Intensities() ||
            std::isnan(a.scans[i]->StartTime()) != std::isnan(b.scans[i]->StartTime()) ||
            (!std::isnan(a.scans[i]->StartTime()) && a.scans[i]->StartTime() != b.scans[i]->StartTime()))
            return QStringLiteral("spectrum %1 is not as opened on demand").arg(i + 1);
    for (std::size_t i = 0; i < a.channels.size(); ++i)
        if (a.channels[i].Times != b.channels[i].Times || a.channels[i].Values != b.channels[i].Values)
            return QStringLiteral("chromatogram %1 is not as opened on demand").arg(i + 1);
    return {};
}

}

RunComparison RunComparison::of(const QString& path, const QString& referencePath)
{
    RunComparison r;
    pwizref::Run ref;
    std::string error;
    // Only the reference is given the other path; both of our readings below use `path`.
    r.referenceRead = pwizref::read((referencePath.isEmpty() ? path : referencePath).toStdString(), ref, error);
    r.referenceError = QString::fromStdString(error).simplified();

    // As the program attaches a run; opened on demand it must give the same.
    const OursRead ours(path, CRawfile::OpenDecodeAll);
    const OursRead onDemand(path, CRawfile::OpenOnDemand);
    const QString parted = firstDifference(ours, onDemand);
    r.oursRead = ours.read;
    r.oursError = ours.error;
    r.oursWarning = ours.warning;
    r.spectra = ours.spectra;
    r.chromatograms = ours.chromatograms;
    // Reported even when the reference could not read its file. `agree` stays false on this
    // return.
    if (!parted.isEmpty()) {
        r.difference = QStringLiteral("attached: ") + parted;
        return r;
    }
    // Leaves `agree` false and `difference` empty: nothing was compared.
    if (!r.referenceRead || !r.oursRead)
        return r;

    const auto& spectra = ours.scans;
    const auto& chromatograms = ours.channels;
    // A difference in number also keeps the loops below from running, so an index valid for ours
    // is valid for the reference too.
    if (spectra.size() != ref.spectra.size())
        r.difference = QStringLiteral("%1 spectra where the reference has %2").arg(spectra.size()).arg(ref.spectra.size());
    for (std::size_t i = 0; r.difference.isEmpty() && i < spectra.size(); ++i)
        if (const QString d = compareSpectrum(*spectra[i], ref.spectra[i]); !d.isEmpty())
            r.difference = QStringLiteral("spectrum %1: %2").arg(i + 1).arg(d);
    if (r.difference.isEmpty() && chromatograms.size() != ref.chromatograms.size())
        r.difference = QStringLiteral("%1 chromatograms where the reference has %2").arg(chromatograms.size()).arg(ref.chromatograms.size());
    for (std::size_t i = 0; r.difference.isEmpty() && i < chromatograms.size(); ++i)
        if (const QString d = compareChromatogram(chromatograms[i], ref.chromatograms[i]); !d.isEmpty())
            r.difference = QStringLiteral("chromatogram %1: %2").arg(i + 1).arg(d);
    r.agree = r.difference.isEmpty();
    return r;
}
