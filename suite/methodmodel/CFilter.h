#pragma once

#include "framework/Types.h"

// A scan filter: the text that selects the scans of a trace ("+ c EI Full ms [50.00-650.00]",
// the mzML filter string of a run) and the mass precision its masses are shown with. An empty
// filter selects every scan.
class CFilter
{
public:
    CFilter() = default;
    explicit CFilter(const CString& text, int massPrecision = -1) : m_text(text.trimmed()), m_precision(massPrecision) {}

    // The filter's text with its masses at `precision` decimals (the filter's own precision when
    // negative; the text as stored when that is negative too). Masses are the numbers inside
    // square brackets and the precursor masses before "@". The two further arguments are kept
    // for the callers' sake (the program passes -1 and 2) and do not change the text.
    CString GetFilterString(int precision = -1, int reserved1 = -1, int reserved2 = 2) const;

    int FilterMassPrecision() const { return m_precision; }
    void FilterMassPrecision(int precision) { m_precision = precision; }

    CString FilterText() const { return m_text; }
    void SetFilterString(const CString& text) { m_text = text.trimmed(); }
    BOOL IsEmpty() const { return m_text.isEmpty(); }

    bool operator==(const CFilter&) const = default;

private:
    CString m_text;
    int m_precision = -1;
};
