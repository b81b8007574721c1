/*
 * Edits the identity of one component: its name, detector, traces, ranges, retention time and
 * reference. The controls show m_pWorking, a private copy, while m_pStored points at the method's
 * own component and is null for one not yet in the method. LoadSelectedComponent copies stored to
 * working and shows it; DoDataExchange moves values between the controls and the copy. OK runs
 * ApplyChanges, which checks the name, has AddOrRenameComponent write the copy into the method,
 * refreshes the views and then logs. m_bPending, m_bChangeHandling and m_bApplying keep the user's
 * edits apart from the page's own updates.
 */
#include "quan/CQuanIdentView.h"

#include "document/CMevrickDoc.h"
#include "document/CPageHost.h"
#include "document/FormHelpers.h"
#include "document/Hints.h"
#include "framework/CPromptService.h"
#include "framework/CWndHelpers.h"
#include "quan/CChromatographyDefault.h"
#include "resources/IdentTemplates.h"
#include "services/AuditLog.h"
#include "services/AuditTexts.h"
#include "services/WarningBits.h"
#include "suite/controls/CKC_DoubleEditCtrl.h"
#include "suite/controls/CKC_DoubleRangeEditCtrl.h"
#include "suite/controls/CKC_ScanFilterComboBoxCtrl.h"
#include "suite/controls/CKC_StringComboBoxCtrl.h"
#include "suite/controls/CKC_StringEditCtrl.h"
#include "suite/methodmodel/CComponentIO.h"
#include "suite/methodmodel/CProcMethod.h"
#include "suite/methodmodel/MethodTypes.h"
#include "suite/methodmodel/TraceTypes.h"
#include "suite/methodmodel/Translate.h"
#include "suite/registry/CPostProcessingMassLimits.h"
#include "suite/registry/KorvaneDefaults.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

namespace {
using V = CQuanIdentView;

// The page's audit items and texts, in the order they are logged. The range fields' labels
// follow the trace (GetRange1AuditLabel, GetRange2AuditLabel); the name's action is "Add" for a
// new component.
const std::vector<QuanAuditField> kAudit = {
    {"Quan: Component name", V::IDC_COMPONENT_NAME, AuditText::Modify},
    {"Quan: Detector type", V::IDC_DETECTOR, AuditText::Modify},
    {"Quan: Peak Detect", V::IDC_PEAK_DETECT, AuditText::Modify},
    {"Quan: Filter", V::IDC_FILTER, AuditText::Modify},
    {"Quan: Trace 1", V::IDC_TRACE1, AuditText::Modify},
    {"Quan: Trace operator", V::IDC_TRACE_OPERATOR, AuditText::Modify},
    {"Quan: Trace 2", V::IDC_TRACE2, AuditText::Modify},
    {AuditText::MassRange1, V::IDC_RANGE1, AuditText::Edit},
    {AuditText::MassRange2, V::IDC_RANGE2, AuditText::Edit},
    {"Quan: Expected RT(min)", V::IDC_EXPECTED_RT, AuditText::Edit},
    {"Quan: RT Window (sec)", V::IDC_RT_WINDOW, AuditText::Edit},
    {"Quan: Use as RT reference", V::IDC_USE_AS_REFERENCE, AuditText::Modify},
    {"Quan: RT View Width (min)", V::IDC_VIEW_WIDTH, AuditText::Edit},
    {"Quan: Adjust using", V::IDC_ADJUST_USING, AuditText::Modify},
    {"Quan: Reference", V::IDC_REFERENCE, AuditText::Modify},
    {"Quan: Keys", V::IDC_KEYS, AuditText::Edit},
};
// Positions in kAudit, counted from 0: the name is row 0, the two ranges are rows 7 and 8, the
// reference is row 14. A row inserted or moved above one of them must be followed here, or
// LogChanges gives the wrong row its special treatment.
constexpr size_t kNameField = 0, kRange1Field = 7, kRange2Field = 8, kReferenceField = 14;

// Message texts.
const char* const kNewEntry = "<New>";
const char* const kMsgEmptyName = "Component name cannot be empty.";
const char* const kMsgNewName = "Enter a name for the component, or cancel changes.\nChanges cannot be applied to component <New>";
const char* const kMsgNeedReference = "Need to select a component to serve as a retention time reference.";
const char* const kMsgRenameToExisting = "Cannot rename component <%1> to already defined <%2>.";
const char* const kMsgAlreadyDefined = "Component <%1> is already defined.";
const char* const kMsgRename = "Rename existing %1 to %2?";
const char* const kSavedAsDefaultEvent = "Quan Identification parameters saved as default";

// The detector and algorithm lists: one entry per type.
constexpr int kNumDeviceTypes = VDT_CHANNEL + 1, kNumAlgorithms = PEAK_DETECTION_MERROW + 1;
// Calibration by external standard (the method options' CalibrationMode).
constexpr int kExternalStandard = 1;

// Case is ignored, so a typed "<new>" is refused as a name just like the list's own entry.
bool IsNewEntry(const CString& name) { return name.compare(kNewEntry, Qt::CaseInsensitive) == 0; }

// Blanks and control characters in a name become underscores.
CString CleanName(const CString& text)
{
    // The replacement is one for one, so the length stays: "Peak 1" becomes "Peak_1". Only an
    // empty text gives an empty name.
    CString name = text;
    for (QChar& c : name)
        if (!c.isPrint() || c.isSpace())
            c = QLatin1Char('_');
    return name;
}
}

