#pragma once

#include "framework/Types.h"
#include "suite/controls/CKC_Validating.h"
#include "suite/methodmodel/KI_RngStruct.h"

#include <QLineEdit>

// An edit for a list of (low, high) ranges inside two bounds. A range is written "low-high"
// (or one value for a range of no width); ranges are separated by the list separator and a
// blank: "127.0-129.0, 50.5". When validated it refuses text that does not read as such a list
// or a value outside the bounds with a message, and keeps the focus.
class CKC_DoubleRangeEditCtrl : public QLineEdit, public CKC_Validating
{
    Q_OBJECT

public:
    explicit CKC_DoubleRangeEditCtrl(QWidget* parent = nullptr);

    // Ranges, bounds, width of one value and decimals. The callers pass further flags after
    // the decimals; they are kept for the callers' sake and change nothing.
    template <class... Flags>
    void Initialize(const KI_RngStruct<double>& ranges, double lowerBound, double upperBound, int width,
                    int decimals, Flags...)
    {
        InitializeRanges(ranges, lowerBound, upperBound, width, decimals);
    }
    void InitializeRanges(const KI_RngStruct<double>& ranges, double lowerBound, double upperBound, int width,
                          int decimals);

    // The typed ranges (each low <= high); false when the text does not read as a list of
    // ranges (ranges unchanged then). Bounds are Validate's business.
    bool GetRanges(KI_RngStruct<double>& ranges) const;
    void SetRanges(const KI_RngStruct<double>& ranges);

    // The text of a list of ranges at decimals, as the edit shows it.
    static CString FormatRanges(const QList<KI_Pair<double>>& list, int decimals);
    // Reads text as a list of ranges; false when it does not read.
    static bool ParseRanges(const CString& text, QList<KI_Pair<double>>& list);

    double LowerBound() const { return m_dLower; }
    double UpperBound() const { return m_dUpper; }
    int Decimals() const { return m_nDecimals; }

    bool Validate() override;

private:
    double m_dLower = -1e300;
    double m_dUpper = 1e300;
    int m_nDecimals = 2;
};
