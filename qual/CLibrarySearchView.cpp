#include "qual/CLibrarySearchView.h"

#include "document/CMevrickDoc.h"
#include "document/FormHelpers.h"
#include "framework/CPromptService.h"
#include "framework/CWndHelpers.h"
#include "qual/CComboUserLibrary.h"
#include "resources/QualTemplates.h"
#include "services/AuditLog.h"
#include "services/AuditTexts.h"
#include "services/WarningBits.h"
#include "suite/controls/CKC_DoubleEditCtrl.h"
#include "suite/controls/CKC_IntEditCtrl.h"
#include "suite/libutils/CLibrariesExDlg.h"
#include "suite/methodmodel/CConstraints.h"
#include "suite/methodmodel/CLibrarySearchOptions.h"
#include "suite/registry/CPostProcessingMassLimits.h"
#include "suite/shareddialogs/DefaultSettings.h"

#include <QSignalBlocker>

#include <cmath>

namespace {
using V = CLibrarySearchView;

// The history records of OK, in the order they are written.
std::vector<QualAuditRow> AuditRows()
{
    using namespace AuditText;
    return {
        {"Qual: Search type", V::IDC_IDENTITY, Modify},
        {"Qual: Identity type", V::IDC_NORMAL, Modify},
        {"Qual: Similarity type", V::IDC_SIMPLE, Modify},
        {"Qual: Max number of hits", V::IDC_MAX_HITS, Edit},
        {"Qual: Reverse search", V::IDC_REVERSE_SEARCH, Modify},
        {"Qual: Search with MW", V::IDC_SEARCH_WITH_MW, Modify},
        {"Qual: MW for search", V::IDC_MOLECULAR_WEIGHT, Edit},
        {"Qual: Append to library", V::IDC_APPEND, Modify},
        {"Qual: User library", V::IDC_USER_LIBRARY, Modify},
        {"Qual: Match factor", V::IDC_MATCH_FACTOR, Edit},
        {"Qual: Reverse match", V::IDC_REVERSE_MATCH, Edit},
        {"Qual: Probability", V::IDC_PROBABILITY, Edit},
        {"Qual: Mass defects", V::IDC_MASS_DEFECT, Modify},
        {"Qual: Defect 1", V::IDC_DEFECT1, Edit},
        {"Qual: Mass1 (Defect 1)", V::IDC_MASS1, Edit},
        {"Qual: Defect 2", V::IDC_DEFECT2, Edit},
        {"Qual: Mass2 (Defect 2)", V::IDC_MASS2, Edit},
    };
}
const char* const kChangedEvent = "Qual Library Search parameters changed";
const char* const kSavedAsDefaultEvent = "Qual Library Search parameters saved as default";
const char* const kListSavedAsDefaultEvent = "Library search list parameters saved as default";
const char* const kSelectedLibrariesLabel = "Qual: Selected Libraries";
const char* const kMsgUserLibraryEmpty = "User library cannot be empty.";

// The choices of the three radio groups, in the order of their stored values.
const std::pair<int, const char*> kSearchTypes[] = {{V::IDC_IDENTITY, "Identity"}, {V::IDC_SIMILARITY, "Similarity"}};
const std::pair<int, const char*> kIdentityModes[] = {
    {V::IDC_NORMAL, "Normal"}, {V::IDC_QUICK, "Quick"}, {V::IDC_PENALIZE, "Penalize rare compounds"}};
const std::pair<int, const char*> kSimilarityModes[] = {
    {V::IDC_SIMPLE, "Simple"}, {V::IDC_HYBRID, "Hybrid"}, {V::IDC_NEUTRAL_LOSS, "Neutral loss"}};

// The controls each rule switches.
const int kIdentitySet[] = {V::IDC_NORMAL, V::IDC_QUICK, V::IDC_PENALIZE, 0};
const int kSimilaritySet[] = {V::IDC_SIMPLE, V::IDC_HYBRID, V::IDC_NEUTRAL_LOSS, 0};
const int kMolecularWeightSet[] = {V::IDC_MOLECULAR_WEIGHT, 0};
const int kAppendSet[] = {V::IDC_USER_LIBRARY_LABEL, V::IDC_USER_LIBRARY, V::IDC_THRESHOLDS_LABEL,
                          V::IDC_MATCH_FACTOR_LABEL, V::IDC_MATCH_FACTOR, V::IDC_REVERSE_MATCH_LABEL,
                          V::IDC_REVERSE_MATCH, 0};
const int kMassDefectSet[] = {V::IDC_DEFECT1_LABEL, V::IDC_DEFECT1, V::IDC_DEFECT2_LABEL, V::IDC_DEFECT2,
                              V::IDC_MASS1_LABEL, V::IDC_MASS1, V::IDC_MASS2_LABEL, V::IDC_MASS2, 0};
const int kProbabilitySet[] = {V::IDC_PROBABILITY_LABEL, V::IDC_PROBABILITY, 0};

// The validating edits, in the order they are checked.
const std::initializer_list<int> kEdits = {V::IDC_MAX_HITS, V::IDC_MATCH_FACTOR, V::IDC_REVERSE_MATCH,
                                           V::IDC_PROBABILITY, V::IDC_MOLECULAR_WEIGHT, V::IDC_DEFECT1,
                                           V::IDC_DEFECT2, V::IDC_MASS1, V::IDC_MASS2};
const int kIntEdits[] = {V::IDC_MATCH_FACTOR, V::IDC_REVERSE_MATCH, V::IDC_PROBABILITY, V::IDC_MOLECULAR_WEIGHT,
                         V::IDC_DEFECT1, V::IDC_DEFECT2};

template <size_t N>
void CheckChoice(QWidget* page, const std::pair<int, const char*> (&choices)[N], int value)
{
    CheckRadioButton(page, choices[0].first, choices[N - 1].first,
                     value >= 0 && value < int(N) ? choices[value].first : 0);
}

// The stored value of the checked radio of a group; the value stays when none is checked.
template <size_t N>
void ReadChoice(const QWidget* page, const std::pair<int, const char*> (&choices)[N], int& value)
{
    for (size_t i = 0; i < N; ++i)
        if (IsDlgButtonChecked(page, choices[i].first))
            value = int(i);
}

template <size_t N>
CString ChoiceText(const QWidget* page, const std::pair<int, const char*> (&choices)[N])
{
    for (auto [id, text] : choices)
        if (IsDlgButtonChecked(page, id))
            return QString::fromUtf8(text);
    return CString();
}
}

