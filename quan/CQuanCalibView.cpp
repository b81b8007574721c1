/*
 * Edits a component's type, internal standard, curve, weighting, origin and response on the
 * document's working copy. Updates from the document reload the copy into the controls, and the
 * type and curve then decide which controls are enabled. Most edits stay in the controls until
 * accepted, but a type click can change the working copy at once. Accepting checks the internal
 * standard references, commits the copy, repeats the detection if a raw file is loaded and logs
 * the changes; discarding fetches a fresh working copy. Other views are told through ClearModified
 * when an announcement is due.
 */
#include "quan/CQuanCalibView.h"

#include "document/CMevrickDoc.h"
#include "document/FormHelpers.h"
#include "document/Hints.h"
#include "framework/CPromptService.h"
#include "framework/CStringTable.h"
#include "framework/CWndHelpers.h"
#include "quan/CCaliQuanFlagsDlg.h"
#include "quan/CCorrectionDlg.h"
#include "resources/QuanTemplates.h"
#include "services/AuditLog.h"
#include "services/AuditTexts.h"
#include "suite/controls/CKC_DoubleEditCtrl.h"
#include "suite/controls/CKC_StringEditCtrl.h"
#include "suite/methodmodel/CComponentIO.h"
#include "suite/methodmodel/MethodTypes.h"
#include "suite/methodmodel/NumberFormat.h"
#include "suite/methodmodel/Translate.h"

#include <QComboBox>

namespace {
using V = CQuanCalibView;

// The page's audit items, in the order they are logged. The type, weighting, origin and
// response items name the first radio of their group; their values are the method library's
// texts of the selected radio.
const std::vector<QuanAuditField> kAudit = {
    {"Quan: Component type", V::IDC_TYPE_TARGET, AuditText::Modify},
    {"Quan: ISTD amount", V::IDC_ISTD_AMOUNT, AuditText::Edit},
    {"Quan: ISTD units", V::IDC_ISTD_UNITS, AuditText::Edit},
    {"Quan: ISTD", V::IDC_ISTD_COMBO, AuditText::Modify},
    {"Quan: Calibration Curve", V::IDC_CURVE, AuditText::Modify},
    {"Quan: Calibration curve units", V::IDC_CURVE_UNITS, AuditText::Edit},
    {"Quan: Weighting Index:", V::IDC_WEIGHT_EQUAL, AuditText::Modify},
    {"Quan: Origin Index:", V::IDC_ORIGIN_IGNORE, AuditText::Modify},
    {"Quan: Response:", V::IDC_RESPONSE_AREA, AuditText::Modify},
};
const char* const kChangedEvent = "Quan Calibration parameters changed";
const char* const kDefaultEvent = "Quan Calibration parameters saved as default";
const char* const kOwnIstdText = "A target compound cannot be set as its own internal standard.\n";
const char* const kIsotopeIstdToTarget = "Quan: ISTD contribution to target";
const char* const kIsotopeTargetToIstd = "Quan: Target contribution to ISTD";
const char* const kIstdLevelName = "ISTD";

// Hints the page takes no further than the first step.
constexpr long kHintCommitPage = 3, kHintSeven = 7;

// Control lists for enabling.
const int kIstdSelection[] = {6054, 6055, 0};
// A 0 closes each of these lists.
const int kIstdAmountGroup[] = {6076, 6077, 6078, 6079, 6080, 0};
// Contains the ids of kIstdSelection too, so enabling this list also enables the choice of
// internal standard. A layout that wants that choice disabled must do so afterwards.
const int kTargetSettings[] = {6053, 6054, 6055, 6056, 6058, 6057, 6059, 6060, 6061, 6062, 6081, 6064, 6073,
                               6074, 6075, 6063, 6065, 6066, 6067, 6068, 6069, 6070, 6202, 0};

// The values are the indexes of the curve combo and are stored as such in the record, so the order
// of the combo's entries must match. Origin values are likewise offsets from the first origin
// radio.
enum Curve { Linear = 0, Quadratic = 1, LinearLogLog = 2, QuadraticLogLog = 3, AverageRF = 4, PointToPoint = 5,
             CubicSpline = 6, LocallyWeighted = 7 };
enum Origin { Ignore = 0, Force = 1, Include = 2 };

// Radio index of the type group -> component type, and back.
constexpr int kTypeOfRadio[] = {COMPONENT_TARGET, COMPONENT_SURROGATE, COMPONENT_ISTD};
// Runs parallel to kTypeOfRadio: the same index must name the same type in both arrays.
constexpr int kTypeRadios[] = {V::IDC_TYPE_TARGET, V::IDC_TYPE_SURROGATE, V::IDC_TYPE_ISTD};
}

