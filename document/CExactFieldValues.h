#pragma once

#include "framework/Types.h"
#include "suite/methodmodel/KI_RngStruct.h"

#include <map>

class CKC_DoubleEditCtrl;
class CKC_DoubleRangeEditCtrl;
class CKC_IntEditCtrl;
class QWidget;

// The values a page's numeric fields were loaded with. A field shows its value at its decimals;
// read back unchanged, that text would round the value (a stored 0.15 shown as "0.1" would
// become 0.1, a 4.7 point count shown as "4" would become 4.0) and change the method without
// the user touching it. So a field whose text is still the one it was loaded with gives back
// the value it was loaded from, whole; any other text is read as typed.
class CExactFieldValues
{
public:
    void Load(CKC_DoubleEditCtrl* edit, double value);
    // False when the text reads as no number (value unchanged then).
    bool Save(const CKC_DoubleEditCtrl* edit, double& value) const;

    // A whole number kept as a double: shown truncated toward zero.
    void Load(CKC_IntEditCtrl* edit, double value);
    bool Save(const CKC_IntEditCtrl* edit, double& value) const;

    void Load(CKC_DoubleRangeEditCtrl* edit, const KI_RngStruct<double>& ranges);
    bool Save(const CKC_DoubleRangeEditCtrl* edit, KI_RngStruct<double>& ranges) const;

    // Whether the field still shows the text it was loaded with.
    bool IsUnchanged(const QWidget* edit) const;

private:
    struct Shown
    {
        CString text;
        double value = 0.0;
        KI_RngStruct<double> ranges;
    };
    const Shown* Find(const QWidget* edit) const;

    std::map<const QWidget*, Shown> m_shown;
};