CLibrarySearchView::CLibrarySearchView()
    : CQualPageBase(IDD_LIBRARY_SEARCH, 2, FollowsNext | FollowsPrevious, AuditRows())
{
    for (int id : {IDC_IDENTITY, IDC_SIMILARITY})
        OnCommand(UINT(id), [this] {
            ApplySearchTypeRule();
            SetModified();
        });
    OnCommand(IDC_SEARCH_WITH_MW, [this] { OnSearchWithMW(); });
    OnCommand(IDC_REVERSE_SEARCH, [this] {
        ApplyProbabilityRule();
        SetModified();
    });
    OnCommand(IDC_APPEND, [this] {
        ApplyAppendRule();
        SetModified();
    });
    OnCommand(IDC_MASS_DEFECT, [this] {
        ApplyMassDefectRule();
        SetModified();
    });
    for (int id : {IDC_NORMAL, IDC_QUICK, IDC_PENALIZE, IDC_SIMPLE, IDC_HYBRID, IDC_NEUTRAL_LOSS})
        OnCommand(UINT(id), [this] { OnChangeEdit(); });
    for (int id : kEdits)
        OnNotify(UINT(id), EN_CHANGE, [this] { OnChangeEdit(); });
    OnNotify(IDC_USER_LIBRARY, CBN_EDITCHANGE, [this] { OnChangeEdit(); });
    OnNotify(IDC_USER_LIBRARY, CBN_SELCHANGE, [this] { OnChangeEdit(); });
    OnCommand(IDC_SEARCH_LIST, [this] { OnSearchListButton(); });
    OnCommand(IDC_DISCARD, [this] { OnCancel(); });
    OnCommand(IDC_SAVE_AS_DEFAULT, [this] { OnSaveAsDefault(); });
}

CLibrarySearchView::~CLibrarySearchView() = default;

void CLibrarySearchView::NewWorkingCopy()
{
    const CMevrickDoc* doc = Doc();
    const CLibrarySearchOptions* method = doc ? doc->GetLibrarySearchOptions() : nullptr;
    m_pWorking = std::make_unique<CLibrarySearchOptions>(method ? *method : CLibrarySearchOptions());
}

