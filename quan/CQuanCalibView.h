#pragma once

#include "quan/CQuanPageBase.h"

// The "Calibration" tab of the Quan page group (template 6150): the component type (target
// compound, surrogate or ISTD), the ISTD it refers to, the ISTD amount and units, the curve and
// its units, weighting, origin and response, and the buttons of the flags and isotope
// correction dialogs. It edits the document's working copy: a type radio changes the copy at
// once, the two dialogs commit at once, and hints reload the page only when nothing is pending.
class CQuanCalibView : public CQuanPageBase
{
public:
    enum : int {
        IDC_TYPE_TARGET = 6049,
        IDC_TYPE_ISTD = 6050,
        IDC_TYPE_SURROGATE = 6051,
        IDC_ISTD_AMOUNT = 6078,
        IDC_ISTD_UNITS = 6080,
        IDC_ISTD_COMBO = 6055,
        IDC_ISOTOPE = 6056,
        IDC_CURVE = 6062,
        IDC_CURVE_UNITS = 6057,
        IDC_WEIGHT_EQUAL = 6065,   // to 6070
        IDC_WEIGHT_LAST = 6070,
        IDC_ORIGIN_IGNORE = 6073,   // 6074 Force, 6075 Include
        IDC_ORIGIN_INCLUDE = 6075,
        IDC_RESPONSE_AREA = 6060,   // 6061 Height
        IDC_RESPONSE_HEIGHT = 6061,
        IDC_FLAGS = 6202,
    };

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
