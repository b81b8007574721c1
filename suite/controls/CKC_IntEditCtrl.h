#pragma once

#include "framework/Types.h"
#include "suite/controls/CKC_Validating.h"

#include <QLineEdit>

#include <climits>

// An edit for one whole number with its limits. When validated it refuses text that is no
// whole number or lies outside [minimum, maximum] with a message, keeps the focus and selects
// the text.
class CKC_IntEditCtrl : public QLineEdit, public CKC_Validating
{
    Q_OBJECT

public:
    explicit CKC_IntEditCtrl(QWidget* parent = nullptr);

    // Value, accepted range and most characters; a later call replaces all of them. The flags
    // are kept for the callers' sake and change nothing.
    void Initialize(int value, int minimum, int maximum, int width, int flag = 0, int reserved1 = 0,
                    int reserved2 = 0);

    bool GetValue(int& value) const;
    int GetValue() const;
    void SetValue(int value);

    int Minimum() const { return m_nMin; }
    int Maximum() const { return m_nMax; }

    bool Validate() override;

private:
    int m_nMin = INT_MIN;
    int m_nMax = INT_MAX;
};
