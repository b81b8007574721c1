/*
 * Keeps the component's lists behind index-based calls that pass to common list helpers, so that
 * all lists treat an index alike. Calibration, QC and surrogate levels are three parallel families
 * over separate lists, and a change to one leaves the others alone. The mass range accessors
 * return references instead of pointers and therefore need a stand-by object for a bad index.
 */
#include "suite/methodmodel/CComponentIO.h"

#include "suite/methodmodel/ListAccess.h"

#include <algorithm>

using namespace methodmodel;

namespace {

// One order for all three kinds of level. The sort is stable: amounts 10, 5, 10 become 5, then the
// first 10, then the second. An index kept from before the sort may name another level afterwards.
void sortByAmount(QList<CLevel>& levels)
{
    std::stable_sort(levels.begin(), levels.end(),
                     [](const CLevel& a, const CLevel& b) { return a.BaseAmount() < b.BaseAmount(); });
}

}

// The count has to be set before ranges are written: with a count of 2, writing to index 2 lands
// in the scratch range and is lost.
void CComponentIO::NumMassRanges(int count) { resizeTo(m_ranges1, count); }
void CComponentIO::NumMassRanges2(int count) { resizeTo(m_ranges2, count); }

CMassRange& CComponentIO::operator[](int i)
{
    if (CMassRange* r = itemAt(m_ranges1, i))
        return *r;
    // Reset on each bad index, so that values written through an earlier one do not reappear as if
    // they were a range.
    m_scratchRange = CMassRange();
    return m_scratchRange;
}

const CMassRange& CComponentIO::operator[](int i) const
{
    // A const component cannot reset its scratch member, so a bad index reads a constant default
    // range common to all components.
    static const CMassRange none;
    const CMassRange* r = itemAt(m_ranges1, i);
    return r ? *r : none;
}

CMassRange& CComponentIO::MassRanges2(int i)
{
    if (CMassRange* r = itemAt(m_ranges2, i))
        return *r;
    // This is the same scratch object operator[] uses, so a reference from a bad index there is
    // reset here as well.
    m_scratchRange = CMassRange();
    return m_scratchRange;
}

const CMassRange& CComponentIO::MassRanges2(int i) const
{
    static const CMassRange none;
    const CMassRange* r = itemAt(m_ranges2, i);
    return r ? *r : none;
}

CLevel* CComponentIO::GetCalLevel(int i) { return itemAt(m_calLevels, i); }
const CLevel* CComponentIO::GetCalLevel(int i) const { return itemAt(m_calLevels, i); }
CLevel* CComponentIO::InsertCalLevel(int i) { return insertAt(m_calLevels, i); }
void CComponentIO::CalDeleteOne(int i) { removeAt(m_calLevels, i); }
void CComponentIO::SortCalLevelPairs() { sortByAmount(m_calLevels); }

CLevel* CComponentIO::GetQCLevel(int i) { return itemAt(m_qcLevels, i); }
const CLevel* CComponentIO::GetQCLevel(int i) const { return itemAt(m_qcLevels, i); }
CLevel* CComponentIO::InsertQCLevel(int i) { return insertAt(m_qcLevels, i); }
void CComponentIO::QCDeleteOne(int i) { removeAt(m_qcLevels, i); }
void CComponentIO::SortQCLevelPairs() { sortByAmount(m_qcLevels); }

CLevel* CComponentIO::GetSurrogateLevel(int i) { return itemAt(m_surrogateLevels, i); }
const CLevel* CComponentIO::GetSurrogateLevel(int i) const { return itemAt(m_surrogateLevels, i); }
CLevel* CComponentIO::InsertSurrogateLevel(int i) { return insertAt(m_surrogateLevels, i); }
void CComponentIO::SurrogateDeleteOne(int i) { removeAt(m_surrogateLevels, i); }
void CComponentIO::SortSurrogateLevelPairs() { sortByAmount(m_surrogateLevels); }

void CComponentIO::ClearAllCalLevels()
{
    m_calLevels.clear();
    m_qcLevels.clear();
    m_surrogateLevels.clear();
}

void CComponentIO::NumMIPairs(int count) { resizeTo(m_miPairs, count); }
CMIPair* CComponentIO::GetMIPair(int i) { return itemAt(m_miPairs, i); }
const CMIPair* CComponentIO::GetMIPair(int i) const { return itemAt(m_miPairs, i); }
CMIPair* CComponentIO::InsertMIPair(int i) { return insertAt(m_miPairs, i); }
void CComponentIO::DeleteMIPair(int i) { removeAt(m_miPairs, i); }

void CComponentIO::SortMIPairs()
{
    // Only the mass decides; pairs of equal mass keep their order whatever their intensities.
    std::stable_sort(m_miPairs.begin(), m_miPairs.end(),
                     [](const CMIPair& a, const CMIPair& b) { return a.Mass < b.Mass; });
}

// The ions have no sort of their own, so their position is the one given on insertion.
CIonRatioTest* CComponentIO::IonRatioTest(int i) { return itemAt(m_ions, i); }
const CIonRatioTest* CComponentIO::IonRatioTest(int i) const { return itemAt(m_ions, i); }
CIonRatioTest* CComponentIO::InsertIRCEntry(int i) { return insertAt(m_ions, i); }
void CComponentIO::DeleteIRCEntry(int i) { removeAt(m_ions, i); }

bool CComponentIO::operator==(const CComponentIO& o) const
{
    // Lists are compared in order, so the same levels in another order make two components differ.
    // The scratch range is left out, since a write through a bad index is no change to the
    // component. The comparison is written by hand: a new member has to be added here or
    // differences in it go unnoticed.
    return m_name == o.m_name && m_keys == o.m_keys && m_rtReference == o.m_rtReference
        && m_istdReference == o.m_istdReference && m_istdUnits == o.m_istdUnits
        && m_calibrationUnits == o.m_calibrationUnits && m_reportUnits == o.m_reportUnits
        && m_record == o.m_record && m_filter == o.m_filter && m_ranges1 == o.m_ranges1
        && m_ranges2 == o.m_ranges2 && m_waveRange == o.m_waveRange && m_calLevels == o.m_calLevels
        && m_qcLevels == o.m_qcLevels && m_surrogateLevels == o.m_surrogateLevels
        && m_miPairs == o.m_miPairs && m_ions == o.m_ions && m_events == o.m_events;
}
