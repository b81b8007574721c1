/*
 * Carries a scan filter between the combo box and a method filter: its text has blanks collapsed
 * when taken in, and goes out together with the mass precision.
 */
#include "suite/controls/CKC_FilterStruct.h"

#include "suite/methodmodel/CFilter.h"

CKC_FilterStruct::CKC_FilterStruct(int parts, int massPrecision, int reserved)
    : m_nParts(parts), m_nMassPrecision(massPrecision), m_nReserved(reserved)
{
}

BOOL CKC_FilterStruct::ParseFilterStructString(const CString& text)
{
    m_strFilter = text.simplified();
    return true;
}

void CKC_FilterStruct::ToCFilter(CFilter& filter) const
{
    filter.SetFilterString(m_strFilter);
    filter.FilterMassPrecision(m_nMassPrecision);
}