CQuanIdentView::CQuanIdentView() : CQuanPageBase(IDD_QUAN_IDENTIFICATION, 0, FollowsNext, kAudit)
{
    OnCommand(IDC_SAVE_AS_DEFAULT, [this] { SaveAsDefault(kSavedAsDefaultEvent); });
    OnNotify(IDC_COMPONENT_NAME, CBN_SELCHANGE, [this] { OnSelchangeName(); });
    OnNotify(IDC_FILTER, CBN_EDITCHANGE, [this] { OnIdentFieldChanged(); });
    // These handlers go through OnIdentFieldChanged, which ignores changes made while the page
    // fills its own controls.
    for (int id : {IDC_TRACE2, IDC_FILTER, IDC_REFERENCE})
        OnNotify(UINT(id), CBN_SELCHANGE, [this] { OnIdentFieldChanged(); });
    OnNotify(IDC_TRACE1, CBN_SELCHANGE, [this] { OnSelchangeTrace1(); });
    OnNotify(IDC_TRACE_OPERATOR, CBN_SELCHANGE, [this] { OnSelchangeOperator(); });
    for (int id : {IDC_RANGE1, IDC_RANGE2, IDC_KEYS, IDC_EXPECTED_RT, IDC_RT_WINDOW, IDC_VIEW_WIDTH})
        OnNotify(UINT(id), EN_CHANGE, [this] { OnIdentFieldChanged(); });
    OnCommand(IDC_USE_AS_REFERENCE, [this] { UpdateRTReferenceControls(true); });
    OnCommand(IDC_ADJUST_USING, [this] { UpdateRTReferenceControls(true); });
    // The new algorithm is read into the working copy at once, before the page is marked pending.
    // This handler does not look at m_bChangeHandling, so code that sets the list itself has to
    // block its signals.
    OnNotify(IDC_PEAK_DETECT, CBN_SELCHANGE, [this] {
        UpdateData(true);
        SetModified();
    });
    OnNotify(IDC_DETECTOR, CBN_SELCHANGE, [this] { OnSelchangeDetector(); });
}

CQuanIdentView::~CQuanIdentView() = default;

// --- initial update and hints ----------------------------------------------------------------

void CQuanIdentView::OnInitialUpdate()
{
    // Unlike the other Quan pages this one does not wait for the document's creation: it is
    // the start page and chooses the component itself.
    m_pWorking = std::make_unique<CComponentIO>();
    // The base class works through this plain pointer to the working copy. Later loads therefore
    // assign into the object rather than replace it; a new object would leave the pointer
    // dangling.
    m_pComponent = m_pWorking.get();
    Create();   // the controls, so that they are set up before the first load
    InitializeRanges();
    ReloadFilterList();
    FillDetectorAndAlgorithm();
    // The proposed algorithm follows the detector type and is set with signals blocked, so that
    // the proposal does not count as a change by the user.
    m_nAlgorithmIndex = GetKorvaneDefaultPeakDetectionTypeForDevice(m_nDetectorType);
    if (auto* algorithm = GetDlgItemAs<QComboBox>(this, IDC_PEAK_DETECT)) {
        const QSignalBlocker block(algorithm);
        algorithm->setCurrentIndex(m_nAlgorithmIndex);
    }
    FillTrace1Combo(kDefaultTrace);
    CMevrickDoc* doc = Doc();
    // The flag is set before the modal dialog opens, so anything that runs while it is up already
    // finds the question settled and does not ask again.
    if (doc && !doc->IsChromatographyKnown()) {
        doc->SetChromatographyKnown(true);
        AskChromatography();
    }
    CMevrickFormView::OnInitialUpdate();   // builds the controls and runs OnUpdate with hint 0
    // Choosing an entry rewrites the name's edit text too: only typing makes the page pending,
    // and a typed name stands for itself rather than for the entry chosen before.
    auto* box = GetDlgItemAs<QComboBox>(this, IDC_COMPONENT_NAME);
    // The flag keeps a second initial update from connecting the edit twice. Qt emits textEdited
    // for typing only, not for text set by code.
    if (box && box->lineEdit() && !m_bNameWired) {
        m_bNameWired = true;
        QObject::connect(box->lineEdit(), &QLineEdit::textEdited, this, [this] {
            m_bNameTyped = true;
            OnIdentFieldChanged();
        });
    }
    BecomeActiveView();
    if (InitTabStrip())
        m_tabStrip.ResizeTabs(short(width()), short(height()));
    SetTabStates(m_pStored == nullptr);
    // Until here OnIdentFieldChanged leaves the page unmarked, so filling the controls for the
    // first time does not make it pending.
    m_bInitialised = true;
    RefreshTraceControls();
    FitComboDroppedWidth(GetDlgItemAs<QComboBox>(this, IDC_FILTER));
    AddNoValidateId(IDC_DISCARD);
    // Taken last, when the controls show their final texts, because LogChanges later compares the
    // committed texts with these.
    SaveOldValues();
}

