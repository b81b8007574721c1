#pragma once

#include "document/CExactFieldValues.h"
#include "document/CMethodRawPrecision.h"
#include "document/CTirrelDlg.h"
#include "document/CTraceControls.h"
#include "qual/CQualPageBase.h"
#include "suite/controls/CKC_FilterStruct.h"
#include "suite/methodmodel/CTirrelEventDefinitions.h"
#include "suite/methodmodel/KI_RngStruct.h"

#include <memory>

class CPeakDetection;

// The "Identification" tab of the Qual page group (template 6147): the method's qualitative
// peak detection through a working copy (the detector, the scan filter, the traces and their
// ranges, the delay, the selected retention time window, the algorithm with its parameters, the
// peak limits). OK writes the copy into the method, re-detects on an attached raw file and
// tells the previews; Cancel takes the method's settings again; the detector decides which of
// the other Qual pages can be reached. Advanced... opens the settings of the algorithm in use
// that the page does not show; under Merrow it opens the event list of the method, beside the
// page.
//
// The page registers its working copy with the document while it lives, so that a change of the
// method's mass settings reaches the copy too.
class CQualIdentView : public CQualPageBase, public QualIdentViewIds, public CTirrelDlg::Owner
{
public:
    CQualIdentView();
    ~CQualIdentView() override;

    void OnInitialUpdate() override;
    void OnUpdate(CView* sender, long hint, QObject* hintObject) override;
    BOOL AreControlsValid() override;
    BOOL ValidatePage() override;
    void OnOK() override;

    // The event list's owner side: an edited list replaces the working copy's and is applied.
    void ApplyEventList(const CTirrelEventList& events);
    void OnEventListEdited() { SetModified(); }
    bool CommitEventList(const CTirrelEventList& events) override;
    int EventTimeDecimals() const override;

    const CPeakDetection* GetWorkingCopy() const { return m_pWorking.get(); }

protected:
    bool DoDataExchange(bool save) override;
    void SetModified() override;
    void ClearModified() override;
    int HelpContext() const override;
    bool SavesPanelHeight() const override { return true; }
    CString AuditLabel(size_t row) const override;
    CString AuditValue(size_t row) const override;
    bool IsAudited(size_t row) const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // --- the working copy, loading and storing (CQualIdentView.cpp)
    void NewWorkingCopy();
    void LoadMassRanges(int which);
    void SaveMassRanges(int which);
    void LoadRTWindow();
    void SaveRTWindow();
    void LoadScanFilter();
    void SaveScanFilter();
    int RawMassDecimals();
    void InitializeEdits();
    void InitializeRangeEdits();
    void Reload();
    void OnCancelQualIdent();
    void OnSaveAsDefault();
    void OnAdvancedQualIdent();
    void OnAutoCalcInitialEvents();
    BOOL HasRTRange() const;
    void FocusEdit(int id);
    void ReDetect();

    // --- detector, traces, ranges, algorithm sets, pictures, picks (CQualIdentTraces.cpp)
    void FillDetectorTypeCombo();
    void FillPeakDetectCombo();
    void FillTrace1Combo(int index);
    void UpdateOperatorCombo(int trace1Type);
    void UpdateTraceControls(int trace1Type, bool trace2InUse);
    void LoadTraceSelection();
    void LoadTraceControls();
    void SaveTraceSelection();
    int Trace1TypeOfIndex(int index) const;
    BOOL CheckMassRange1();
    BOOL CheckMassRange2();
    void ShowAlgorithmControls(int algorithm);
    void UpdateTopPeaksControls(BOOL markModified);
    void UpdateRelHeightControls(BOOL markModified);
    void UpdateConstrainWidthControls(BOOL markModified);
    void UpdateValleyControls(BOOL markModified);
    void UpdateAutoCalcEnabling();
    BOOL CheckSmoothingOdd(BOOL showMessage);
    void EnableTabsByDetector();
    void OnSelchangeTrace1();
    void OnSelchangeTraceOperator();
    void OnDetectorTypeChange();
    void RestoreDetector(int oldIndex, const CPeakDetection& before);
    void OnSelchangePeakDetect();
    void ShowPictures(int editId, bool show);
    void InsertPickedMass(const QObject* priorFocus);

    // --- audit and the event list (CQualIdentAudit.cpp)
    static std::vector<QualAuditRow> AuditRows();
    void FillEventList();
    // The page's list and an open event-list dialog show the working copy's events.
    void RefreshEventList();
    QStringList EventRowTexts(const struct CTirrelEvent& event) const;
    // "Initial Val:<event>:<value>" of each initial event of the list, in list order.
    QStringList CollectInitialValueRows(const CTirrelEventList& events) const;
    void AuditOndrelAdvanced(const CPeakDetection& before);
    // One record per initial value that the committed list changed (added and removed ones
    // too), against the list the method held before.
    void AuditInitialValues(const CTirrelEventList& before);
    void AuditHighestPeakSwitch();

    std::unique_ptr<CPeakDetection> m_pWorking;
    CTraceControls m_traces;
    CExactFieldValues m_shown;
    CTirrelEventDefinitions m_eventDefinitions;
    CKC_FilterStruct m_filter{9, 2, 2};
    KI_RngStruct<double> m_rtRanges;
    KI_RngStruct<double> m_ranges1;
    KI_RngStruct<double> m_ranges2;
    CMethodRawPrecision m_methodRawPrecision;
    int m_nFilterDecimals = 2;
    int m_nTrace1Index = -1;
    int m_nTrace2Index = -1;
    int m_nDetectorIndex = 0;
    int m_nOperatorIndex = 0;
    int m_nAlgorithmIndex = -1;
    int m_nCurrentDetectorType = 0;
    bool m_bLoading = false;
};
