#pragma once

#include "framework/Types.h"

// A sample row of a sequence: which raw file it names and what the sample is.
class CSeqRow
{
public:
    CString RawFile() const { return m_rawFile; }
    void RawFile(const CString& name) { m_rawFile = name; }
    CString SampleName() const { return m_sampleName; }
    void SampleName(const CString& name) { m_sampleName = name; }
    CString SampleId() const { return m_sampleId; }
    void SampleId(const CString& id) { m_sampleId = id; }
    int SampleType() const { return m_sampleType; }
    void SampleType(int type) { m_sampleType = type; }

    bool operator==(const CSeqRow&) const = default;

private:
    CString m_rawFile;
    CString m_sampleName;
    CString m_sampleId;
    int m_sampleType = 0;
};
