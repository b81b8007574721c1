#pragma once

#include "suite/rawfile/RawTypes.h"

#include <QString>

#include <vector>

// One point of a scan: intensity first, then the m/z (or, for a PDA scan, the absorbance and the
// wavelength in nm), the order the reference-spectrum code reads them in.
struct CRawPeak
{
    double Intensity = 0.0;
    double Mass = 0.0;
};

// One scan of a raw file, as CRawfile::GetScan hands it out (the caller owns it). The points are
// sorted by mass. A profile scan becomes a peak list with ToCentroid.
class CRawScan
{
public:
    CRawScan() = default;
    CRawScan(std::vector<CRawPeak> peaks, bool centroid);

    // Identity and acquisition settings.
    int ScanNumber() const { return m_scanNumber; }          // position in its data object, from 1
    double StartTime() const { return m_startTime; }         // minutes
    int DeviceType() const { return m_deviceType; }
    int MSLevel() const { return m_msLevel; }                // 0 for a PDA scan
    QString FilterString() const { return m_filter; }
    QString Id() const { return m_id; }                      // the file's native id
    double PrecursorMass() const { return m_precursorMass; } // 0 when the scan has none
    double LowMass() const { return m_lowMass; }             // scan window (or data limits)
    double HighMass() const { return m_highMass; }
    bool IsCentroid() const { return m_centroid; }

    // The points.
    int NumPeaks() const { return int(m_peaks.size()); }
    const CRawPeak* Peaks() const { return m_peaks.data(); }
    const std::vector<CRawPeak>& GetPeaks() const { return m_peaks; }
    std::vector<double> Masses() const;
    std::vector<double> Intensities() const;
    double TotalIntensity() const;
    CRawPeak BasePeak() const;   // the most intense point; zeros for an empty scan

    // Turns profile data into a peak list; a centroid scan stays as it is.
    void ToCentroid();

    // The first point whose mass is not below `mass`, or nullptr when every point lies below it.
    // `mode` is kept for the callers' argument list; 0 is the only mode.
    const CRawPeak* FindPeakPosition(double mass, int mode = 0) const;

    // Filled by the raw file.
    void SetScanInfo(int scanNumber, double startTime, int deviceType, int msLevel, const QString& filter,
                     const QString& id, double precursorMass, double lowMass, double highMass);

private:
    std::vector<CRawPeak> m_peaks;
    bool m_centroid = true;
    int m_scanNumber = 0;
    double m_startTime = 0.0;
    int m_deviceType = RawDevice::MS;
    int m_msLevel = 1;
    QString m_filter;
    QString m_id;
    double m_precursorMass = 0.0;
    double m_lowMass = 0.0;
    double m_highMass = 0.0;
};