// --- initial update and hints ------------------------------------------------------------------------

void CLibrarySearchView::OnInitialUpdate()
{
    if (IsCreatingDocument())
        return;
    Create();
    if (!m_pUserLibrary) {
        auto* combo = new CComboUserLibrary(this);
        if (combo->SubclassDlgItem(IDC_USER_LIBRARY, this)) {
            m_pUserLibrary = combo;
            WireControls(this);
        } else {
            delete combo;
        }
    }
    NewWorkingCopy();
    InitializeEdits();
    UpdateData(false);
    CMevrickFormView::OnInitialUpdate();   // runs OnUpdate with hint 0: the rules
    FinishInitialUpdate();
}

void CLibrarySearchView::InitializeEdits()
{
    auto whole = [this](int id, int value, int minimum, int maximum, int width, int flag) {
        if (auto* e = GetDlgItemAs<CKC_IntEditCtrl>(this, id))
            e->Initialize(value, minimum, maximum, width, flag, 0, 0);
    };
    auto real = [this](int id, double value, double minimum, double maximum, int width, int decimals) {
        if (auto* e = GetDlgItemAs<CKC_DoubleEditCtrl>(this, id))
            e->Initialize(value, minimum, maximum, width, decimals, 0, 0);
    };
    real(IDC_MAX_HITS, 10.0, 1.0, 25.0, 2, 0);
    whole(IDC_MATCH_FACTOR, 0, 0, 999, 4, 0);
    whole(IDC_REVERSE_MATCH, 0, 0, 999, 4, 0);
    whole(IDC_PROBABILITY, 0, 0, 100, 3, 0);
    whole(IDC_MOLECULAR_WEIGHT, 0, int(std::ceil(CPostProcessingMassLimits::GetMinMassLimit())),
          int(std::floor(CPostProcessingMassLimits::GetMaxMassLimit())), 8, 0);
    whole(IDC_DEFECT1, 0, 0, 2500, 8, 1);
    whole(IDC_DEFECT2, 300, 0, 2500, 8, 1);
    real(IDC_MASS1, 1.0, 0.0, 100000.0, 8, 1);
    real(IDC_MASS2, 1000.0, 0.0, 100000.0, 8, 1);
    if (m_pUserLibrary)
        m_pUserLibrary->lineEdit()->setMaxLength(CLibraries::MaxUserLibraryNameLength);
}

void CLibrarySearchView::OnUpdate(CView*, long hint, QObject*)
{
    if (!m_pWorking || !BeginUpdate(hint))
        return;
    RunRules();
    // What the user typed and has not applied stays pending.
    if (!m_bModified)
        ClearModified();
}

void CLibrarySearchView::ReloadFromMethod()
{
    NewWorkingCopy();
    UpdateData(false);
}

// --- the rules of the controls -----------------------------------------------------------------------

void CLibrarySearchView::RunRules()
{
    ApplySearchTypeRule();
    ApplyMolecularWeightRule();
    ApplyAppendRule();
    ApplyMassDefectRule();
}

void CLibrarySearchView::ApplySearchTypeRule()
{
    const bool identity = IsDlgButtonChecked(this, IDC_IDENTITY) != 0;
    EnableControls(this, kIdentitySet, identity);
    EnableControls(this, kSimilaritySet, !identity);
    ApplyProbabilityRule();
}

void CLibrarySearchView::ApplyMolecularWeightRule()
{
    EnableControls(this, kMolecularWeightSet, IsDlgButtonChecked(this, IDC_SEARCH_WITH_MW));
    ApplyProbabilityRule();
}

void CLibrarySearchView::ApplyAppendRule()
{
    EnableControls(this, kAppendSet, IsDlgButtonChecked(this, IDC_APPEND));
    ApplyProbabilityRule();
}

void CLibrarySearchView::ApplyMassDefectRule()
{
    EnableControls(this, kMassDefectSet, IsDlgButtonChecked(this, IDC_MASS_DEFECT));
    ApplyProbabilityRule();
}

// The probability threshold counts only for an identity search that appends without reverse
// search.
void CLibrarySearchView::ApplyProbabilityRule()
{
    EnableControls(this, kProbabilitySet,
                   IsDlgButtonChecked(this, IDC_IDENTITY) && IsDlgButtonChecked(this, IDC_APPEND) &&
                       !IsDlgButtonChecked(this, IDC_REVERSE_SEARCH));
}

