#pragma once

#include "framework/Types.h"
#include "suite/controls/CKC_Validating.h"

#include <QLineEdit>

// An edit for one floating-point value with its limits and decimals. It shows the value at its
// decimals; when validated it refuses text that is no number or lies outside [minimum, maximum]
// with a message, keeps the focus and selects the text.
class CKC_DoubleEditCtrl : public QLineEdit, public CKC_Validating
{
    Q_OBJECT

public:
    explicit CKC_DoubleEditCtrl(QWidget* parent = nullptr);

    // Value, accepted range, most characters and decimals; a later call replaces all of them.
    // The flags are kept for the callers' sake and change nothing.
    void Initialize(double value, double minimum, double maximum, int width, int decimals, int flag = 0,
                    int flags = 0);

    // The typed value; false when the text is no number (value unchanged then).
    bool GetValue(double& value) const;
    double GetValue() const;
    void SetValue(double value);

    double Minimum() const { return m_dMin; }
    double Maximum() const { return m_dMax; }
    int Decimals() const { return m_nDecimals; }

    bool Validate() override;

private:
    double m_dMin = -1e300;
    double m_dMax = 1e300;
    int m_nDecimals = 2;
};