CQuanCalibView::CQuanCalibView() : CQuanPageBase(IDD_QUAN_CALIBRATION, 2, FollowsNext | FollowsPrevious, kAudit)
{
    OnCommand(IDC_TYPE_TARGET, [this] { OnTypeClicked(COMPONENT_TARGET); });
    OnCommand(IDC_TYPE_SURROGATE, [this] { OnTypeClicked(COMPONENT_SURROGATE); });
    OnCommand(IDC_TYPE_ISTD, [this] { OnTypeClicked(COMPONENT_ISTD); });
    for (int id : {IDC_CURVE_UNITS, IDC_ISTD_AMOUNT, IDC_ISTD_UNITS})
        OnNotify(UINT(id), EN_CHANGE, [this] { OnChangeField(); });
    OnNotify(IDC_ISTD_COMBO, CBN_SELCHANGE, [this] { OnChangeField(); });
    OnCommand(IDC_RESPONSE_AREA, [this] { OnChangeField(); });
    OnCommand(IDC_RESPONSE_HEIGHT, [this] { OnChangeField(); });
    // Curve, weighting and origin depend on each other, so their handlers work out the enabled
    // controls again and mark the page modified in the same call. The response radios above have
    // no such effect.
    for (int id = IDC_WEIGHT_EQUAL; id <= IDC_WEIGHT_LAST; ++id)
        OnCommand(UINT(id), [this] { UpdateCurveControls(true); });
    for (int id = IDC_ORIGIN_IGNORE; id <= IDC_ORIGIN_INCLUDE; ++id)
        OnCommand(UINT(id), [this] { UpdateCurveControls(true); });
    OnNotify(IDC_CURVE, CBN_SELCHANGE, [this] { UpdateCurveControls(true); });
    OnCommand(IDC_SAVE_AS_DEFAULT, [this] { SaveAsDefault(kDefaultEvent); });
    OnCommand(IDC_ISOTOPE, [this] { OnIsotopeCorrection(); });
    OnCommand(IDC_FLAGS, [this] { OnFlags(); });
}

BOOL CQuanCalibView::AreControlsValid() { return ValidateEdits({IDC_ISTD_AMOUNT}); }

void CQuanCalibView::InitializeEdits()
{
    if (auto* e = GetDlgItemAs<CKC_DoubleEditCtrl>(this, IDC_ISTD_AMOUNT))
        e->Initialize(0.1, 0.001, 100000, 10, 3);
    for (int id : {IDC_ISTD_UNITS, IDC_CURVE_UNITS})
        if (auto* e = GetDlgItemAs<CKC_StringEditCtrl>(this, id))
            e->Initialize(CString(), 50);
}

// --- loading ---------------------------------------------------------------------------------

int CQuanCalibView::SelectedType() const
{
    for (int i = 0; i < 3; ++i)
        if (IsDlgButtonChecked(this, kTypeRadios[i]))
            return kTypeOfRadio[i];
    // No type radio is checked; saving then stores the undefined type in the record.
    return COMPONENT_UNDEFINED;
}

void CQuanCalibView::SelectIstdEntry(const CString& name)
{
    auto* combo = GetDlgItemAs<QComboBox>(this, IDC_ISTD_COMBO);
    if (!combo)
        return;
    // The whole name, so that IS1 never selects IS10.
    int found = -1;
    for (int i = 0; i < combo->count() && found < 0; ++i)
        if (combo->itemText(i).compare(name, Qt::CaseInsensitive) == 0)
            found = i;
    // An empty name or one that is not in the list clears the selection instead of keeping the
    // previous one.
    combo->setCurrentIndex(name.isEmpty() ? -1 : found);
}

