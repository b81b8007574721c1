#pragma once

#include "framework/Types.h"

class QObject;
class QWidget;

// The controls of a page that say which trace of the raw file a detection reads: trace 1, the
// operator and trace 2, the two range fields with the labels that say what their ranges are,
// and the scan filter. Both identification pages (Quan and Qual) follow the same rules, each
// with its own control ids:
//  - the trace 1 list offers the detector's types; the trace 2 list the types that may follow
//    trace 1; "+" is not offered beside a whole-signal trace (types 1 and 22);
//  - the trace decides which range labels are on show and whether the second range field is
//    (the first field takes the whole row while the second is hidden);
//  - a range trace needs a range; a pick from a preview goes into the field it is meant for,
//    the newest pick first;
//  - the audit label of each range field follows the labels on show.
// The class holds no state of its own: it works the page's controls by id.
class CTraceControls
{
public:
    struct Ids
    {
        int trace1, traceOperator, trace2;
        int range1, range2;
        int filterLabel, filter;
        int massLabel;     // "&Mass (m/z):" of a single MS range
        int waveLabel;     // "Wavelength (nm):" of a single PDA range
        int mass1Label;    // "Mass&1 (m/z):" of two mass ranges
        int wave1Label;    // "Wavelength &1 (nm) :" of two wavelength ranges
        int bpLabel;       // "&BP:" of a base-peak range beside a mass range
        int mrLabel;       // "&MR:" of that mass range
        int secondLabel;   // "&2:" of the second of two ranges
    };

    CTraceControls(QWidget* page, const Ids& ids) : m_pPage(page), m_ids(ids) {}

    // The detector's trace 1 types, ascending; entry `selection` selected (kDefaultTrace: entry
    // 1, the whole-signal trace, for MS and PDA, else entry 0; any other negative value: none).
    // The operator list is filled anew with " ", "-" and "+", `operatorSelection` selected.
    static constexpr int kDefaultTrace = -2;
    void FillTrace1Combo(int detectorType, int selection, int operatorSelection = -1) const;
    // The types that may follow trace 1; with select, entry `trace2Index` (0 when negative).
    void FillTrace2Combo(int trace1Type, bool select, int trace2Index) const;
    // "+" only beside a trace that is not a whole-signal trace. TRUE when a chosen "+" had to go:
    // " " is then selected and the trace 2 list emptied, and the page runs its trace 1 change.
    BOOL UpdateOperatorChoices(int trace1Type) const;
    // The trace 2 list (filled and enabled with an operator, else emptied and disabled), the
    // range labels and fields and the filter, for trace 1's type.
    void LayoutRangeControls(int trace1Type, bool withOperator, int trace2Index) const;

    // The trace types of the lists' selections (-1 without one).
    int Trace1Type(int detectorType) const;
    int Trace2Type(int detectorType) const;

    // The message when a field that the trace needs holds no range; empty when it passes.
    static CString CheckRange1(int detectorType, int trace1Type, int op, int trace2Type, bool empty);
    static CString CheckRange2(int detectorType, int trace1Type, int op, int trace2Type, bool empty);

    // The audit labels of the two fields: prefix and the caption the labels on show give;
    // prefix + "Error" (first) or prefix + "Unknown" (second) when no label fits.
    CString Range1AuditLabel(const CString& prefix) const;
    CString Range2AuditLabel(const CString& prefix) const;

    // A range picked in a preview (hint 13). The field it goes into, by detector, operator,
    // trace 1 and the window that had the focus before the preview (0: none, for a detector
    // other than MS and PDA); switchToRangeTrace tells the page to choose the detector's range
    // trace first (a whole-signal trace without an operator takes no range).
    int PickTarget(int detectorType, int op, int trace1Type, const QObject* priorFocus,
                   BOOL& switchToRangeTrace) const;
    // The field gets "low" (one value) or "low-high", one decimal each, before what it held,
    // separated by the list separator and a blank; it takes the focus.
    void AppendPickedRange(int fieldId, double low, double high) const;
    static CString PickedRangeText(double low, double high);

private:
    bool IsShown(int id) const;
    void Show(int id, bool show) const;
    void Enable(int id, bool enable) const;
    void ShowSingleLabel(int trace1Type, bool enable) const;
    void ShowSecondRange(int trace1Type, bool basePeak, bool mass12, bool wave) const;
    void HideSecondRange() const;
    CString ComboText(int id) const;

    QWidget* m_pPage;
    Ids m_ids;
};