// The chosen type goes into the method however the dialog was closed.
void CQuanIdentView::AskChromatography()
{
    CChromatographyDefault dialog(nullptr);
    dialog.DoModal();
    if (CMevrickDoc* doc = Doc(); doc && doc->GetOptions())
        doc->GetOptions()->Record().Chromatography = dialog.m_nChromatography;
}

void CQuanIdentView::OnUpdate(CView* sender, long hint, QObject* hintObject)
{
    // A hint can only be handled once OnInitialUpdate has made the working copy.
    if (!m_pWorking)
        return;
    if (hint == HINT_RAW_FILE_CHANGED) {
        ReloadFilterList();
        return;
    }
    // Neither hint alters what this page shows, so the fields and any pending changes stay as they
    // are.
    if (hint == HINT_REPLOT || hint == HINT_CHANGES_DISCARDED)
        return;
    // A pick fills a range field and nothing else: the other fields keep what the user typed.
    if (hint == HINT_PICK_MASS_RANGE) {
        OnMassRangePicked(hintObject);
        return;
    }
    if (hint == HINT_SPECTRUM_TIME) {
        if (CMevrickDoc* doc = Doc()) {
            // The save takes over the other fields the user has typed, so that showing the copy
            // again does not lose them. The name is read before it and put back after it, because
            // the save stores the box's bare text: an empty box would come back blank instead of
            // as "<New>".
            const CString name = GetNameText();
            UpdateData(true);
            m_pWorking->ComponentName(name);
            m_pWorking->Record().ExpectedRT = doc->GetSpectrumTime();
            UpdateData(false);
            SetModified();
        }
        return;
    }
    InitializeIdentEdits();
    if (CPageHost* host = CPageHost::Get())
        host->UpdateComponentList(sender, hint, hintObject);
    // A new method or another component makes the pending edits meaningless, so they are dropped
    // and the reload below takes place. With other hints pending edits survive.
    if (hint == HINT_METHOD_CHANGED || hint == HINT_COMPONENT_SELECTED)
        m_bPending = false;
    // The order matters: FillNameCombo selects the document's current component, and
    // LoadSelectedComponent then takes the component to load from the name box. The reference list
    // has to be filled before the load can select an entry in it.
    if (!m_bPending) {
        FillReferenceCombo();
        FillNameCombo();
        LoadSelectedComponent();
        ClearModified();
    }
}

void CQuanIdentView::InitializeIdentEdits()
{
    // Without a document two decimals are used.
    const int decimals = Doc() ? Doc()->GetRTPrecision() : 2;
    const ComponentRecord& r = m_pWorking->Record();
    if (auto* e = GetDlgItemAs<CKC_DoubleEditCtrl>(this, IDC_EXPECTED_RT))
        e->Initialize(r.ExpectedRT, 0, 999, 9, decimals);
    if (auto* e = GetDlgItemAs<CKC_DoubleEditCtrl>(this, IDC_RT_WINDOW))
        e->Initialize(r.RTWindow, 1, 999, 9, decimals);
    if (auto* e = GetDlgItemAs<CKC_DoubleEditCtrl>(this, IDC_VIEW_WIDTH))
        e->Initialize(r.ViewWidth, 0.1, 999, 9, decimals);
    // Once: a keys edit still at Qt's default limit has not been set up yet (a longer stored
    // text may raise the limit later, and must not send it back to empty).
    if (auto* e = GetDlgItemAs<CKC_StringEditCtrl>(this, IDC_KEYS); e && e->maxLength() == 32767)
        e->Initialize(CString(), 50, 0, 0);
    // An empty list means the box has not been set up yet. FillNameCombo later puts at least
    // "<New>" into it, so this does not run again over a filled box.
    if (auto* e = GetDlgItemAs<CKC_StringComboBoxCtrl>(this, IDC_COMPONENT_NAME); e && e->count() == 0)
        e->Initialize(kNewEntry, 75, 0, 0);
    FillDetectorAndAlgorithm();
}

void CQuanIdentView::InitializeRanges()
{
    // The number of decimals belongs to the component, so LoadSelectedComponent calls this again
    // after each copy and before the ranges are shown.
    const int decimals = m_pWorking->Record().MassPrecision;
    const double low = CPostProcessingMassLimits::GetMinMassLimit();
    const double high = CPostProcessingMassLimits::GetMaxMassLimit();
    for (auto [id, ranges] : {std::pair{int(IDC_RANGE1), &m_range1}, std::pair{int(IDC_RANGE2), &m_range2}})
        if (auto* e = GetDlgItemAs<CKC_DoubleRangeEditCtrl>(this, id))
            e->Initialize(*ranges, low, high, 12, decimals, 100, 1, 1, 1, 1, 1, 0, 0);
}