void CQuanCalibView::FillIstdCombo()
{
    auto* combo = GetDlgItemAs<QComboBox>(this, IDC_ISTD_COMBO);
    if (!combo || !Doc())
        return;
    // Filling comes before selecting, since SelectIstdEntry can pick only a name already in the
    // list.
    Doc()->FillComponentCombo(combo, COMPONENT_ISTD, false);
    if (!m_pComponent) {
        EnableControls(this, kIstdSelection, false);
        return;
    }
    // The stored reference is shown only when the method uses internal standards; otherwise the
    // combo is left without a selection.
    if (m_bIstdMethod)
        SelectIstdEntry(m_pComponent->ISTDReference());
    else
        combo->setCurrentIndex(-1);
}

// Moves values from the working copy to the controls, or back when saving. The result reports only
// whether the amount was read; the other fields are stored even when that fails. Without a
// component there is nothing to move, which counts as success.
bool CQuanCalibView::DoDataExchange(bool save)
{
    if (!m_pComponent)
        return true;
    ComponentRecord& r = m_pComponent->Record();
    auto* amount = GetDlgItemAs<CKC_DoubleEditCtrl>(this, IDC_ISTD_AMOUNT);
    auto* curve = GetDlgItemAs<QComboBox>(this, IDC_CURVE);
    if (!save) {
        if (amount)
            amount->SetValue(r.ISTDAmount);
        SetDlgItemText(this, IDC_ISTD_UNITS, m_pComponent->ISTDUnits());
        SetDlgItemText(this, IDC_CURVE_UNITS, m_pComponent->CalibrationUnits());
        // A curve index outside the combo shows no selection. Saving skips an empty selection, so
        // the stored index survives a load and save unchanged.
        if (curve)
            curve->setCurrentIndex(r.CalibrationCurve >= 0 && r.CalibrationCurve < curve->count() ? r.CalibrationCurve : -1);
        CheckRadioButton(this, IDC_WEIGHT_EQUAL, IDC_WEIGHT_LAST, IDC_WEIGHT_EQUAL + r.WeightingIndex);
        CheckRadioButton(this, IDC_ORIGIN_IGNORE, IDC_ORIGIN_INCLUDE, IDC_ORIGIN_IGNORE + r.OriginIndex);
        CheckRadioButton(this, IDC_RESPONSE_AREA, IDC_RESPONSE_HEIGHT, IDC_RESPONSE_AREA + r.ResponseIndex);
        int radio = 0;
        for (int i = 0; i < 3; ++i)
            if (kTypeOfRadio[i] == r.ComponentType)
                radio = kTypeRadios[i];
        // Each type button is set as a range of its own, so the three ids need not follow one
        // another. For a type without a button the radio stays 0 and matches none of them.
        for (int id : kTypeRadios)
            CheckRadioButton(this, id, id, radio);
        if (m_bIstdMethod)
            SelectIstdEntry(m_pComponent->ISTDReference());
        return true;
    }
    bool ok = true;
    if (amount)
        ok = amount->GetValue(r.ISTDAmount);
    m_pComponent->ISTDUnits(GetDlgItemText(this, IDC_ISTD_UNITS));
    m_pComponent->CalibrationUnits(GetDlgItemText(this, IDC_CURVE_UNITS));
    if (curve && curve->currentIndex() >= 0)
        r.CalibrationCurve = curve->currentIndex();
    // A group with no radio checked keeps its stored index. Otherwise the index is the distance
    // from the first radio, so the third weighting button is saved as 2.
    if (const int w = GetCheckedRadioButton(this, IDC_WEIGHT_EQUAL, IDC_WEIGHT_LAST))
        r.WeightingIndex = w - IDC_WEIGHT_EQUAL;
    if (const int o = GetCheckedRadioButton(this, IDC_ORIGIN_IGNORE, IDC_ORIGIN_INCLUDE))
        r.OriginIndex = o - IDC_ORIGIN_IGNORE;
    if (const int p = GetCheckedRadioButton(this, IDC_RESPONSE_AREA, IDC_RESPONSE_HEIGHT))
        r.ResponseIndex = p - IDC_RESPONSE_AREA;
    r.ComponentType = SelectedType();
    // The reference is taken from the combo whatever the type, so ApplyChanges has to set or clear
    // the selection before it commits.
    CString istd;
    GetComboSelText(IDC_ISTD_COMBO, istd);
    m_pComponent->ISTDReference(istd);
    return ok;
}

