#pragma once

#include "framework/Types.h"

class CFilter;

// A scan filter in the form the scan-filter combo box edits: its text, with blanks collapsed,
// and the mass precision its masses are shown with.
class CKC_FilterStruct
{
public:
    // The three sizes are kept for the callers' sake (the program passes 9, 2, 2); the second is
    // the starting mass precision.
    CKC_FilterStruct(int parts = 9, int massPrecision = 2, int reserved = 2);

    // Takes a filter text (as CFilter::GetFilterString gives it); an empty text selects every
    // scan. Always reads: a filter is any text.
    BOOL ParseFilterStructString(const CString& text);
    // The filter text as the combo box shows it.
    CString GetFilterStructString() const { return m_strFilter; }
    // Writes the filter into a method filter (text and mass precision).
    void ToCFilter(CFilter& filter) const;

    int MassPrecision() const { return m_nMassPrecision; }
    void MassPrecision(int precision) { m_nMassPrecision = precision; }

    bool operator==(const CKC_FilterStruct&) const = default;

private:
    int m_nParts;
    int m_nMassPrecision;
    int m_nReserved;
    CString m_strFilter;
};