void CQuanIdentView::FillDetectorAndAlgorithm()
{
    // Entry i of the detector and algorithm lists is type i, so a list position can serve as the
    // type number: DoDataExchange stores the position of the algorithm list directly in the
    // record. Sorting or leaving out an entry would break that. Each list is filled only while it
    // is empty.
    auto* detector = GetDlgItemAs<QComboBox>(this, IDC_DETECTOR);
    auto* algorithm = GetDlgItemAs<QComboBox>(this, IDC_PEAK_DETECT);
    auto* op = GetDlgItemAs<QComboBox>(this, IDC_TRACE_OPERATOR);
    if (detector && detector->count() == 0) {
        const QSignalBlocker block(detector);
        for (int i = 0; i < kNumDeviceTypes; ++i)
            detector->addItem(TranslateDeviceTypeToString(i));
    }
    if (algorithm && algorithm->count() == 0) {
        const QSignalBlocker block(algorithm);
        for (int i = 0; i < kNumAlgorithms; ++i)
            algorithm->addItem(PeakDetectionString(i));
    }
    if (op && op->count() == 0) {
        const QSignalBlocker block(op);
        // Position 0 is the blank entry, which stands for no operator.
        op->addItems({" ", "-", "+"});
    }
}

// --- loading ---------------------------------------------------------------------------------

CString CQuanIdentView::GetNameText() const
{
    // Typing does not move the combo's current index. If "Alpha" was chosen and "Beta" typed over
    // it, the index still points at "Alpha", and only m_bNameTyped makes the typed text count. An
    // empty text is reported as "<New>", so callers do not get an empty name.
    auto* combo = GetDlgItemAs<QComboBox>(this, IDC_COMPONENT_NAME);
    CString name;
    if (combo)
        name = !m_bNameTyped && combo->currentIndex() >= 0 ? combo->itemText(combo->currentIndex())
                                                          : combo->currentText();
    return name.isEmpty() ? CString(kNewEntry) : name;
}

void CQuanIdentView::SetTabStates(bool newComponent)
{
    // The other tabs need a component that is already in the method, so they stay disabled while a
    // new one is being entered.
    const CMevrickDoc* doc = Doc();
    const bool any = doc && doc->NumComponents() != 0;
    for (short tab = 1; tab <= 4; ++tab)
        m_tabStrip.EnableTab(tab, !newComponent && any);
    // The document is asked only when "any" is true, which implies that there is one. This tab
    // further depends on the working component, so the states must be set after it has been
    // loaded.
    m_tabStrip.EnableTab(5, !newComponent && any && doc->HasPurityTab(m_pWorking.get()));
}

void CQuanIdentView::LoadSelectedComponent()
{
    // Takes the component named in the box as the document's current one and copies it into the
    // working component. "<New>" starts from the document's default component instead and leaves
    // m_pStored null. Pending edits are overwritten, so callers must have settled them first.
    CMevrickDoc* doc = Doc();
    if (!doc)
        return;
    if (auto* filter = GetDlgItemAs<QComboBox>(this, IDC_FILTER)) {
        const QSignalBlocker block(filter);
        filter->setCurrentIndex(-1);
    }
    // Read before the flag is cleared: GetNameText needs it to tell a typed name from the entry
    // chosen earlier.
    const CString name = GetNameText();
    m_bNameTyped = false;
    const bool isNew = name == QLatin1String(kNewEntry);
    const CComponentIO* source = nullptr;
    if (!isNew) {
        m_pStored = doc->GetComponent(name);
        source = m_pStored;
    } else {
        m_pStored = nullptr;
        source = doc->MakeDefaultComponent();
    }
    doc->SetCurrentComponent(m_pStored, true);
    *m_pWorking = source ? *source : CComponentIO();
    // The default component brings a name of its own, which must not appear in the box as though
    // it were already defined.
    if (isNew)
        m_pWorking->ComponentName(kNewEntry);
    SetTabStates(isNew || !m_pStored);
    InitializeRanges();
    // Writing the controls raises the same change notifications as typing. Handling stays off
    // until the filter list has been reloaded too, or the load itself would mark the page pending.
    m_bChangeHandling = false;
    UpdateData(false);
    ReloadFilterList();
    m_bChangeHandling = true;
    // The refresh that ends ApplyChanges can reload this page before LogChanges has run. Taking
    // new old values then would make each field equal to itself and leave nothing to log.
    if (!m_bApplying)
        SaveOldValues();
    if (auto* ref = GetDlgItemAs<QComboBox>(this, IDC_REFERENCE)) {
        const QSignalBlocker block(ref);
        ref->setCurrentIndex(ref->findText(m_pWorking->RTReference(), Qt::MatchExactly | Qt::MatchCaseSensitive));
    }
    // The enabling depends on the check boxes and the reference list as just loaded; false keeps
    // this from marking the page pending.
    UpdateRTReferenceControls(false);
    ClearModified();
}

void CQuanIdentView::SelectName(const CString& name)
{
    auto* combo = GetDlgItemAs<QComboBox>(this, IDC_COMPONENT_NAME);
    if (!combo)
        return;
    // The selection is made silently, otherwise it would run OnSelchangeName and load a component.
    // An unknown name falls back to entry 0, which FillNameCombo makes "<New>".
    const QSignalBlocker block(combo);
    const int index = combo->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    combo->setCurrentIndex(index < 0 ? 0 : index);
    m_bNameTyped = false;
}