void CQuanCalibView::Reload()
{
    m_pComponent = Doc() ? Doc()->GetWorkingComponent() : nullptr;
    m_bIstdMethod = Doc() && Doc()->IsInternalStandardMethod();
    // The list is filled before UpdateData, which selects an entry in it. The type layout follows,
    // since it reads the curve and radios just loaded and may disable what was enabled before.
    // ClearModified comes last and sends any announcement due.
    FillIstdCombo();
    UpdateData(false);
    EnableDlgItem(this, IDC_ISOTOPE, m_bIstdMethod);
    EnableDlgItem(this, IDC_TYPE_ISTD, m_bIstdMethod);
    EnablePurityTab();
    SetTypeLayout(false);
    ClearModified();
}

void CQuanCalibView::OnUpdate(CView*, long hint, QObject*)
{
    if (hint == HINT_RAW_FILE_CHANGED || hint == HINT_REPLOT || hint == HINT_CHANGES_DISCARDED)
        return;
    // Dropped before the reload, so that answering a method change does not announce another one
    // from ClearModified.
    m_bAnnounce = false;
    m_bApplied = true;
    if (hint == HINT_VIEW_SET_CHANGED || hint == kHintSeven)
        return;
    CMevrickDoc* doc = Doc();
    if (hint == kHintCommitPage)
        SetModified();
    if (hint == HINT_COMPONENT_SELECTED && doc) {
        // With edits pending, selecting a component drops the pending mark and takes the
        // document's current component by name. Without them the working copy is reset and the
        // other views are to be told once the reload ends.
        if (m_bPending) {
            m_bPending = false;
            const CComponentIO* current = doc->GetCurrentComponent();
            m_pComponent = doc->SelectComponentByName(current ? current->ComponentName() : CString(), true);
        } else {
            m_pComponent = doc->ResetWorkingComponent();
            m_bAnnounce = true;
        }
    }
    // A changed method takes precedence over pending edits: clearing the mark here lets the reload
    // below run.
    if (hint == HINT_METHOD_CHANGED)
        m_bPending = false;
    if (!m_bPending)
        Reload();
    // Must follow the reload, because AuditValue reads the controls; taken earlier, the old values
    // would be those of the component shown before.
    if (hint == HINT_COMPONENT_SELECTED)
        SaveOldValues();
}

// --- layouts by type and curve ---------------------------------------------------------------

void CQuanCalibView::SetTypeLayout(bool mark)
{
    if (!m_pComponent)
        return;
    // Follows the type in the working copy, not the checked radio. An undefined type leaves the
    // controls as they are.
    switch (m_pComponent->Record().ComponentType) {
    case COMPONENT_TARGET: SetTargetLayout(mark); break;
    case COMPONENT_ISTD: SetIstdLayout(mark); break;
    case COMPONENT_SURROGATE: SetSurrogateLayout(mark); break;
    default: break;
    }
}

