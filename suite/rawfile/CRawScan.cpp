#include "suite/rawfile/CRawScan.h"

#include <algorithm>

CRawScan::CRawScan(std::vector<CRawPeak> peaks, bool centroid) : m_peaks(std::move(peaks)), m_centroid(centroid) {}

void CRawScan::SetScanInfo(int scanNumber, double startTime, int deviceType, int msLevel, const QString& filter,
                           const QString& id, double precursorMass, double lowMass, double highMass)
{
    m_scanNumber = scanNumber;
    m_startTime = startTime;
    m_deviceType = deviceType;
    m_msLevel = msLevel;
    m_filter = filter;
    m_id = id;
    m_precursorMass = precursorMass;
    m_lowMass = lowMass;
    m_highMass = highMass;
}

std::vector<double> CRawScan::Masses() const
{
    std::vector<double> out(m_peaks.size());
    std::transform(m_peaks.begin(), m_peaks.end(), out.begin(), [](const CRawPeak& p) { return p.Mass; });
    return out;
}

std::vector<double> CRawScan::Intensities() const
{
    std::vector<double> out(m_peaks.size());
    std::transform(m_peaks.begin(), m_peaks.end(), out.begin(), [](const CRawPeak& p) { return p.Intensity; });
    return out;
}

double CRawScan::TotalIntensity() const
{
    double sum = 0.0;
    for (const CRawPeak& p : m_peaks)
        sum += p.Intensity;
    return sum;
}

CRawPeak CRawScan::BasePeak() const
{
    auto it = std::max_element(m_peaks.begin(), m_peaks.end(),
                               [](const CRawPeak& a, const CRawPeak& b) { return a.Intensity < b.Intensity; });
    return it == m_peaks.end() ? CRawPeak{} : *it;
}

// Centroiding of profile data: every local maximum of the profile becomes one peak. Its height is
// the maximum's intensity; its mass is the intensity-weighted mean of the points on the maximum's
// slopes that stand at half its height or more, so a symmetric profile peak is centred exactly and
// neighbouring peaks do not pull on each other. A plateau gives one peak at its first point.
void CRawScan::ToCentroid()
{
    if (m_centroid)
        return;
    const std::size_t n = m_peaks.size();
    auto at = [&](std::ptrdiff_t i) { return (i < 0 || std::size_t(i) >= n) ? 0.0 : m_peaks[std::size_t(i)].Intensity; };
    std::vector<CRawPeak> centroids;
    for (std::size_t i = 0; i < n; ++i) {
        const double apex = m_peaks[i].Intensity;
        if (apex <= 0.0 || !(apex > at(std::ptrdiff_t(i) - 1)) || apex < at(std::ptrdiff_t(i) + 1))
            continue;
        const double half = apex * 0.5;
        double weight = 0.0, moment = 0.0;
        // Walk down both slopes while the profile keeps falling and stays above half height.
        for (std::ptrdiff_t j = std::ptrdiff_t(i); j >= 0; --j) {
            const double v = m_peaks[std::size_t(j)].Intensity;
            if (v < half || (j < std::ptrdiff_t(i) && v > at(j + 1)))
                break;
            weight += v;
            moment += v * m_peaks[std::size_t(j)].Mass;
        }
        for (std::size_t j = i + 1; j < n; ++j) {
            const double v = m_peaks[j].Intensity;
            if (v < half || v > m_peaks[j - 1].Intensity)
                break;
            weight += v;
            moment += v * m_peaks[j].Mass;
        }
        centroids.push_back({apex, moment / weight});
    }
    m_peaks = std::move(centroids);
    m_centroid = true;
}

const CRawPeak* CRawScan::FindPeakPosition(double mass, int) const
{
    auto it = std::lower_bound(m_peaks.begin(), m_peaks.end(), mass,
                               [](const CRawPeak& p, double m) { return p.Mass < m; });
    return it == m_peaks.end() ? nullptr : &*it;
}