void CQuanIdentView::FillNameCombo()
{
    auto* combo = GetDlgItemAs<QComboBox>(this, IDC_COMPONENT_NAME);
    CMevrickDoc* doc = Doc();
    if (!combo || !doc)
        return;
    {
        const QSignalBlocker block(combo);
        // "<New>" goes in after the components, so that it ends up at position 0, where SelectName
        // expects it.
        doc->FillComponentCombo(combo, -1, false);
        combo->insertItem(0, kNewEntry);
    }
    // With no current component "<New>" is selected, and the next load starts a new component.
    const CComponentIO* current = doc->GetCurrentComponent();
    SelectName(current ? current->ComponentName() : CString(kNewEntry));
}

void CQuanIdentView::FillReferenceCombo()
{
    auto* combo = GetDlgItemAs<QComboBox>(this, IDC_REFERENCE);
    if (!combo || !Doc())
        return;
    {
        const QSignalBlocker block(combo);
        Doc()->FillComponentCombo(combo, 3, false);
    }
    // Without a component to refer to, adjusting cannot be switched on.
    EnableDlgItem(this, IDC_ADJUST_USING, combo->count() != 0);
}

// A component that is itself a retention-time reference cannot be adjusted by one.
void CQuanIdentView::UpdateRTReferenceControls(bool markPending)
{
    auto* combo = GetDlgItemAs<QComboBox>(this, IDC_REFERENCE);
    if (!combo)
        return;
    // A component that is not a reference must not be offered as its own reference, so its name is
    // taken out of the list. This can empty the list, so the count is taken afterwards.
    if (!IsDlgButtonChecked(this, IDC_USE_AS_REFERENCE)) {
        const QSignalBlocker block(combo);
        const int own = combo->findText(GetDlgItemText(this, IDC_COMPONENT_NAME), Qt::MatchExactly);
        if (own >= 0)
            combo->removeItem(own);
    }
    const bool empty = combo->count() == 0;
    if (empty)
        CheckDlgButton(this, IDC_ADJUST_USING, 0);
    else if (IsDlgButtonChecked(this, IDC_ADJUST_USING)) {
        // If both boxes are ticked, adjusting wins and the reference role is cleared.
        CheckDlgButton(this, IDC_USE_AS_REFERENCE, 0);
        EnableDlgItem(this, IDC_USE_AS_REFERENCE, false);
    }
    // The enabling follows from the boxes as settled above. With "adjust" ticked and a filled
    // list, the reference list is enabled and "use as reference" disabled; with "use as reference"
    // ticked it is the other way round; with neither ticked both boxes can be chosen.
    EnableDlgItem(this, IDC_ADJUST_USING, !empty && !IsDlgButtonChecked(this, IDC_USE_AS_REFERENCE));
    const bool adjust = IsDlgButtonChecked(this, IDC_ADJUST_USING);
    EnableDlgItem(this, IDC_REFERENCE, adjust);
    EnableDlgItem(this, IDC_USE_AS_REFERENCE, !adjust);
    if (markPending)
        SetModified();
}

// --- data exchange ---------------------------------------------------------------------------