void CQuanCalibView::SetNonIstdLayout(int type, bool mark)
{
    // The two lists are switched before the exceptions below, which disable single controls again:
    // the isotope button when the method has no internal standards, and the ISTD choice when the
    // list is empty.
    EnableControls(this, kIstdAmountGroup, false);
    EnableControls(this, kTargetSettings, true);
    if (!m_bIstdMethod)
        EnableDlgItem(this, IDC_ISOTOPE, false);
    auto* combo = GetDlgItemAs<QComboBox>(this, IDC_ISTD_COMBO);
    if (combo && combo->count() > 0 && m_pComponent) {
        // The combo lists the internal standards, so finding the component's own name there means
        // that it was one until now. The match covers the whole name but ignores case.
        const int own = combo->findText(m_pComponent->ComponentName(), Qt::MatchFixedString);
        if (own >= 0) {
            // A former ISTD: it leaves the list and starts over with plain calibration settings,
            // which the controls show too (else OK would write the old ones back).
            combo->removeItem(own);
            ComponentRecord& r = m_pComponent->Record();
            // Only a former ISTD gets its new type here. A change between target and surrogate
            // reaches the record when the page is saved, through SelectedType.
            r.ComponentType = type;
            r.CalibrationCurve = Linear;
            r.WeightingIndex = 0;
            r.OriginIndex = Ignore;
            r.ResponseIndex = 0;
            m_pComponent->CalibrationUnits(CString());
            m_pComponent->ReportUnits(CString());
            m_pComponent->ISTDReference(CString());
            SetDlgItemText(this, IDC_CURVE_UNITS, CString());
            CheckRadioButton(this, IDC_WEIGHT_EQUAL, IDC_WEIGHT_LAST, IDC_WEIGHT_EQUAL);
            CheckRadioButton(this, IDC_ORIGIN_IGNORE, IDC_ORIGIN_INCLUDE, IDC_ORIGIN_IGNORE);
            CheckRadioButton(this, IDC_RESPONSE_AREA, IDC_RESPONSE_HEIGHT, IDC_RESPONSE_AREA);
            combo->setCurrentIndex(-1);
        }
    }
    // Counted again, because removing the component's own entry may have emptied the list; if it
    // was the sole ISTD, the choice is now disabled.
    if (combo && combo->count() > 0) {
        if (m_pComponent && !m_pComponent->ISTDReference().isEmpty())
            SelectIstdEntry(m_pComponent->ISTDReference());
    } else {
        EnableControls(this, kIstdSelection, false);
    }
    // Shows the stored curve, which after the reset above is Linear, and must come before
    // UpdateCurveControls, which takes the curve from the combo.
    if (auto* curve = GetDlgItemAs<QComboBox>(this, IDC_CURVE); curve && m_pComponent)
        curve->setCurrentIndex(m_pComponent->Record().CalibrationCurve);
    UpdateCurveControls(mark);
    if (mark)
        SetModified();
}

void CQuanCalibView::SetIstdLayout(bool mark)
{
    EnableControls(this, kIstdAmountGroup, true);
    EnableControls(this, kTargetSettings, false);
    // Written at once, so the working copy already says ISTD while the stored component may still
    // have another type. ApplyChanges therefore looks at the stored one to learn the former type.
    if (m_pComponent)
        m_pComponent->Record().ComponentType = COMPONENT_ISTD;
    if (mark)
        SetModified();
}

// Handles what a type change takes away: a target or surrogate that becomes an ISTD loses its
// calibration levels in the working copy, and an ISTD that becomes something else starts with no
// internal standard selected. A click on the type already set does neither.
void CQuanCalibView::OnComponentTypeChanging(int newType)
{
    if (!m_pComponent)
        return;
    const int oldType = m_pComponent->Record().ComponentType;
    const bool wasIstd = oldType == COMPONENT_ISTD;
    const bool wasTarget = oldType == COMPONENT_TARGET || oldType == COMPONENT_SURROGATE;
    if (wasTarget && newType == COMPONENT_ISTD)
        m_pComponent->ClearAllCalLevels();
    else if (wasIstd && newType != COMPONENT_ISTD)
        if (auto* combo = GetDlgItemAs<QComboBox>(this, IDC_ISTD_COMBO))
            combo->setCurrentIndex(-1);
}

void CQuanCalibView::OnTypeClicked(int type)
{
    // Must run before the layout, which can overwrite the old type that this call compares with
    // the new one.
    OnComponentTypeChanging(type);
    if (type == COMPONENT_ISTD)
        SetIstdLayout(true);
    else
        SetNonIstdLayout(type, true);
}

