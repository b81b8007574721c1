#pragma once

#include "framework/Types.h"
#include "suite/controls/CKC_FilterStruct.h"
#include "suite/controls/CKC_Validating.h"

#include <QComboBox>

// An editable combo box of the scan filters of a raw file: the list holds the run's filter
// texts with their masses at the raw data's mass precision; the edit holds the chosen or typed
// filter. An empty edit selects every scan.
class CKC_ScanFilterComboBoxCtrl : public QComboBox, public CKC_Validating
{
    Q_OBJECT

public:
    explicit CKC_ScanFilterComboBoxCtrl(QWidget* parent = nullptr);

    // Fills the list (the edit text stays); the program passes (filters, 8, mass precision, 2).
    // The first and last numbers are kept for the callers' sake.
    void Initialize(const CStringArray& filters, int reserved1, int massPrecision, int reserved2);
    void ReInitialize(const CStringArray& filters, int reserved1, int massPrecision, int reserved2);

    int MassPrecision() const { return m_nMassPrecision; }

    // Data exchange with a filter structure.
    void SetFilterStruct(const CKC_FilterStruct& filter);
    void GetFilterStruct(CKC_FilterStruct& filter) const;

    bool Validate() override { return true; }

private:
    int m_nMassPrecision = 2;
};
