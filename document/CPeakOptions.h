#pragma once

#include "framework/Types.h"

// The peak display options the previews share through the document: a word of flags and the
// margin (minutes) shown around a component's peak window.
class CPeakOptions
{
public:
    void SetFlag(DWORD flag, BOOL on) { m_dwFlags = on ? (m_dwFlags | flag) : (m_dwFlags & ~flag); }
    BOOL IsFlagSet(DWORD flag) const { return (m_dwFlags & flag) != 0; }
    DWORD Flags() const { return m_dwFlags; }

    double PeakWindowMargin() const { return m_dPeakWindowMargin; }
    void PeakWindowMargin(double minutes) { m_dPeakWindowMargin = minutes; }

private:
    DWORD m_dwFlags = 0;
    double m_dPeakWindowMargin = 0.5;
};