// Enables the origin and weighting radios that the chosen curve permits, then replaces a selection
// that has become disabled. With CubicSpline and Include selected, for example, Include is
// disabled and the origin returns to Ignore; weighting is disabled as well, so another weighting
// falls back to equal.
void CQuanCalibView::UpdateCurveControls(bool mark)
{
    const auto* curveCombo = GetDlgItemAs<QComboBox>(this, IDC_CURVE);
    // An empty curve combo is treated as Linear, and an origin group without a checked radio as
    // Ignore.
    const int curve = curveCombo && curveCombo->currentIndex() >= 0 ? curveCombo->currentIndex() : Linear;
    const int o = GetCheckedRadioButton(this, IDC_ORIGIN_IGNORE, IDC_ORIGIN_INCLUDE);
    const int origin = o ? o - IDC_ORIGIN_IGNORE : Ignore;
    bool known = true;
    bool originOn[3] = {true, true, true};
    bool weightingOn = true;
    switch (curve) {
    case Linear:
    // These two curves allow each origin, but weighting only while the origin is not included as a
    // point.
    case Quadratic: weightingOn = origin != Include; break;
    case LinearLogLog:
    case QuadraticLogLog:
    case AverageRF:
    case LocallyWeighted:
        originOn[0] = originOn[1] = originOn[2] = false;
        weightingOn = false;
        break;
    case PointToPoint:
    case CubicSpline:
        originOn[Include] = false;
        weightingOn = false;
        break;
    default: known = false; break;
    }
    // For a curve index outside the list the controls keep their present state.
    if (known) {
        for (int i = 0; i < 3; ++i)
            EnableDlgItem(this, IDC_ORIGIN_IGNORE + i, originOn[i]);
        for (int id = IDC_WEIGHT_EQUAL; id <= IDC_WEIGHT_LAST; ++id)
            EnableDlgItem(this, id, weightingOn);
    }
    // Tested on the control itself, after the loop above has set its state. The first radio is the
    // fallback and so is never replaced.
    if (o && o != IDC_ORIGIN_IGNORE && !IsDlgItemEnabled(this, o))
        CheckRadioButton(this, IDC_ORIGIN_IGNORE, IDC_ORIGIN_INCLUDE, IDC_ORIGIN_IGNORE);
    const int w = GetCheckedRadioButton(this, IDC_WEIGHT_EQUAL, IDC_WEIGHT_LAST);
    if (w && w != IDC_WEIGHT_EQUAL && !IsDlgItemEnabled(this, w))
        CheckRadioButton(this, IDC_WEIGHT_EQUAL, IDC_WEIGHT_LAST, IDC_WEIGHT_EQUAL);
    if (mark)
        SetModified();
}

// --- apply, discard, the dialogs -------------------------------------------------------------