// Both molecular-weight settings on at once would leave the constraint's range unused: asked
// first.
void CLibrarySearchView::OnSearchWithMW()
{
    const CMevrickDoc* doc = Doc();
    const CConstraints* constraints = doc ? doc->GetConstraints() : nullptr;
    if (IsDlgButtonChecked(this, IDC_SEARCH_WITH_MW) && constraints && constraints->Record().MolecularWeightOn == 1 &&
        CMevrickDoc::ShowWarning(WARN_MOLECULAR_WEIGHT_ENABLED, CString()) == WARNING_CANCELLED) {
        CheckDlgButton(this, IDC_SEARCH_WITH_MW, 0);
        return;
    }
    ApplyMolecularWeightRule();
    SetModified();
}

BOOL CLibrarySearchView::AreControlsValid() { return ValidateShownEdits(kEdits); }

// --- data exchange -----------------------------------------------------------------------------------

bool CLibrarySearchView::DoDataExchange(bool save)
{
    if (!m_pWorking)
        return true;
    LibrarySearchRecord& r = m_pWorking->Record();
    int* const ints[] = {&r.MatchFactor, &r.ReverseMatchFactor, &r.Probability, &r.MolecularWeight, &r.Defect1,
                         &r.Defect2};
    const std::pair<int, double*> doubles[] = {{IDC_MAX_HITS, &r.MaxHits}, {IDC_MASS1, &r.Mass1}, {IDC_MASS2, &r.Mass2}};
    const std::pair<int, int*> checks[] = {{IDC_SEARCH_WITH_MW, &r.SearchWithMW},
                                           {IDC_REVERSE_SEARCH, &r.ReverseSearch},
                                           {IDC_APPEND, &r.AppendToUserLibrary},
                                           {IDC_MASS_DEFECT, &r.MassDefectOn}};
    if (!save) {
        CheckChoice(this, kSearchTypes, r.SearchType);
        CheckChoice(this, kIdentityModes, r.IdentityMode);
        CheckChoice(this, kSimilarityModes, r.SimilarityMode);
        for (size_t i = 0; i < std::size(kIntEdits); ++i)
            if (auto* e = GetDlgItemAs<CKC_IntEditCtrl>(this, kIntEdits[i]))
                e->SetValue(*ints[i]);
        for (auto [id, value] : doubles)
            m_shown.Load(GetDlgItemAs<CKC_DoubleEditCtrl>(this, id), *value);
        if (m_pUserLibrary) {
            const QSignalBlocker loading(m_pUserLibrary);   // showing the method is no change
            m_pUserLibrary->setEditText(m_pWorking->UserLibrary());
        }
        for (auto [id, value] : checks)
            CheckDlgButton(this, id, *value ? 1 : 0);
        return true;
    }
    bool ok = true;
    ReadChoice(this, kSearchTypes, r.SearchType);
    ReadChoice(this, kIdentityModes, r.IdentityMode);
    ReadChoice(this, kSimilarityModes, r.SimilarityMode);
    for (size_t i = 0; i < std::size(kIntEdits); ++i) {
        int value = 0;
        if (auto* e = GetDlgItemAs<CKC_IntEditCtrl>(this, kIntEdits[i]); e && e->GetValue(value))
            *ints[i] = value;
        else if (e)
            ok = false;
    }
    for (auto [id, value] : doubles) {
        double v = *value;
        if (m_shown.Save(GetDlgItemAs<CKC_DoubleEditCtrl>(this, id), v))
            *value = v;
        else
            ok = false;
    }
    for (auto [id, value] : checks)
        *value = IsDlgButtonChecked(this, id) ? 1 : 0;
    if (m_pUserLibrary)
        m_pWorking->UserLibrary(m_pUserLibrary->currentText());
    return ok;
}

// --- OK, Cancel, Save As Default ---------------------------------------------------------------------

