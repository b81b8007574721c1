#pragma once

#include "framework/Types.h"

// The amount of one target compound in the most concentrated standard of a dilution series.
class CDilBaseAmount
{
public:
    CDilBaseAmount() = default;
    CDilBaseAmount(const CString& componentName, double amount) : m_name(componentName), m_amount(amount) {}

    CString ComponentName() const { return m_name; }
    void ComponentName(const CString& name) { m_name = name; }
    double Amount() const { return m_amount; }
    void Amount(double amount) { m_amount = amount; }

    bool operator==(const CDilBaseAmount&) const = default;

private:
    CString m_name;
    double m_amount = 0.0;
};
