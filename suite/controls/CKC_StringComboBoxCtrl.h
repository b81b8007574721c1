#pragma once

#include "framework/Types.h"
#include "suite/controls/CKC_Validating.h"

#include <QComboBox>

// An editable combo box whose edit holds a text of at most a given number of characters.
class CKC_StringComboBoxCtrl : public QComboBox, public CKC_Validating
{
    Q_OBJECT

public:
    explicit CKC_StringComboBoxCtrl(QWidget* parent = nullptr);

    // Edit text and most characters (0: no limit); a later call replaces both.
    void Initialize(const CString& text, int maxChars, int reserved1 = 0, int reserved2 = 0);

    CString GetString() const { return currentText(); }
    void SetString(const CString& text) { setEditText(text); }

    bool Validate() override { return true; }
};