// Appending needs a user library, and its name must stay one file in the user's library folder.
BOOL CLibrarySearchView::IsUserLibraryAcceptable()
{
    const CString name = m_pUserLibrary ? m_pUserLibrary->currentText() : CString();
    CString problem;
    if (IsDlgButtonChecked(this, IDC_APPEND) && name.isEmpty())
        problem = kMsgUserLibraryEmpty;
    else
        CLibraries::IsValidUserLibraryName(name, &problem);
    if (problem.isEmpty())
        return true;
    AfxMessageBox(problem, MB_OK);
    if (m_pUserLibrary)
        m_pUserLibrary->setFocus(Qt::OtherFocusReason);
    return false;
}

void CLibrarySearchView::OnOK()
{
    CMevrickDoc* doc = Doc();
    CLibrarySearchOptions* method = doc ? doc->GetLibrarySearchOptions() : nullptr;
    if (!method || !m_pWorking)
        return;
    m_bApplyComplete = false;
    if (!IsUserLibraryAcceptable())
        return;
    m_bLastExchange = UpdateData(true);
    // A field that does not read commits nothing: the method and the audit trail stay.
    if (!m_bLastExchange)
        return;
    *method = CLibrarySearchOptions(*m_pWorking);
    ClearModified();
    LogChanges();
    LogAuditEvent(kChangedEvent);
    m_bApplyComplete = true;
}

void CLibrarySearchView::OnCancel()
{
    if (!m_bModified)
        return;
    NewWorkingCopy();
    UpdateData(false);
    RunRules();
    m_bLastExchange = true;
    ClearModified();
}

void CLibrarySearchView::OnSaveAsDefault()
{
    SaveAsDefault(kSavedAsDefaultEvent, [this] { WriteLibrarySearchInfo(m_pWorking.get()); });
}

// --- the library search list -------------------------------------------------------------------------

// The list the dialog hands back goes into the method at once; the page's other settings stay
// pending as they were.
void CLibrarySearchView::OnSearchListButton()
{
    CMevrickDoc* doc = Doc();
    CLibrarySearchOptions* method = doc ? doc->GetLibrarySearchOptions() : nullptr;
    if (!method || !m_pWorking)
        return;
    CLibrariesExDlg dialog;
    const CLibrarySearchOptions before(*m_pWorking);
    dialog.m_Libraries.SetSearchParameters(m_pWorking.get());
    if (dialog.DoModal() == IDOK) {
        dialog.m_Libraries.GetSearchParameters(m_pWorking.get());
        LogSearchListChanges(before, *m_pWorking);
        method->RemoveAllSearchListItems();
        for (int i = 0; i < m_pWorking->NumSearchListItems(); ++i)
            *method->InsertSearchListItem(i) = *m_pWorking->GetSearchListItem(i);
    }
    if (dialog.m_bSavedAsDefault)
        LogAuditEvent(kListSavedAsDefaultEvent);
}

// One record per position whose library changed: "Add" past the end of the old list, "Delete"
// past the end of the new one, "Modify" where both lists have an entry and they hold the same
// number of entries (a replaced library is a change like any other).
void CLibrarySearchView::LogSearchListChanges(const CLibrarySearchOptions& before, const CLibrarySearchOptions& after)
{
    const int oldCount = before.NumSearchListItems(), newCount = after.NumSearchListItems();
    const CString label = QString::fromUtf8(kSelectedLibrariesLabel);
    for (int i = 0; i < std::max(oldCount, newCount); ++i) {
        CString oldEntry = i < oldCount ? *before.GetSearchListItem(i) : CString();
        const CString newEntry = i < newCount ? *after.GetSearchListItem(i) : CString();
        if (newCount > oldCount)
            LogHistoryChange(&oldEntry, newEntry, label, AuditText::Add, false, 0, i + 1);
        else if (newCount < oldCount)
            LogHistoryChange(&oldEntry, newEntry, label, AuditText::Delete, false, i + 1, 0);
        else
            LogHistoryChange(&oldEntry, newEntry, label, AuditText::Modify, false, i + 1, i + 1);
    }
}

// --- audit -------------------------------------------------------------------------------------------

CString CLibrarySearchView::AuditValue(size_t row) const
{
    switch (m_audit[row].controlId) {
    case IDC_IDENTITY: return ChoiceText(this, kSearchTypes);
    case IDC_NORMAL: return ChoiceText(this, kIdentityModes);
    case IDC_SIMPLE: return ChoiceText(this, kSimilarityModes);
    default: return CQualPageBase::AuditValue(row);
    }
}
