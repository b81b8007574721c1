#pragma once

#include "quan/CQuanPageBase.h"
#include "resources/QuanControlIds.h"

// The "Calibration" tab of the Quan page group (template 6150): the component type (target
// compound, surrogate or ISTD), the ISTD it refers to, the ISTD amount and units, the curve and
// its units, weighting, origin and response, and the buttons of the flags and isotope
// correction dialogs. It edits the document's working copy: a type radio changes the copy at
// once, the two dialogs commit at once, and hints reload the page only when nothing is pending.
class CQuanCalibView : public CQuanPageBase, public QuanCalibViewIds
{
public:
    CQuanCalibView();

    BOOL AreControlsValid() override;
    void OnUpdate(CView* sender, long hint, QObject* hintObject) override;

protected:
    bool DoDataExchange(bool save) override;
    void OnAccept() override;
    void OnDiscard() override;
    void ClearModified() override;
    CString AuditValue(const QuanAuditField& field) const override;
    void InitializeEdits() override;

private:
    void Reload();
    void FillIstdCombo();
    void SelectIstdEntry(const CString& name);
    int SelectedType() const;
    void OnTypeClicked(int type);
    void OnComponentTypeChanging(int newType);
    void SetTargetLayout(bool mark) { SetNonIstdLayout(0, mark); }
    void SetSurrogateLayout(bool mark) { SetNonIstdLayout(4, mark); }
    void SetNonIstdLayout(int type, bool mark);
    void SetIstdLayout(bool mark);
    void SetTypeLayout(bool mark);
    void UpdateCurveControls(bool mark);
    bool ApplyChanges();
    void CommitToMethod();
    void DiscardChanges();
    const CComponentIO& StoredComponent() const;
    void OnFlags();
    void OnIsotopeCorrection();

    BOOL m_bAnnounce = false;
    BOOL m_bIstdMethod = true;
};
