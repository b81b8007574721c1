#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

// Builds small mzML runs with chosen chromatographic peaks, for tests and benchmarks.
//
// A run has MS scans evenly spaced in time that cycle through scan events (MS level, filter
// string, scan window, precursor); each peak is an ion at one m/z whose intensity follows a
// Gaussian in time (apex time, sigma, height), in every event or in one. Noise (uniform, fixed
// seed) can be added to every ion, and random background ions to every scan. PDA spectra
// (absorbance over a wavelength grid, Gaussian in time and in wavelength) and chromatograms of
// other detectors (UV absorption, emission, pressure...) can be added. The encoding is chosen
// freely: zlib or not, 32 or 64-bit floats, 32-bit integer intensities, indexed or not, times in
// minutes or seconds, array types written directly or through parameter groups.
//
// The values a builder writes are rounded to the precision they are stored in, and spectra() and
// chromatograms() give them back exactly, so a test can compare what a reader decodes with ==.
class MzmlBuilder
{
public:
    struct ScanEvent
    {
        int msLevel = 1;
        QString filter;             // empty: no filter string is written
        double lowMz = 100.0;       // scan window; ions outside it are not recorded
        double highMz = 1000.0;
        double precursorMz = 0.0;   // written as the selected ion when not 0
    };
    struct Peak
    {
        double rt = 1.0;            // apex, minutes
        double width = 0.05;        // sigma, minutes
        double height = 1000.0;
        double mz = 200.0;          // m/z (MS), wavelength (PDA); unused for channels
        int event = -1;             // the scan event it appears in, -1 for all
        double band = 10.0;         // PDA: sigma over the wavelengths, nm
    };
    enum class ChannelKind { Absorption, Emission, Radiation, Pressure, Untyped, TotalIonCurrent };
    struct Channel
    {
        QString id;
        ChannelKind kind = ChannelKind::Absorption;
        int points = 600;
        double start = 0.0, end = 10.0;   // minutes
        double baseline = 0.0;
        QList<Peak> peaks;                // mz unused
    };

    struct Spectrum
    {
        QString id;
        double time = 0.0;          // minutes, as a reader computes them from the file
        double fileTime = 0.0;      // the number the file writes (minutes or seconds)
        int msLevel = 1;            // 0 for PDA
        bool pda = false;
        QString filter;
        std::vector<double> x;      // m/z or nm
        std::vector<double> y;
    };
    struct Chromatogram
    {
        QString id;
        std::vector<double> times;  // minutes, as a reader computes them from the file
        std::vector<double> fileTimes;   // the numbers the file writes
        std::vector<double> values;
    };

    MzmlBuilder();

    // The MS scans: how many and over which times (minutes). 0 scans: no MS data.
    MzmlBuilder& scans(int count, double startMinutes, double endMinutes);
    // Scan events the MS scans cycle through; without any, one MS1 event without a filter.
    MzmlBuilder& event(const ScanEvent& e);
    MzmlBuilder& peak(const Peak& p);
    MzmlBuilder& peak(double rt, double width, double height, double mz, int event = -1);
    // Uniform noise in [0, level) added to every recorded ion and channel sample.
    MzmlBuilder& noise(double level, std::uint32_t seed = 1);
    // `count` random ions per scan, m/z uniform in the scan window, intensity uniform in [0, level).
    MzmlBuilder& background(int count, double level, std::uint32_t seed = 7);
    // Profile spectra: every ion becomes a Gaussian in m/z (sigma) sampled on a grid of `step`.
    MzmlBuilder& profile(double sigma = 0.01, double step = 0.005);
    // PDA spectra: count spectra over the times, wavelengths from low to high in steps.
    MzmlBuilder& pda(int count, double startMinutes, double endMinutes, double lowNm = 200.0, double highNm = 400.0,
                     double stepNm = 2.0, bool radiationTerm = true);
    MzmlBuilder& pdaPeak(const Peak& p);
    MzmlBuilder& channel(const Channel& c);

    // Encoding.
    MzmlBuilder& zlib(bool on = true);
    MzmlBuilder& mz64(bool on = true);
    MzmlBuilder& intensity64(bool on = true);
    MzmlBuilder& intensityInt32(bool on = true);
    MzmlBuilder& indexed(bool on = true);
    MzmlBuilder& timesInSeconds(bool on = true);
    MzmlBuilder& paramGroups(bool on = true);
    MzmlBuilder& wrapBase64(bool on = true);   // break the base64 text into lines of 76

    // The spectra in file order and the chromatograms, with the values as stored.
    std::vector<Spectrum> spectra() const;
    std::vector<Chromatogram> chromatograms() const;

    QByteArray build() const;
    // Writes the file as build() makes it, a spectrum at a time (a run of any size).
    bool write(const QString& path) const;

private:
    void writeTo(const std::function<void(const QByteArray&)>& sink) const;
    double stored(double v, bool wide) const;
    double storedIntensity(double v) const;
    Spectrum msScan(int index) const;
    Spectrum pdaScan(int index) const;
    Chromatogram channelData(const Channel& c) const;

    int m_scans = 0;
    double m_start = 0.0, m_end = 10.0;
    QList<ScanEvent> m_events;
    QList<Peak> m_peaks;
    double m_noise = 0.0;
    std::uint32_t m_noiseSeed = 1;
    int m_background = 0;
    double m_backgroundLevel = 0.0;
    std::uint32_t m_backgroundSeed = 7;
    bool m_profile = false;
    double m_profileSigma = 0.01, m_profileStep = 0.005;
    int m_pdaCount = 0;
    double m_pdaStart = 0.0, m_pdaEnd = 0.0, m_pdaLow = 200.0, m_pdaHigh = 400.0, m_pdaStep = 2.0;
    bool m_pdaTerm = true;
    QList<Peak> m_pdaPeaks;
    QList<Channel> m_channels;

    bool m_zlib = true;
    bool m_mz64 = true;
    bool m_int64 = false;
    bool m_intInt32 = false;
    bool m_indexed = true;
    bool m_seconds = false;
    bool m_groups = false;
    bool m_wrap = false;
};
