#pragma once

#include "suite/methodmodel/CBaseIO.h"
#include "suite/methodmodel/CHeader.h"
#include "suite/methodmodel/CPeak.h"
#include "suite/methodmodel/CProcMethod.h"
#include "suite/methodmodel/CSeqRow.h"

#include <QList>
#include <QMap>

// A result file (*.rst): the processing method it was made with, the sample row and raw file it
// processed, and the detected peaks. Peaks are kept per peak order, each order an ordered list
// keyed by name: order 0 holds the peak of each component keyed by the component's name, order
// 1 the peaks of the whole-trace (qualitative) detection keyed by a name the detection gives.
// A plain value; pointers to peaks stay valid until that order's list changes.
class CRsltFile : public CBaseIO
{
public:
    enum PeakOrder : int { COMPONENT_PEAKS = 0, GENERIC_PEAKS = 1 };

    CRsltFile();
    // Reads the result file. The open mode is accepted for the callers' sake: a result file is
    // only ever read here (File > Import takes its method), so a read-only file reads too.
    CRsltFile(const CString& path, int openMode);

    int SaveToDisk() override;

    CHeader& Header() { return m_header; }
    const CHeader& Header() const { return m_header; }

    CProcMethod* GetProcMethod() { return &m_method; }
    const CProcMethod* GetProcMethod() const { return &m_method; }
    void SetProcMethod(const CProcMethod& method);

    CSeqRow* GetSeqRow() { return &m_sampleRow; }
    const CSeqRow* GetSeqRow() const { return &m_sampleRow; }

    CString RawFileName() const { return m_rawFileName; }
    void RawFileName(const CString& path) { m_rawFileName = path; }

    int NumPeaks(int order) const;
    POSITION GetStartPosition(int order) const;   // NULL when the order holds no peak
    // The peak at pos and its key, then advances pos (NULL after the last one).
    void GetNextAssoc(int order, POSITION& pos, CString& key, CPeak*& peak);
    CPeak* GetPeak(int order, const CString& key);   // nullptr when absent
    const CPeak* GetPeak(int order, const CString& key) const;
    // Stores a copy under the key, replacing a peak of the same key in its place.
    void SetPeak(int order, const CString& key, const CPeak& peak);
    BOOL RemovePeak(int order, const CString& key);
    void RemoveAllPeaks();

    bool operator==(const CRsltFile& other) const;

private:
    struct KeyedPeak
    {
        CString key;
        CPeak peak;
        bool operator==(const KeyedPeak&) const = default;
    };

    CHeader m_header;
    CProcMethod m_method;
    CSeqRow m_sampleRow;
    CString m_rawFileName;
    QMap<int, QList<KeyedPeak>> m_peaks;
};