bool CQuanIdentView::DoDataExchange(bool save)
{
    if (!m_pWorking)
        return true;
    ComponentRecord& r = m_pWorking->Record();
    auto* name = GetDlgItemAs<QComboBox>(this, IDC_COMPONENT_NAME);
    auto* keys = GetDlgItemAs<QLineEdit>(this, IDC_KEYS);
    auto* rt = GetDlgItemAs<CKC_DoubleEditCtrl>(this, IDC_EXPECTED_RT);
    auto* window = GetDlgItemAs<CKC_DoubleEditCtrl>(this, IDC_RT_WINDOW);
    auto* view = GetDlgItemAs<CKC_DoubleEditCtrl>(this, IDC_VIEW_WIDTH);
    auto* filter = GetDlgItemAs<CKC_ScanFilterComboBoxCtrl>(this, IDC_FILTER);
    auto* range1 = GetDlgItemAs<CKC_DoubleRangeEditCtrl>(this, IDC_RANGE1);
    auto* range2 = GetDlgItemAs<CKC_DoubleRangeEditCtrl>(this, IDC_RANGE2);
    auto* detector = GetDlgItemAs<QComboBox>(this, IDC_DETECTOR);
    auto* algorithm = GetDlgItemAs<QComboBox>(this, IDC_PEAK_DETECT);
    auto* op = GetDlgItemAs<QComboBox>(this, IDC_TRACE_OPERATOR);
    auto* trace1 = GetDlgItemAs<QComboBox>(this, IDC_TRACE1);
    auto* trace2 = GetDlgItemAs<QComboBox>(this, IDC_TRACE2);
    auto* ref = GetDlgItemAs<QComboBox>(this, IDC_REFERENCE);
    // The controls are looked up before any value moves, so an incomplete page exchanges nothing
    // rather than half a record.
    if (!name || !keys || !rt || !window || !view || !filter || !range1 || !range2 || !detector || !algorithm || !op
        || !trace1 || !trace2 || !ref)
        return true;
    // The caller may have switched change handling off already, as LoadSelectedComponent does, so
    // the former state is restored at the end instead of true.
    const bool was = m_bChangeHandling;
    if (!save) {
        m_bChangeHandling = false;
        // Showing goes in two steps: the record is first unpacked into the page's index, filter
        // and range members, and the controls are then set from those members.
        m_nAlgorithmIndex = r.PeakDetectionAlgorithm;
        LoadTraceIndexes();
        LoadFilter();
        LoadRanges();
        keys->setText(m_pWorking->Keys());
        if (name->isEditable())
            name->setEditText(m_pWorking->ComponentName());
        rt->SetValue(r.ExpectedRT);
        window->SetValue(r.RTWindow);
        view->SetValue(r.ViewWidth);
        filter->SetFilterStruct(m_filter);
        range1->SetRanges(m_range1);
        range2->SetRanges(m_range2);
        CheckDlgButton(this, IDC_USE_AS_REFERENCE, r.UseAsRTReference ? 1 : 0);
        CheckDlgButton(this, IDC_ADJUST_USING, r.AdjustRTUsingRef ? 1 : 0);
        {
            // The handler of the algorithm list saves the page at once, whatever m_bChangeHandling
            // says. A signal from here would write half-loaded controls back into the record.
            const QSignalBlocker b1(detector), b2(algorithm), b3(ref);
            detector->setCurrentIndex(m_nDetectorIndex);
            algorithm->setCurrentIndex(m_nAlgorithmIndex);
            ref->setCurrentIndex(ref->findText(m_pWorking->RTReference(), Qt::MatchExactly));
        }
        RefreshTraceControls();
        FitComboDroppedWidth(filter);
        m_bChangeHandling = was;
        return true;
    }
    m_pWorking->Keys(keys->text());
    // A number that cannot be read leaves the record's value as it was.
    double v = 0.0;
    if (rt->GetValue(v))
        r.ExpectedRT = v;
    if (window->GetValue(v))
        r.RTWindow = v;
    if (view->GetValue(v))
        r.ViewWidth = v;
    filter->GetFilterStruct(m_filter);
    range1->GetRanges(m_range1);
    range2->GetRanges(m_range2);
    r.UseAsRTReference = IsDlgButtonChecked(this, IDC_USE_AS_REFERENCE);
    r.AdjustRTUsingRef = IsDlgButtonChecked(this, IDC_ADJUST_USING);
    // The list positions go into the members before the Store calls further down, the reverse of
    // the two steps used for showing.
    m_nTrace1Index = trace1->currentIndex();
    m_nTrace2Index = trace2->currentIndex();
    m_nDetectorIndex = detector->currentIndex();
    m_nOperatorIndex = op->currentIndex();
    m_nAlgorithmIndex = algorithm->currentIndex();
    FitComboDroppedWidth(filter);
    StoreRanges();
    StoreFilter();
    StoreTraceSettings();
    // This is the text as typed. AddOrRenameComponent replaces it with the cleaned name before the
    // copy reaches the method.
    m_pWorking->ComponentName(name->currentText());
    m_pWorking->RTReference(ref->currentText());
    // With nothing selected the index is -1, and the record keeps its algorithm.
    if (m_nAlgorithmIndex >= 0)
        r.PeakDetectionAlgorithm = m_nAlgorithmIndex;
    return true;
}

void CQuanIdentView::OnIdentFieldChanged()
{
    CMevrickDoc* doc = Doc();
    // Editing the expected retention time by hand resets the chromatogram and spectrum views. The
    // focus test keeps values set by the page, and edits in the other fields, from doing so.
    if (doc && doc->GetRawFile() && GetDlgItem(this, IDC_EXPECTED_RT) && GetDlgItem(this, IDC_EXPECTED_RT)->hasFocus())
        doc->ResetChroSpecViews();
    if (m_bInitialised && m_bChangeHandling)
        SetModified();
}

// --- validation and apply --------------------------------------------------------------------

BOOL CQuanIdentView::AreControlsValid()
{
    return ValidateEdits({IDC_RANGE1, IDC_RANGE2, IDC_EXPECTED_RT, IDC_RT_WINDOW, IDC_VIEW_WIDTH});
}

