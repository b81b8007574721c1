#pragma once

#include "quan/CQuanPageBase.h"
#include "resources/QuanControlIds.h"
#include "suite/controls/CKC_FilterStruct.h"
#include "suite/methodmodel/KI_RngStruct.h"

#include <QDateTime>

#include <memory>

// The "Identification" tab of the Quan page group (template 6146): where components are
// created, chosen, renamed and identified. Unlike the other Quan pages it edits a component
// copy of its own and commits it into the method itself, adding or renaming on the way.
// Choosing a name in its name box makes that component the program's current component.
class CQuanIdentView : public CQuanPageBase, public QuanIdentViewIds
{
public:
    CQuanIdentView();
    ~CQuanIdentView() override;

    void OnInitialUpdate() override;
    void OnUpdate(CView* sender, long hint, QObject* hintObject) override;
    BOOL AreControlsValid() override;

    // The component list's entry: the name box has selected the picked name already.
    void SelectComponent() { OnSelchangeName(); }

    // Commits the page's component (adding or renaming it); false when refused.
    BOOL ApplyChanges();

    // The detector combo's entry of a device type (its text), -1 when there is none.
    int FindDetectorTypeIndex(int deviceType) const;

protected:
    bool DoDataExchange(bool save) override;
    void OnAccept() override;
    void OnDiscard() override;
    // The leave question's apply keeps a refused name on show (OK would show "<New>"); "No"
    // puts the stored component back on the page without telling the other views.
    BOOL ApplyPendingChanges() override { return ApplyChanges(); }
    void DropPendingChanges() override { RevertToStored(); }
    void ClearModified() override;
    CString AuditValue(const QuanAuditField& field) const override;

private:
    void OnSelchangeName();
    void OnIdentFieldChanged();
    void LoadSelectedComponent();
    BOOL AddOrRenameComponent(CString name);
    void RevertToStored();
    void FillNameCombo();
    void FillReferenceCombo();
    void UpdateRTReferenceControls(bool markPending);
    void FillDetectorAndAlgorithm();
    void InitializeIdentEdits();
    void InitializeRanges();
    void SelectName(const CString& name);
    void SetTabStates(bool newComponent);
    CString GetNameText() const;
    void AskChromatography();
    void LogChanges();

    // The detector, the traces, the range fields and the scan filter (CQuanIdentViewTraces.cpp).
    void OnSelchangeDetector();
    void OnSelchangeTrace1();
    void OnSelchangeOperator();
    void RestoreMSDetector();
    // Fills the trace 1 list for the detector; kDefaultTrace selects the detector's usual trace.
    static constexpr int kDefaultTrace = -2;
    void FillTrace1Combo(int selection);
    void FillTrace2Combo(int trace1Type, bool select);
    void UpdateOperatorChoices(int trace1Type);
    void LayoutRangeControls(int trace1Type, bool withOperator);
    void LoadTraceIndexes();
    void RefreshTraceControls();
    void StoreTraceSettings();
    void LoadRanges();
    void StoreRanges();
    BOOL ValidateRange1();
    BOOL ValidateRange2();
    bool FieldReads(int fieldId);
    BOOL RefuseRange(int fieldId, const char* message);
    int SelectedTrace1Type() const;
    CString GetRange1AuditLabel() const;
    CString GetRange2AuditLabel() const;
    void ReloadFilterList();
    void LoadFilter();
    void StoreFilter();
    // The decimals of the masses of the raw data for the detector: the attached raw file's,
    // else those of the raw file the method names; `fallback` when there is none.
    int RawMassPrecision(int fallback);
    void OnMassRangePicked(QObject* hintObject);
    void AppendPickedRange(int fieldId);
    bool IsShown(int id) const;

    std::unique_ptr<CComponentIO> m_pWorking;
    CComponentIO* m_pStored = nullptr;
    KI_RngStruct<double> m_range1;
    KI_RngStruct<double> m_range2;
    BOOL m_bChangeHandling = true;
    BOOL m_bApplying = false;
    BOOL m_bResetName = true;   // the last apply was refused by the name rules: OK shows "<New>"
    BOOL m_bNameTyped = false;
    BOOL m_bNameWired = false;   // the name's edit text was typed since the last choice

    // Data-exchange state of the detector and trace controls.
    int m_nDetectorType = 0;
    int m_nDetectorIndex = 0;
    int m_nTrace1Index = -1;
    int m_nTrace2Index = -1;
    int m_nOperatorIndex = 0;
    int m_nAlgorithmIndex = 0;
    CKC_FilterStruct m_filter{9, 2, 2};

    // The mass precision of the method's raw file while none is attached, read once per file
    // version and detector rather than at every component load.
    struct MethodRawPrecision
    {
        QString path;
        QDateTime modified;
        int deviceType = -1;
        int precision = -1;   // -1: the file gives none
    } m_methodRawPrecision;
};