bool CQuanCalibView::ApplyChanges()
{
    // Stays false on each early return, so a refused change can be told from one that went
    // through.
    m_bApplied = false;
    CMevrickDoc* doc = Doc();
    if (!doc || !m_pComponent)
        return false;
    const CComponentIO* stored = doc->GetCurrentComponent();
    const int newType = SelectedType();
    // An ISTD may not change its type while a component still names it as its internal standard,
    // since that reference would then point to a component of another type. The page stays pending
    // with its edits after the message.
    if (stored && stored->Record().ComponentType == COMPONENT_ISTD && newType != COMPONENT_ISTD) {
        POSITION pos = doc->GetStartComponentPos();
        while (pos)
            if (const CComponentIO* c = doc->GetNextComponent(pos); c && c->ISTDReference() == m_pComponent->ComponentName()) {
                AfxMessageBox(IDS_ISTD_IN_USE, MB_OK);
                return false;
            }
    }
    auto* combo = GetDlgItemAs<QComboBox>(this, IDC_ISTD_COMBO);
    if (m_bIstdMethod && (newType == COMPONENT_TARGET || newType == COMPONENT_SURROGATE)) {
        CString selected;
        GetComboSelText(IDC_ISTD_COMBO, selected);
        // Guards against a component that is measured against itself; the focus goes to the combo
        // so that another entry can be chosen.
        if (!selected.isEmpty() && selected == m_pComponent->ComponentName()) {
            AfxMessageBox(QString::fromUtf8(kOwnIstdText), MB_OK);
            if (combo)
                combo->setFocus(Qt::OtherFocusReason);
            return false;
        }
        SelectIstdEntry(selected);
    } else if (combo) {
        // An ISTD, or a component in a method without internal standards, keeps no reference: the
        // save in CommitToMethod reads the cleared combo.
        combo->setCurrentIndex(-1);
    }
    // Must be read before the commit, which replaces the stored component's values with the new
    // ones.
    const bool wasIstd = stored && stored->Record().ComponentType == COMPONENT_ISTD;
    CommitToMethod();
    // The set of internal standards may have changed in either direction, so the list is built
    // again.
    if (wasIstd || newType == COMPONENT_ISTD)
        FillIstdCombo();
    // CommitToMethod forces the curve, origin and weighting of an ISTD after reading the controls,
    // so they are loaded again to show what was stored.
    if (m_pComponent && m_pComponent->Record().ComponentType == COMPONENT_ISTD)
        UpdateData(false);
    m_bApplied = true;
    if (doc->GetRawFile())
        doc->DetectCurrentComponent();
    // Only noted here; the ClearModified call that follows in OnAccept tells the other views.
    m_bAnnounce = true;
    LogAuditEvent(kChangedEvent, ComponentName(), CString(), CString());
    LogChanges();
    return true;
}

// Saves the controls into the working copy, adjusts an ISTD and hands the copy to the document.
// The caller must have checked that a component is present.
void CQuanCalibView::CommitToMethod()
{
    UpdateData(true);
    ComponentRecord& r = m_pComponent->Record();
    if (r.ComponentType == COMPONENT_ISTD) {
        // An ISTD is calibrated by its one amount.
        r.CalibrationCurve = AverageRF;
        r.OriginIndex = Ignore;
        r.WeightingIndex = 0;
        // The earlier levels go first, so that a single level remains: an amount of 0.5 gives one
        // level named ISTD with amount 0.5.
        m_pComponent->CalDeleteAll();
        m_pComponent->QCDeleteAll();
        if (m_pComponent->NumCalLevels() == 0)
            m_pComponent->AddCalLevel(CLevel(kIstdLevelName, r.ISTDAmount));
    }
    CMevrickDoc* doc = Doc();
    if (!doc)
        return;
    // After the commit the working component is fetched anew, since the pointer held so far need
    // not be the document's working copy any longer.
    doc->CommitWorkingComponent();
    doc->SetCurrentComponent(m_pComponent, true);
    m_pComponent = doc->GetWorkingComponent();
}

void CQuanCalibView::OnAccept()
{
    if (!m_bPending)
        return;
    // A refusal leaves the page modified, so the user can correct the entry or discard it.
    if (!ApplyChanges())
        return;
    if (CMevrickDoc* doc = Doc())
        doc->SetModifiedFlag(true);
    ClearModified();
}

void CQuanCalibView::DiscardChanges()
{
    CMevrickDoc* doc = Doc();
    if (!doc)
        return;
    // Replaces the working copy, and with it a type or cleared levels that a click has already
    // written there.
    m_pComponent = doc->ResetWorkingComponent();
    // SetNonIstdLayout may have removed this ISTD's own name from the list, so the list is filled
    // again. This comes before the layouts, which take an own name in the list as the sign of an
    // ISTD.
    if (m_pComponent && m_pComponent->Record().ComponentType == COMPONENT_ISTD)
        FillIstdCombo();
    UpdateData(false);
    EnableDlgItem(this, IDC_ISOTOPE, m_bIstdMethod);
    EnableDlgItem(this, IDC_TYPE_ISTD, m_bIstdMethod);
    SetTypeLayout(false);
    m_bAnnounce = true;
    ClearModified();
}

void CQuanCalibView::OnDiscard()
{
    if (m_bPending)
        DiscardChanges();
}