BOOL CQuanIdentView::ApplyChanges()
{
    m_bApplied = false;
    // Only a refusal by the name rules shows "<New>" again through OK; any other refusal leaves
    // the name box as the user left it.
    m_bResetName = false;
    CMevrickDoc* doc = Doc();
    auto* nameBox = GetDlgItemAs<QComboBox>(this, IDC_COMPONENT_NAME);
    if (!doc || !nameBox || !doc->GetProcMethod())
        return false;
    // The cleaned name is used from here on, so the checks and the method see the same spelling.
    const CString name = CleanName(nameBox->currentText());
    if (name.isEmpty() || IsNewEntry(name)) {
        AfxMessageBox(name.isEmpty() ? kMsgEmptyName : kMsgNewName);
        nameBox->setFocus(Qt::OtherFocusReason);
        m_bResetName = true;
        return false;
    }
    auto* ref = GetDlgItemAs<QComboBox>(this, IDC_REFERENCE);
    if (IsDlgButtonChecked(this, IDC_ADJUST_USING)) {
        if (ref && ref->currentText().isEmpty()) {
            AfxMessageBox(kMsgNeedReference);
            ref->setFocus(Qt::OtherFocusReason);
            return false;
        }
    } else if (ref) {
        // Without adjustment the selection is cleared, so that the save in AddOrRenameComponent
        // stores an empty reference instead of a leftover one.
        ref->setCurrentIndex(-1);
    }
    if (!AddOrRenameComponent(name)) {
        // A component that is already stored gets its own name back. A new one keeps the name that
        // was refused, selected so that typing replaces it.
        if (m_bResetName && m_pStored)
            SelectName(m_pStored->ComponentName());
        else if (m_bResetName && nameBox->isEditable()) {
            nameBox->setEditText(name);
            // Setting the text by code does not emit textEdited, so the flag is raised by hand;
            // otherwise GetNameText would return the entry chosen before.
            m_bNameTyped = true;
            if (nameBox->lineEdit())
                nameBox->lineEdit()->selectAll();
            nameBox->setFocus(Qt::OtherFocusReason);
        }
        // AddOrRenameComponent raises this flag and leaves it up on success and refusal alike, so
        // both ways out of here have to lower it.
        m_bApplying = false;
        return false;
    }
    doc->SetModifiedFlag(true);
    // The pending state ends before the views are updated, because OnUpdate reloads the page only
    // when nothing is pending.
    ClearModified();
    m_bChangeHandling = false;
    if (doc->GetRawFile()) {
        // Peaks are detected with the committed parameters first, so the replot shows the new
        // result.
        doc->DetectCurrentComponent();
        doc->UpdateViews(this, HINT_REPLOT);
    }
    m_bApplied = true;
    doc->UpdateViews(nullptr, HINT_REFRESH_ALL);
    m_bChangeHandling = true;
    // Logging comes after the refresh, so it sees the fields as finally shown, but before
    // m_bApplying falls, which has protected the old values until now.
    LogChanges();
    m_bApplying = false;
    return true;
}

// The committed texts against those shown at the last load; the range fields under the labels
// of the traces now on show.
void CQuanIdentView::LogChanges()
{
    const CString component = m_pWorking->ComponentName();
    for (size_t i = 0; i < m_audit.size(); ++i) {
        // A second range that is hidden or disabled plays no part in the current trace, so its
        // leftover text is not logged. The reference below is treated likewise when it is
        // disabled.
        if (i == kRange2Field && !(IsShown(IDC_RANGE2) && IsDlgItemEnabled(this, IDC_RANGE2)))
            continue;
        if (i == kReferenceField && !IsDlgItemEnabled(this, IDC_REFERENCE))
            continue;
        CString label = m_audit[i].label;
        if (i == kRange1Field)
            label = GetRange1AuditLabel();
        else if (i == kRange2Field)
            label = GetRange2AuditLabel();
        CString action = m_audit[i].action;
        // When the old name was "<New>", the component did not exist before, so the entry reads as
        // an addition.
        if (i == kNameField && IsNewEntry(m_oldValues[i]))
            action = AuditText::Add;
        LogHistoryChange(&m_oldValues[i], AuditValue(m_audit[i]), label, action, true, 0, 0, CString(), component,
                         CString(), CString(), CString());
    }
}

// The operator's blank entry is no text.
CString CQuanIdentView::AuditValue(const QuanAuditField& field) const
{
    if (field.controlId != IDC_TRACE_OPERATOR)
        return CQuanPageBase::AuditValue(field);
    CString text;
    GetComboText(IDC_TRACE_OPERATOR, text);
    return text;
}

