#pragma once

#include "framework/Types.h"
#include "suite/controls/CKC_Validating.h"

#include <QLineEdit>

// An edit for a text of at most a given number of characters. The limit is kept as the user
// types, so the edit never holds a text it would have to refuse.
class CKC_StringEditCtrl : public QLineEdit, public CKC_Validating
{
    Q_OBJECT

public:
    explicit CKC_StringEditCtrl(QWidget* parent = nullptr);

    // Text and most characters (0: no limit); a later call replaces both.
    void Initialize(const CString& text, int maxChars, int reserved1 = 0, int reserved2 = 0);

    CString GetString() const { return text(); }
    void SetString(const CString& text) { setText(text); }

    bool Validate() override { return true; }
};
