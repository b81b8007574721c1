#pragma once

#include "framework/Types.h"

// An element constraint: an element symbol (at most two letters), a condition and a number of
// atoms. The setter cuts a longer symbol to its first two characters.
class CIndividualConstraint
{
public:
    static constexpr int MaxSymbolLength = 2;

    CString Element() const { return m_element; }
    void Element(const CString& symbol) { m_element = symbol.left(MaxSymbolLength); }

    int Condition = 0;   // 0 greater than, 1 less than, 2 equal
    int Value = 0;       // number of atoms

    bool operator==(const CIndividualConstraint&) const = default;

private:
    CString m_element;
};