// Every check runs before anything is written: a refusal (a name that is taken, a range field
// without a range, the rename question answered Cancel) leaves the method as it was.
BOOL CQuanIdentView::AddOrRenameComponent(CString name)
{
    m_bApplying = true;
    CMevrickDoc* doc = Doc();
    CProcMethod* method = doc->GetProcMethod();
    auto* nameBox = GetDlgItemAs<QComboBox>(this, IDC_COMPONENT_NAME);
    if (const int index = nameBox->findText(name, Qt::MatchExactly); index >= 0)
        name = nameBox->itemText(index);
    ComponentRecord& r = m_pWorking->Record();
    // A component with no type yet becomes a target, as does any component under external standard
    // calibration. Only the working copy is touched, so a later refusal still leaves the method
    // alone.
    if (r.ComponentType == COMPONENT_UNDEFINED || method->GetOptions()->Record().CalibrationMode == kExternalStandard)
        r.ComponentType = COMPONENT_TARGET;
    CComponentIO* existing = doc->GetComponent(name);
    // Finding the stored component itself means the name is unchanged, which is allowed. Another
    // component under that name blocks both adding and renaming, since the write would overwrite
    // it.
    if (existing && existing != m_pStored) {
        if (m_pStored)
            AfxMessageBox(QString::fromUtf8(kMsgRenameToExisting).arg(m_pStored->ComponentName(), name));
        else
            AfxMessageBox(QString::fromUtf8(kMsgAlreadyDefined).arg(name));
        m_bResetName = true;
        return false;
    }
    // The controls are read only after the name has passed, and before the range checks, so those
    // run on what the user has just entered.
    UpdateData(true);
    if (!ValidateRange1() || !ValidateRange2())
        return false;
    // Three cases remain. With "A" stored and "A" entered, the component is updated in place; with
    // "A" stored and "B" free, it is renamed and then updated; with nothing stored, it is added.
    const bool rename = !existing && m_pStored;
    if (rename) {
        const CString oldName = m_pStored->ComponentName();
        if (AfxMessageBox(QString::fromUtf8(kMsgRename).arg(oldName, name), MB_OKCANCEL) != IDOK)
            return false;
        {
            // Removing the entry can change the current index, and the signal would load another
            // component in the middle of the rename.
            const QSignalBlocker block(nameBox);
            if (const int old = nameBox->findText(oldName, Qt::MatchExactly); old >= 0)
                nameBox->removeItem(old);
            nameBox->setEditText(name);
        }
        method->RenameComponent(oldName, name);
        // The component is looked up again under its new name, so the pointer does not rely on the
        // object having survived the rename.
        m_pStored = method->GetComponent(name);
    }
    // The save above put the raw text of the box into the copy, so the cleaned name has to be set
    // again before the copy is written.
    m_pWorking->ComponentName(name);
    m_pWorking->SortMIPairs();
    if (m_pStored) {
        *m_pStored = *m_pWorking;
    } else {
        // The method receives a heap object of its own; the page keeps its working copy, and
        // m_pStored is then looked up in the document.
        method->AddOrReplaceComponent(new CComponentIO(*m_pWorking));
        m_pStored = doc->GetComponent(name);
    }
    doc->SetCurrentComponent(m_pStored, true);
    // This selects the document's current component, so it must follow SetCurrentComponent or the
    // box would jump to the previous one.
    FillNameCombo();
    if (auto* ref = GetDlgItemAs<QComboBox>(this, IDC_REFERENCE)) {
        // Refilling the list loses the selection, so the text is kept and looked up again. If that
        // component is no longer offered, nothing is selected.
        const CString text = ref->currentText();
        FillReferenceCombo();
        const QSignalBlocker block(ref);
        ref->setCurrentIndex(ref->findText(text, Qt::MatchExactly));
    }
    return true;
}

void CQuanIdentView::OnAccept()
{
    if (ApplyChanges()) {
        // The component is now in the method, so the tabs that were closed to a new one open.
        SetTabStates(false);
        return;
    }
    if (m_bResetName)
        SelectName(kNewEntry);
}

void CQuanIdentView::RevertToStored()
{
    // Takes the working copy anew without changing which component is current. With nothing stored
    // it returns to the default component under the name "<New>".
    CMevrickDoc* doc = Doc();
    const CComponentIO* source = m_pStored ? m_pStored : (doc ? doc->MakeDefaultComponent() : nullptr);
    *m_pWorking = source ? *source : CComponentIO();
    if (!m_pStored)
        m_pWorking->ComponentName(kNewEntry);
    UpdateData(false);
    UpdateRTReferenceControls(false);
    ClearModified();
}

void CQuanIdentView::OnDiscard()
{
    // Only pending changes need undoing, but the other views are told in either case.
    if (m_bPending)
        RevertToStored();
    if (CMevrickDoc* doc = Doc())
        doc->UpdateViews(this, HINT_METHOD_CHANGED);
}

// A name that is neither "<New>" nor a component of the method, with no current component,
// shows "<New>" again.
void CQuanIdentView::ClearModified()
{
    // The base class clears the pending state first. The selection below is silent, so it cannot
    // set it again.
    CQuanPageBase::ClearModified();
    const CMevrickDoc* doc = Doc();
    const CString name = GetNameText();
    if (doc && name != QLatin1String(kNewEntry) && !doc->GetComponent(name) && !doc->GetCurrentComponent())
        SelectName(kNewEntry);
}

void CQuanIdentView::OnSelchangeName()
{
    CMevrickDoc* doc = Doc();
    auto* nameBox = GetDlgItemAs<QComboBox>(this, IDC_COMPONENT_NAME);
    if (!doc || !nameBox || !m_pWorking)
        return;
    m_bNameTyped = false;   // an entry was chosen
    // Both names are fixed before anything changes the box: the entry the user wants, and the
    // component whose data is still in the working copy.
    const CString picked = GetNameText();
    const CString shown = m_pStored ? m_pStored->ComponentName() : CString(kNewEntry);
    if (m_bPending) {
        // The pending component's name is on show while the answer applies its changes.
        SelectName(shown);
        // Applying reads the name from the box. With changes pending on "A" and "B" picked,
        // leaving "B" there would be taken as an attempt to rename "A" to "B". If the changes are
        // kept, the box stays on "A" and nothing is loaded.
        const bool left = AnswerPendingChanges() != PENDING_KEPT;
        SelectName(left ? picked : shown);
        if (left)
            LoadSelectedComponent();
    } else {
        LoadSelectedComponent();
    }
    // Detection runs for the newly current component before the other views hear of the selection,
    // so they can draw its result.
    if (doc->GetRawFile())
        doc->DetectCurrentComponent();
    doc->UpdateViews(this, HINT_COMPONENT_SELECTED);
    if (CPageHost* host = CPageHost::Get())
        host->UpdateComponentListSelection();
}