void CQuanCalibView::ClearModified()
{
    CQuanPageBase::ClearModified();
    if (m_bAnnounce && Doc()) {
        // Cleared before the views are told, so that a further call made during the update does
        // not announce again.
        m_bAnnounce = false;
        Doc()->UpdateViews(this, HINT_METHOD_CHANGED);
    }
}

// The two dialogs work on the stored component and commit only their own fields: the page's
// other pending values (a type radio changes the working copy at once) stay pending, reach
// neither the method nor the defaults the dialogs can save, and the page's Cancel drops them.
const CComponentIO& CQuanCalibView::StoredComponent() const
{
    const CMevrickDoc* doc = Doc();
    // Falls back to the working copy when the document has no current component, so callers must
    // first make sure that m_pComponent is set.
    return doc && doc->GetCurrentComponent() ? *doc->GetCurrentComponent() : *m_pComponent;
}

void CQuanCalibView::OnFlags()
{
    CMevrickDoc* doc = Doc();
    if (!m_pComponent || !doc)
        return;
    // The dialog edits a copy of its own; after OK only the flags are carried over, and Cancel
    // simply drops the copy.
    CComponentIO edited(StoredComponent());
    CCaliQuanFlagsDlg dlg(&edited, nullptr);
    if (dlg.DoModal() == IDOK)
        doc->CommitToCurrentComponent([&edited](CComponentIO& c) { CCaliQuanFlagsDlg::CopyFlags(edited, c); });
}

void CQuanCalibView::OnIsotopeCorrection()
{
    CMevrickDoc* doc = Doc();
    if (!m_pComponent || !doc)
        return;
    CCorrectionDlg dlg(&StoredComponent());
    if (dlg.DoModal() != IDOK)
        return;
    // The old percentages are turned into text and logged before the commit below overwrites them
    // in the stored component.
    const ComponentRecord& r = StoredComponent().Record();
    const auto text = [](double v) { return KI_STRING_FORMAT_NumberToString(v, 10, 1, 0x10002, 0); };
    CString oldIstdToTarget = text(r.IstdToTargetPercent);
    CString oldTargetToIstd = text(r.TargetToIstdPercent);
    LogHistoryChange(&oldIstdToTarget, text(dlg.GetIstdToTarget()), kIsotopeIstdToTarget, AuditText::Edit, false, 0,
                     0, CString(), ComponentName());
    LogHistoryChange(&oldTargetToIstd, text(dlg.GetTargetToIstd()), kIsotopeTargetToIstd, AuditText::Edit, false, 0,
                     0, CString(), ComponentName());
    // Sets just the two percentages on the component that the document passes in, leaving its
    // other fields as they were.
    doc->CommitToCurrentComponent([&dlg](CComponentIO& c) {
        c.Record().IstdToTargetPercent = dlg.GetIstdToTarget();
        c.Record().TargetToIstdPercent = dlg.GetTargetToIstd();
    });
}

// --- audit -----------------------------------------------------------------------------------

CString CQuanCalibView::AuditValue(const QuanAuditField& field) const
{
    // Gives the index within a radio group, as it is stored in the record: the third origin button
    // gives 2. A group with nothing checked reports 0, the same as its first button.
    const auto selected = [this](int first, int last) {
        const int id = GetCheckedRadioButton(this, first, last);
        return id ? id - first : 0;
    };
    switch (field.controlId) {
    case IDC_TYPE_TARGET: return TranslateComponentTypeToString(SelectedType());
    case IDC_WEIGHT_EQUAL: return TranslateWeightingIndexToString(selected(IDC_WEIGHT_EQUAL, IDC_WEIGHT_LAST));
    case IDC_ORIGIN_IGNORE: return TranslateOriginIndexToString(selected(IDC_ORIGIN_IGNORE, IDC_ORIGIN_INCLUDE));
    case IDC_RESPONSE_AREA: return TranslateResponseIndexToString(selected(IDC_RESPONSE_AREA, IDC_RESPONSE_HEIGHT));
    // The amount, the units and the two combos have no translated index, so the base class
    // supplies their values.
    default: return CQuanPageBase::AuditValue(field);
    }
}
