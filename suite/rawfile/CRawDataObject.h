#pragma once

#include "suite/rawfile/CRunHeader.h"

#include <QString>

#include <vector>

// One detector's data in a raw file (a "virtual controller"): the MS spectra, the PDA spectra, or
// one analog, A/D card or UV channel. Its scans are numbered from 1 in time order; a channel's
// samples count as its scans. Owned by the CRawfile that hands out pointers to it.
class CRawDataObject
{
public:
    int DeviceType() const { return m_header.RunHeader().DeviceType; }
    int ControllerIndex() const { return m_header.RunHeader().ControllerIndex; }
    const CRunHeader& GetRunHeader() const { return m_header; }
    int NumScans() const { return int(m_times.size()); }
    bool HasSpectra() const { return DeviceType() == RawDevice::MS || DeviceType() == RawDevice::PDA; }
    QString Name() const { return m_name; }   // the chromatogram id of a channel

    // Start time of a scan in minutes; -1 for a scan number it does not have.
    double ScanTime(int scan) const;
    // The scan nearest to a time (the earlier one of two equally near), -1 without scans.
    int FindScanPosition(double time) const;

    const std::vector<double>& Times() const { return m_times; }
    // Channels: the value of each sample. Spectra: the index of each scan in the file's spectra.
    const std::vector<double>& Values() const { return m_values; }
    const std::vector<int>& SpectrumIndexes() const { return m_spectra; }

private:
    friend class CRawfile;
    QString m_name;
    CRunHeader m_header;
    std::vector<double> m_times;
    std::vector<double> m_values;
    std::vector<int> m_spectra;
};
