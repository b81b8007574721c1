#pragma once

#include "suite/rawfile/RawTypes.h"

// The summary of one data object of a raw file: which detector it is, which scans it holds, the
// time they span and the mass (or wavelength) limits they cover.
struct RunHeaderRecord
{
    int DeviceType = RawDevice::None;
    int ControllerIndex = 0;          // 1 for the first controller of its kind
    int NumScans = 0;                 // scans (spectra) or points (channels)
    int FirstScan = 0;                // 1 when there is a scan, else 0
    int LastScan = 0;
    double StartTime = 0.0;           // minutes
    double EndTime = 0.0;             // minutes
    double LowMass = 0.0;             // m/z for MS, nm for PDA, 0 for channels
    double HighMass = 0.0;
    int MassPrecision = 2;            // decimals of the masses the file writes
    int FilterMassPrecision = 2;      // decimals of the masses in the scan filters
};

class CRunHeader
{
public:
    CRunHeader() = default;
    explicit CRunHeader(const RunHeaderRecord& record) : m_record(record) {}

    const RunHeaderRecord& RunHeader() const { return m_record; }
    RunHeaderRecord& RunHeader() { return m_record; }

    double StartTime() const { return m_record.StartTime; }
    double EndTime() const { return m_record.EndTime; }
    double LowMass() const { return m_record.LowMass; }
    double HighMass() const { return m_record.HighMass; }
    int FilterMassPrecision() const { return m_record.FilterMassPrecision; }
    int MassPrecision() const { return m_record.MassPrecision; }

private:
    RunHeaderRecord m_record;
};
