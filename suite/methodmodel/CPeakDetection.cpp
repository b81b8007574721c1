/*
 * Resizes and indexes the two range lists, answering an index outside a list with a stand-by (0,
 * 0) range instead of failing.
 */
#include "suite/methodmodel/CPeakDetection.h"

#include "suite/methodmodel/ListAccess.h"

using namespace methodmodel;

void CPeakDetection::NumberMassRanges(int count) { resizeTo(m_ranges1, count); }
void CPeakDetection::NumberMassRanges2(int count) { resizeTo(m_ranges2, count); }

CMassRange& CPeakDetection::operator[](int i)
{
    if (CMassRange* r = itemAt(m_ranges1, i))
        return *r;
    // Cleared on each use, so values written through an earlier bad index do not reappear. Both
    // lists share this one object.
    m_scratchRange = CMassRange();
    return m_scratchRange;
}

const CMassRange& CPeakDetection::operator[](int i) const
{
    // A const call cannot reset the member, so it answers with a constant.
    static const CMassRange none;
    const CMassRange* r = itemAt(m_ranges1, i);
    return r ? *r : none;
}

CMassRange& CPeakDetection::MassRanges2(int i)
{
    if (CMassRange* r = itemAt(m_ranges2, i))
        return *r;
    m_scratchRange = CMassRange();
    return m_scratchRange;
}

const CMassRange& CPeakDetection::MassRanges2(int i) const
{
    static const CMassRange none;
    const CMassRange* r = itemAt(m_ranges2, i);
    return r ? *r : none;
}
