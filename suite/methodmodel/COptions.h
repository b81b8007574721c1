#pragma once

#include "suite/methodmodel/CDilBaseAmount.h"
#include "suite/methodmodel/CLevel.h"
#include "suite/methodmodel/OptionsRecord.h"

#include <QList>

// The method-wide quantitation options: one record and the two lists of the standard dilution.
// A plain value: copies are deep; compared as a whole. List getters answer nullptr outside the
// list; their pointers stay valid until that list changes.
class COptions
{
public:
    OptionsRecord& Record() { return m_record; }
    const OptionsRecord& Record() const { return m_record; }

    // Dilution levels: the amount of each is its dilution factor.
    int NumDilFactors() const { return int(m_levels.size()); }
    CLevel* GetLevel(int i);
    const CLevel* GetLevel(int i) const;
    CLevel* InsertLevel(int i);   // a new level at i (clamped to the list), returned
    void DeleteLevel(int i);

    // Base amounts of the target compounds.
    int NumDilBaseAmount() const { return int(m_baseAmounts.size()); }
    CDilBaseAmount* GetBaseAmount(int i);
    const CDilBaseAmount* GetBaseAmount(int i) const;
    void AddBaseAmount(const CDilBaseAmount& amount) { m_baseAmounts.append(amount); }
    void DeleteBaseAmount(int i);

    bool operator==(const COptions&) const = default;

private:
    friend class MethodJson;

    OptionsRecord m_record;
    QList<CLevel> m_levels;
    QList<CDilBaseAmount> m_baseAmounts;
};
