#pragma once

#include "framework/Types.h"

// A calibration, QC, surrogate or dilution level: a name, an amount (the dilution factor for a
// dilution level) and a tolerance in % (the "%Test" of QC levels).
class CLevel
{
public:
    // The name a new level carries: the levels page refuses it, so a level the user inserted
    // must be named before it can be applied.
    static inline const CString NewLevelName = QStringLiteral("<New>");

    CLevel() = default;
    CLevel(const CString& name, double amount, double tolerance = 0.0)
        : m_name(name), m_amount(amount), m_tolerance(tolerance) {}

    CString LevelName() const { return m_name; }
    void LevelName(const CString& name) { m_name = name; }
    double BaseAmount() const { return m_amount; }
    void BaseAmount(double amount) { m_amount = amount; }
    double Tolerance() const { return m_tolerance; }
    void Tolerance(double tolerance) { m_tolerance = tolerance; }

    bool operator==(const CLevel&) const = default;

private:
    CString m_name = NewLevelName;
    double m_amount = 0.0;
    double m_tolerance = 0.0;
};
