#pragma once

class CRawfile;

// The data a display set plots: a raw file and which of its detectors (and trace) to read.
// The raw file is the caller's; the data object only points at it.
class CDataObj
{
public:
    CDataObj(CRawfile* rawfile, int detectorType, int traceType)
        : m_pRawfile(rawfile), m_nDetectorType(detectorType), m_nTraceType(traceType)
    {
    }

    CRawfile* Rawfile() const { return m_pRawfile; }
    int DetectorType() const { return m_nDetectorType; }
    int TraceType() const { return m_nTraceType; }

private:
    CRawfile* m_pRawfile;
    int m_nDetectorType;
    int m_nTraceType;
};
