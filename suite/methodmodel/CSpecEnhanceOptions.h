/*
 * Wraps the spectrum enhancement record and hands it out by reference, so callers edit it in
 * place.
 */
#pragma once

#include "suite/methodmodel/SpecEnhanceRecord.h"

// The method-wide spectrum enhancement settings.
class CSpecEnhanceOptions
{
public:
    SpecEnhanceRecord& Record() { return m_record; }
    const SpecEnhanceRecord& Record() const { return m_record; }

    bool operator==(const CSpecEnhanceOptions&) const = default;

private:
    SpecEnhanceRecord m_record;
};
