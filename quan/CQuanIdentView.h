#pragma once

#include "quan/CQuanPageBase.h"
#include "resources/QuanControlIds.h"
#include "suite/methodmodel/KI_RngStruct.h"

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

protected:
    bool DoDataExchange(bool save) override;
    void OnAccept() override;
    void OnDiscard() override;
    // The leave question's apply keeps a refused name on show (OK would show "<New>"); "No"
    // puts the stored component back on the page without telling the other views.
    BOOL ApplyPendingChanges() override { return ApplyChanges(); }
    void DropPendingChanges() override { RevertToStored(); }
    void ClearModified() override;

private:
    void OnSelchangeName();
    void OnSelchangeDetector();
    void OnIdentFieldChanged();
    void LoadSelectedComponent();
    BOOL AddOrRenameComponent(CString name);
    void RevertToStored();
    void FillNameCombo();
    void FillReferenceCombo();
    void UpdateRTReferenceControls(bool markPending);
    void FillDetectorAndAlgorithm();
    void FillTrace1List();
    void InitializeIdentEdits();
    void InitializeRanges();
    void SelectName(const CString& name);
    void SetTabStates(bool newComponent);
    BOOL ValidateRanges();
    CString GetNameText() const;
    void AskChromatography();

    std::unique_ptr<CComponentIO> m_pWorking;
    CComponentIO* m_pStored = nullptr;
    KI_RngStruct<double> m_range1;
    KI_RngStruct<double> m_range2;
    BOOL m_bChangeHandling = true;
    BOOL m_bApplying = false;
    BOOL m_bResetName = true;   // the last apply was refused by the name rules: OK shows "<New>"
    BOOL m_bNameTyped = false;
    BOOL m_bNameWired = false;   // the name's edit text was typed since the last choice
};
