/*
 * Gives indexed access to the dilution levels and the base amounts through the same list helpers,
 * so that both lists treat an index, including one outside the list, in the same way.
 */
#include "suite/methodmodel/COptions.h"

#include "suite/methodmodel/ListAccess.h"

using namespace methodmodel;

CLevel* COptions::GetLevel(int i) { return itemAt(m_levels, i); }
const CLevel* COptions::GetLevel(int i) const { return itemAt(m_levels, i); }
CLevel* COptions::InsertLevel(int i) { return insertAt(m_levels, i); }
void COptions::DeleteLevel(int i) { removeAt(m_levels, i); }

CDilBaseAmount* COptions::GetBaseAmount(int i) { return itemAt(m_baseAmounts, i); }
const CDilBaseAmount* COptions::GetBaseAmount(int i) const { return itemAt(m_baseAmounts, i); }
void COptions::DeleteBaseAmount(int i) { removeAt(m_baseAmounts, i); }
