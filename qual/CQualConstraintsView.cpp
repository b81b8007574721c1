#include "qual/CQualConstraintsView.h"

#include "document/CMevrickDoc.h"
#include "document/FormHelpers.h"
#include "framework/CPromptService.h"
#include "framework/CWndHelpers.h"
#include "qual/ConstraintRules.h"
#include "resources/LevelsTemplates.h"
#include "resources/LibraryTemplates.h"
#include "resources/ProgramsTemplates.h"
#include "resources/QualTemplates.h"
#include "services/AuditLog.h"
#include "services/AuditTexts.h"
#include "services/CMevrickSession.h"
#include "services/WarningBits.h"
#include "suite/controls/CKC_DoubleRangeEditCtrl.h"
#include "suite/controls/CKC_Menu.h"
#include "suite/controls/CKC_StringEditCtrl.h"
#include "suite/controls/KC_ListSeparator.h"
#include "suite/grid/CGridPopupMenu.h"
#include "suite/grid/COcxGridCtrl.h"
#include "suite/methodmodel/CConstraints.h"
#include "suite/methodmodel/CLibrarySearchOptions.h"
#include "suite/registry/CPostProcessingMassLimits.h"
#include "suite/shareddialogs/DefaultSettings.h"

#include <QApplication>
#include <QLineEdit>

#include <cmath>
#include <set>

namespace {
using V = CQualConstraintsView;
constexpr short kOwnTab = 3;
constexpr short kDeleteKey = 46;

// The history records of OK, in the order they are written (the spellings are the trail's).
std::vector<QualAuditRow> AuditRows()
{
    using namespace AuditText;
    return {
        {"Qual: Molecular weight checkbox", V::IDC_MW_ENABLE, Modify},
        {"Qual: Molecular weight range", V::IDC_MW_RANGE, Edit},
        {"Qual: Other databases checkbox", V::IDC_DATABASES_ENABLE, Modify},
        {"Qual: Fine database", V::IDC_FINE, Modify},
        {"Qual: TSCA database", V::IDC_TSCA, Modify},
        {"Qual: RTECS database", V::IDC_RTECS, Modify},
        {"Qual: EPA database", V::IDC_EPA, Modify},
        {"Qual: USP database", V::IDC_USP, Modify},
        {"Qual: HODOC database", V::IDC_HODOC, Modify},
        {"Qual: NIH database", V::IDC_NIH, Modify},
        {"Qual: EINICS database", V::IDC_EINECS, Modify},
        {"Qual: IR database", V::IDC_IR, Modify},
        {"Qual: Compound name fragment enable", V::IDC_FRAGMENT_ENABLE, Modify},
        {"Qual: Fragment of compound name", V::IDC_FRAGMENT, Edit},
        {"Qual: Element constraints", V::IDC_ELEMENTS_ENABLE, Modify},
        {"Qual: Elements in compound list", V::IDC_ELEMENTS, Edit},
        {"Qual: Elements in compound hit option", V::IDC_ALL, Modify},
        {"Qual: Mass spectral peak constraints", V::IDC_PEAKS_ENABLE, Modify},
        {"Qual: Mass spectral peak constraints", V::IDC_ABSOLUTE, Modify},
    };
}
const char* const kChangedEvent = "Qual Constraints parameters changed";
const char* const kSavedAsDefaultEvent = "Qual Constraints parameters saved as default";
const char* const kInsertElementLabel = "Qual element constraints: Element  Condition  Value";
const char* const kInsertAbsoluteLabel = "Qual: Absolute Mass spectral peak constraints: Type  m/z  From  To";
const char* const kInsertRelativeLabel = "Qual: Relative Mass spectral peak constraints: Type  m/z  From  To";
// Switching the kind of peak constraints clears the grid; the first label is spelt so in the trail.
const char* const kToAbsoluteLabel = "Qual: Mass spectal peak constraints";
const char* const kToAbsoluteOld = "Delete all rows from Relative Mass spectral peak constraints";
const char* const kToRelativeLabel = "Qual: Mass spectral peak constraints";
const char* const kToRelativeOld = "Delete all rows from Absolute Mass spectral peak constraints";

// The controls each rule switches.
const int kMolecularWeightSet[] = {V::IDC_MW_RANGE_LABEL, V::IDC_MW_RANGE, 0};
const int kDatabaseBoxes[] = {V::IDC_FINE,   V::IDC_EPA,   V::IDC_NIH,   V::IDC_TSCA, V::IDC_USP,
                              V::IDC_EINECS, V::IDC_RTECS, V::IDC_HODOC, V::IDC_IR,   0};
const int kDatabaseSet[] = {V::IDC_FINE,  V::IDC_EPA,   V::IDC_NIH, V::IDC_TSCA,      V::IDC_USP, V::IDC_EINECS,
                            V::IDC_RTECS, V::IDC_HODOC, V::IDC_IR,  V::IDC_CLEAR_ALL, 0};
const int kElementSet[] = {V::IDC_ELEMENT_GRID,     V::IDC_ELEMENTS,       V::IDC_ALL, V::IDC_SOME,
                           V::IDC_ELEMENTS_LABEL,   V::IDC_CLEAR_ELEMENTS, V::IDC_IN_COMPOUND_GROUP,
                           V::IDC_INDIVIDUAL_GROUP, 0};
const int kPeakSet[] = {V::IDC_ABSOLUTE, V::IDC_RELATIVE, V::IDC_ABSOLUTE_GRID, V::IDC_RELATIVE_GRID, 0};
const int kFragmentSet[] = {V::IDC_FRAGMENT_LABEL, V::IDC_FRAGMENT, 0};
const int kMolecularWeightControls[] = {V::IDC_MW_ENABLE, V::IDC_MW_RANGE_LABEL, V::IDC_MW_RANGE, 0};

struct CheckField
{
    int id;
    int ConstraintsRecord::*field;
};
const CheckField kChecks[] = {
    {V::IDC_ELEMENTS_ENABLE, &ConstraintsRecord::ElementConstraintsOn},
    {V::IDC_PEAKS_ENABLE, &ConstraintsRecord::MsPeakConstraintsOn},
    {V::IDC_MW_ENABLE, &ConstraintsRecord::MolecularWeightOn},
    {V::IDC_FRAGMENT_ENABLE, &ConstraintsRecord::FragmentOn},
    {V::IDC_DATABASES_ENABLE, &ConstraintsRecord::OtherDatabasesOn},
    {V::IDC_FINE, &ConstraintsRecord::FineDatabase},
    {V::IDC_EPA, &ConstraintsRecord::EpaDatabase},
    {V::IDC_NIH, &ConstraintsRecord::NihDatabase},
    {V::IDC_TSCA, &ConstraintsRecord::TscaDatabase},
    {V::IDC_USP, &ConstraintsRecord::UspDatabase},
    {V::IDC_EINECS, &ConstraintsRecord::EinecsDatabase},
    {V::IDC_RTECS, &ConstraintsRecord::RtecsDatabase},
    {V::IDC_HODOC, &ConstraintsRecord::HodocDatabase},
    {V::IDC_IR, &ConstraintsRecord::IrDatabase},
};

bool Checked(const QWidget* page, int id) { return IsDlgButtonChecked(page, id) != 0; }

void GiveFocusBack(COcxGrid& grid)
{
    if (QWidget* w = grid.GetHWnd())
        w->setFocus(Qt::OtherFocusReason);
    MessageBeep(MB_ICONWARNING);
}
}

CQualConstraintsView::CQualConstraintsView()
    : CQualPageBase(IDD_QUAL_CONSTRAINTS, kOwnTab, FollowsNext | FollowsPrevious, AuditRows()),
      m_symbols(MakeElementSymbolSet())
{
    NewWorkingCopy();
    OnCommand(IDC_MW_ENABLE, [this] { ApplyMolecularWeightRule(true); });
    OnCommand(IDC_FRAGMENT_ENABLE, [this] { ApplyFragmentRule(true); });
    OnCommand(IDC_DATABASES_ENABLE, [this] { ApplyDatabasesRule(true); });
    for (const int* id = kDatabaseBoxes; *id; ++id)
        OnCommand(UINT(*id), [this] { ApplyClearAllRule(true); });
    OnCommand(IDC_CLEAR_ALL, [this] { OnClearAllDatabases(); });
    OnCommand(IDC_ELEMENTS_ENABLE, [this] { ApplyElementsRule(true); });
    OnCommand(IDC_PEAKS_ENABLE, [this] { ApplyPeaksRule(true); });
    OnCommand(IDC_CLEAR_ELEMENTS, [this] { OnClearElements(); });
    for (int id : {IDC_ALL, IDC_SOME})
        OnCommand(UINT(id), [this] { OnChangeEdit(); });
    for (int id : {IDC_MW_RANGE, IDC_FRAGMENT})
        OnNotify(UINT(id), EN_CHANGE, [this] { OnChangeEdit(); });
    OnNotify(IDC_ELEMENTS, EN_CHANGE, [this] { ApplyClearRule(true); });
    OnNotify(IDC_ELEMENTS, EN_KILLFOCUS, [this] { OnKillFocusElements(); });
    OnCommand(IDC_ABSOLUTE, [this] { OnPeakTypeClicked(true); });
    OnCommand(IDC_RELATIVE, [this] { OnPeakTypeClicked(false); });
    OnCommand(ID_GRID_DELETE_ROWS, [this] { OnDeleteConstraintRows(); });
    OnCommand(ID_GRID_INSERT_ROW, [this] { OnInsertConstraintRow(); });
    OnCommand(IDC_DISCARD, [this] { OnCancel(); });
    OnCommand(IDC_SAVE_AS_DEFAULT, [this] { OnSaveAsDefault(); });
}

CQualConstraintsView::~CQualConstraintsView()
{
    // The grids and the copy go before the controls do: no event of a control may reach them.
    for (COcxGrid* g : {static_cast<COcxGrid*>(&m_elementGrid), static_cast<COcxGrid*>(&m_absoluteGrid),
                        static_cast<COcxGrid*>(&m_relativeGrid)})
        if (COcxGridCtrl* ctrl = g->GetCtrl())
            ctrl->GetEvents() = COcxGridCtrl::Events();
}

void CQualConstraintsView::NewWorkingCopy()
{
    const CMevrickDoc* doc = Doc();
    const CConstraints* method = doc ? doc->GetConstraints() : nullptr;
    m_pWorking = std::make_unique<CConstraints>(method ? *method : CConstraints());
    for (auto* grid : {&m_absoluteGrid, &m_relativeGrid})
        grid->SetGridModel(m_pWorking.get());
    m_elementGrid.SetGridModel(m_pWorking.get());
}

// --- initial update and hints ------------------------------------------------------------------------

void CQualConstraintsView::OnInitialUpdate()
{
    if (IsCreatingDocument())
        return;
    Create();
    NewWorkingCopy();
    CMevrickFormView::OnInitialUpdate();   // runs OnUpdate with hint 0: the rules
    SetupGrids();
    UpdateData(false);
    if (auto* e = GetDlgItemAs<CKC_DoubleRangeEditCtrl>(this, IDC_MW_RANGE))
        e->Initialize(m_range, std::ceil(CPostProcessingMassLimits::GetMinMassLimit()),
                      std::floor(CPostProcessingMassLimits::GetMaxMassLimit()), 8, 0, 1, 1, 1, 1, 0, 1, 0, 0);
    if (auto* e = GetDlgItemAs<CKC_StringEditCtrl>(this, IDC_ELEMENTS))
        e->Initialize(CString(), 50, 0, 0);
    if (auto* e = GetDlgItemAs<CKC_StringEditCtrl>(this, IDC_FRAGMENT))
        e->Initialize(CString(), 39, 0, 0);
    UpdateData(false);
    RunRules();
    ApplyMolecularWeightAvailability();
    ShowPeakGridOfType();
    FinishInitialUpdate();
}

void CQualConstraintsView::OnUpdate(CView*, long hint, QObject*)
{
    // What the user changed and has not applied stays as it is.
    if (!m_pWorking || !BeginUpdate(hint) || m_bModified)
        return;
    RunRules();
    ClearModified();
}

void CQualConstraintsView::ReloadFromMethod()
{
    DropPendingChanges();   // the records of edits that went with the old copy
    NewWorkingCopy();
    if (!m_bGridsReady)
        return;
    ShowModelInGrids();
    UpdateData(false);
    ApplyMolecularWeightAvailability();
}

// --- grids -------------------------------------------------------------------------------------------

void CQualConstraintsView::SetupGrids()
{
    if (m_bGridsReady)
        return;
    SetupElementGrid();
    SetupIonGrid(m_absoluteGrid, IDC_ABSOLUTE_GRID, 4);
    SetupIonGrid(m_relativeGrid, IDC_RELATIVE_GRID, 2);
    WireGrid(m_elementGrid, m_elementGrid.m_bEditing, true);
    WireGrid(m_absoluteGrid, m_absoluteGrid.m_bEditing, false);
    WireGrid(m_relativeGrid, m_relativeGrid.m_bEditing, false);
    m_bGridsReady = true;
}

void CQualConstraintsView::SetupElementGrid()
{
    CElementConstGrid& g = m_elementGrid;
    g.SubclassDlgItem(IDC_ELEMENT_GRID, this);
    const int n = m_pWorking->NumIndividualConstraints();
    g.SetGridContext(&m_symbols);
    g.SetOption(1, 1);
    g.SetOption(2, 1);
    g.SetupSheet(n >= CElementConstGrid::MAX_ROWS ? n : n + 1, 3, 0);
    g.SetAutoRowAddition(1, CElementConstGrid::MAX_ROWS, 0);
    g.SetRowHeight(1, 16, 360, 1);
    g.SetupColumn(0, 0, IDS_PROMPT_ELEMENT, CString(), COcxGrid::CELL_TEXT, 0.0, 0.0, 0, 0);
    g.SetupColumn(0, 1, IDS_PROMPT_CONDITION, CString(), COcxGrid::CELL_LIST, 0.0, 0.0, 0, 0);
    g.AddOcxControl(0, 1, 1);
    g.SetupColumn(0, 2, IDS_PROMPT_VALUE, CString(), COcxGrid::CELL_NUMERIC, 0.0, 99.0, 0, 0);
    g.SetGridModel(m_pWorking.get());
    g.OcxCreate(0);
}

void CQualConstraintsView::SetupIonGrid(CIonConstGrid& g, int id, int offeredTypes)
{
    const bool relative = offeredTypes == 2;
    g.SetOfferedTypes(offeredTypes);
    g.SubclassDlgItem(UINT(id), this);
    g.SetOption(1, 1);
    g.SetOption(2, 1);
    g.SetupSheet(m_pWorking->NumIonConstraints() + 1, 4, 0);
    g.SetAutoRowAddition(1, CIonConstGrid::MAX_ROWS, 0);
    g.SetRowHeight(1, 16, 360, 1);
    g.SetGridModel(m_pWorking.get());
    g.SetupColumn(0, 0, IDS_PROMPT_ION_TYPE, CString(), COcxGrid::CELL_LIST, 0.0, 0.0, 0, 0);
    g.AddOcxControl(0, 0, 1);
    g.SetupColumn(0, 1, IDS_PROMPT_MZ, CString(), COcxGrid::CELL_NUMERIC, relative ? 1.0 : 0.0, 2000.0, 0, 0);
    g.SetupColumn(0, 2, IDS_PROMPT_FROM, CString(), COcxGrid::CELL_NUMERIC, 1.0, relative ? 999.0 : 100.0, 0, 0);
    g.SetupColumn(0, 3, IDS_PROMPT_TO, CString(), COcxGrid::CELL_NUMERIC, 1.0, relative ? 1000.0 : 100.0, 0, 0);
    g.OcxCreate(0);
}

void CQualConstraintsView::WireGrid(COcxGrid& grid, BYTE& editing, bool elements)
{
    COcxGridCtrl* ctrl = grid.GetCtrl();
    if (!ctrl)
        return;
    COcxGrid* g = &grid;
    BYTE* mark = &editing;
    COcxGridCtrl::Events& e = ctrl->GetEvents();
    e.click = [g](long row, long col) { g->OnClick(row, col); };
    e.editEnded = [mark] { *mark = 0; };
    e.activeCellChanged = [g] { g->OnActiveCellChanged(); };
    e.startEdit = [g, mark](CString& text, short& key) {
        g->OnStartEdit(&text, &key);
        *mark = 1;
    };
    e.endEdit = [this, g, mark, elements](CString& text, short& status) {
        if (!g->OnEndEditCellGrid(&text, &status))
            return;
        SetModified();
        if (elements)
            g->InitializeColumnCells(0);
        *mark = 0;
    };
    e.objValueChanged = [this, g](CString& text, long value) {
        if (g->OnObjValueChanged(&text, value))
            SetModified();
    };
    e.keyUp = [this, g, elements](short& key, short shift) {
        OnDeleteKey(*g, elements ? m_pWorking->NumIndividualConstraints() : m_pWorking->NumIonConstraints(), key,
                    shift);
    };
    // A cell being edited in one kind of grid keeps the focus against the other kind.
    if (elements)
        e.mouseUp = [this](short, short, long, long) {
            for (CIonConstGrid* ion : {&m_absoluteGrid, &m_relativeGrid})
                if (ion->m_bEditing)
                    GiveFocusBack(*ion);
        };
    else
        e.mouseUp = [this](short, short, long, long) {
            if (m_elementGrid.m_bEditing)
                GiveFocusBack(m_elementGrid);
        };
    e.contextMenu = [this, g](const QPoint& pos) { OnContextMenu(*g, pos); };
}

// The grids show the working copy again, each with its rows.
void CQualConstraintsView::ShowModelInGrids()
{
    m_elementGrid.SetGridModel(m_pWorking.get());
    m_elementGrid.ResizeGrid(m_pWorking->NumIndividualConstraints(), 0);
    m_elementGrid.UpdateGrid();
    for (CIonConstGrid* g : {&m_absoluteGrid, &m_relativeGrid}) {
        g->SetGridModel(m_pWorking.get());
        g->ResizeGrid(m_pWorking->NumIonConstraints(), 0);
        g->UpdateGrid();
    }
    ShowPeakGridOfType();
}

void CQualConstraintsView::ShowPeakGridOfType()
{
    const bool absolute = m_pWorking->Record().MsPeakConstraintType == 0;
    if (QWidget* w = m_absoluteGrid.GetHWnd())
        w->setVisible(absolute);
    if (QWidget* w = m_relativeGrid.GetHWnd())
        w->setVisible(!absolute);
}

CIonConstGrid& CQualConstraintsView::PeakGrid()
{
    return m_pWorking->Record().MsPeakConstraintType == 0 ? m_absoluteGrid : m_relativeGrid;
}

// A molecular-weight search of the library search options leaves the constraint's range unused.
void CQualConstraintsView::ApplyMolecularWeightAvailability()
{
    const CMevrickDoc* doc = Doc();
    const CLibrarySearchOptions* search = doc ? doc->GetLibrarySearchOptions() : nullptr;
    const bool searchWithMW = search && search->Record().SearchWithMW == 1;
    if (QWidget* notice = GetDlgItem(this, IDC_MW_NOTICE))
        notice->setVisible(searchWithMW);
    ShowControls(this, kMolecularWeightControls, !searchWithMW);
}

// --- data exchange -----------------------------------------------------------------------------------

bool CQualConstraintsView::DoDataExchange(bool save)
{
    if (!m_pWorking)
        return true;
    ConstraintsRecord& r = m_pWorking->Record();
    auto* range = GetDlgItemAs<CKC_DoubleRangeEditCtrl>(this, IDC_MW_RANGE);
    auto* elements = GetDlgItemAs<QLineEdit>(this, IDC_ELEMENTS);
    const QChar separator = KC_GetListSeparator();
    bool ok = true;
    if (!save) {
        m_range.List = {{double(r.MolecularWeightLow), double(r.MolecularWeightHigh)}};
        if (range)
            range->SetRanges(m_range);
        if (elements) {
            CConstraints scratch;
            scratch.ElementInCompound(m_pWorking->ElementInCompound().replace(QLatin1Char(' '), separator));
            elements->setText(scratch.ElementInCompound());
        }
        SetDlgItemText(this, IDC_FRAGMENT, m_pWorking->FragmentName());
        CheckRadioButton(this, IDC_ABSOLUTE, IDC_RELATIVE,
                         r.MsPeakConstraintType == 0 ? IDC_ABSOLUTE : r.MsPeakConstraintType == 1 ? IDC_RELATIVE : 0);
        CheckRadioButton(this, IDC_ALL, IDC_SOME,
                         r.ElementsInCompoundMode == 0 ? IDC_ALL : r.ElementsInCompoundMode == 1 ? IDC_SOME : 0);
        for (const CheckField& c : kChecks)
            CheckDlgButton(this, c.id, r.*c.field ? 1 : 0);
        if (m_bInitialised)
            for (COcxGrid* g : {static_cast<COcxGrid*>(&m_elementGrid), static_cast<COcxGrid*>(&m_absoluteGrid),
                                static_cast<COcxGrid*>(&m_relativeGrid)})
                g->DDX_FillOcxControl();
        return true;
    }
    m_pWorking->FragmentName(GetDlgItemText(this, IDC_FRAGMENT));
    if (Checked(this, IDC_ABSOLUTE) || Checked(this, IDC_RELATIVE))
        r.MsPeakConstraintType = Checked(this, IDC_ABSOLUTE) ? 0 : 1;
    if (Checked(this, IDC_ALL) || Checked(this, IDC_SOME))
        r.ElementsInCompoundMode = Checked(this, IDC_ALL) ? 0 : 1;
    for (const CheckField& c : kChecks)
        r.*c.field = Checked(this, c.id) ? 1 : 0;
    // One range is stored in whole numbers; none or several leave the stored range as it was.
    if (range && range->GetRanges(m_range)) {
        if (m_range.List.size() == 1) {
            r.MolecularWeightLow = int(std::trunc(m_range.List.front().Low));
            r.MolecularWeightHigh = int(std::trunc(m_range.List.front().High));
        }
    } else if (range) {
        ok = false;
    }
    if (elements)
        m_pWorking->ElementInCompound(CString(elements->text()).replace(separator, QLatin1Char(' ')));
    return ok;
}

// --- the rules of the controls -----------------------------------------------------------------------

void CQualConstraintsView::RunRules()
{
    ApplyPeaksRule(false);
    ApplyElementsRule(false);
    ApplyDatabasesRule(false);
    ApplyMolecularWeightRule(false);
    ApplyFragmentRule(false);
}

void CQualConstraintsView::ApplyMolecularWeightRule(bool byUser)
{
    EnableControls(this, kMolecularWeightSet, Checked(this, IDC_MW_ENABLE));
    if (byUser)
        SetModified();
}

void CQualConstraintsView::ApplyFragmentRule(bool byUser)
{
    EnableControls(this, kFragmentSet, Checked(this, IDC_FRAGMENT_ENABLE));
    if (byUser)
        SetModified();
}

void CQualConstraintsView::ApplyClearAllRule(bool byUser)
{
    bool any = false;
    for (const int* id = kDatabaseBoxes; *id; ++id)
        any = any || Checked(this, *id);
    EnableDlgItem(this, IDC_CLEAR_ALL, any);
    if (byUser)
        SetModified();
}

void CQualConstraintsView::ApplyDatabasesRule(bool byUser)
{
    const bool on = Checked(this, IDC_DATABASES_ENABLE);
    EnableControls(this, kDatabaseSet, on);
    if (on)
        ApplyClearAllRule(false);
    if (byUser)
        SetModified();
}

void CQualConstraintsView::ApplyElementsRule(bool byUser)
{
    const bool on = Checked(this, IDC_ELEMENTS_ENABLE);
    EnableControls(this, kElementSet, on);
    if (on)
        ApplyClearRule(false);
    if (byUser)
        SetModified();
}

// "Clear" only while there is something to clear.
void CQualConstraintsView::ApplyClearRule(bool markModified)
{
    EnableDlgItem(this, IDC_CLEAR_ELEMENTS, !GetDlgItemText(this, IDC_ELEMENTS).isEmpty());
    if (markModified)
        OnChangeEdit();
}

void CQualConstraintsView::ApplyPeaksRule(bool byUser)
{
    EnableControls(this, kPeakSet, Checked(this, IDC_PEAKS_ENABLE));
    if (byUser)
        SetModified();
}

void CQualConstraintsView::OnClearAllDatabases()
{
    for (const int* id = kDatabaseBoxes; *id; ++id)
        CheckDlgButton(this, *id, 0);
    EnableDlgItem(this, IDC_CLEAR_ALL, false);
    SetModified();
}

void CQualConstraintsView::OnClearElements()
{
    SetDlgItemText(this, IDC_ELEMENTS, CString());
    EnableDlgItem(this, IDC_CLEAR_ELEMENTS, false);
    SetModified();
}

BOOL CQualConstraintsView::CheckElementList(BOOL showMessage, CString* normalised)
{
    CString message;
    if (ValidateElementList(GetDlgItemText(this, IDC_ELEMENTS), m_symbols, KC_GetListSeparator(), normalised, &message))
        return true;
    if (showMessage)
        AfxMessageBox(message, MB_OK);
    return false;
}

// Leaving the list rewrites it as it is stored: the symbols and one separator between them.
void CQualConstraintsView::OnKillFocusElements()
{
    const QWidget* next = QApplication::focusWidget();
    const int nextId = next ? GetDlgCtrlID(next) : 0;
    if (nextId == IDC_CLEAR_ELEMENTS || nextId == IDC_DISCARD)
        return;
    KI_RngStruct<double> ranges;
    const auto* range = GetDlgItemAs<CKC_DoubleRangeEditCtrl>(this, IDC_MW_RANGE);
    if (range && !range->GetRanges(ranges))
        return;   // the range's own check speaks first
    CString normalised;
    auto* edit = GetDlgItemAs<QLineEdit>(this, IDC_ELEMENTS);
    if (!edit)
        return;
    if (CheckElementList(true, &normalised)) {
        edit->setText(normalised.left(normalised.size() - 1));
        return;
    }
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
}

BOOL CQualConstraintsView::AreControlsValid() { return ValidateShownEdits({IDC_MW_RANGE}); }

BOOL CQualConstraintsView::ValidatePage() { return CheckElementList(false, nullptr); }

QWidget* CQualConstraintsView::GetInvalidControl()
{
    if (m_absoluteGrid.m_bEditing)
        return m_absoluteGrid.GetHWnd();
    if (m_elementGrid.m_bEditing)
        return m_elementGrid.GetHWnd();
    if (m_relativeGrid.m_bEditing)
        return m_relativeGrid.GetHWnd();
    return nullptr;
}

// --- rows: Delete key, context menu, Delete Rows, Insert Row ---------------------------------------

// Delete never reaches the new row: a selection of it alone beeps, one that ends on it ends a row
// earlier.
void CQualConstraintsView::OnDeleteKey(COcxGrid& grid, int count, short& key, short shift)
{
    if (key == kDeleteKey) {
        long firstRow = 0, firstCol = 0, lastRow = 0, lastCol = 0;
        grid.GetSelection(0, firstRow, firstCol, lastRow, lastCol);
        if (lastRow == count + 1) {
            if (firstRow == lastRow) {
                MessageBeep(MB_ICONWARNING);
                return;
            }
            grid.SetSelection(0, firstRow, firstCol, lastRow - 1, lastCol);
        }
    }
    if (grid.OnOcxKeyUp(&key, shift, true))
        SetModified();
}

void CQualConstraintsView::OnContextMenu(COcxGrid& grid, const QPoint& globalPos)
{
    const bool elements = &grid == &m_elementGrid;
    if (!Checked(this, elements ? IDC_ELEMENTS_ENABLE : IDC_PEAKS_ENABLE))
        return;
    CKC_Menu menu;
    if (!menu.LoadMenu(IDR_MENU_GRID_OPTIONS) || menu.GetMenuDef().items.empty())
        return;
    long firstRow = 0, firstCol = 0, lastRow = 0, lastCol = 0;
    grid.GetSelection(0, firstRow, firstCol, lastRow, lastCol);
    const int n = elements ? m_pWorking->NumIndividualConstraints() : m_pWorking->NumIonConstraints();
    std::set<UINT> disabled{ID_COPY_LEVELS_TO_ALL};   // the levels' command, nothing to do here
    if (firstRow > n || n == 0)
        disabled.insert(ID_GRID_DELETE_ROWS);
    if (n + 2 > CElementConstGrid::MAX_ROWS)
        disabled.insert(ID_GRID_INSERT_ROW);
    const UINT chosen = CGridPopupMenu::Track(menu.GetMenuDef().items.front(), disabled, globalPos, this);
    m_nMenuGrid = elements ? MENU_ELEMENTS : MENU_IONS;
    if (chosen && !disabled.count(chosen))
        ExecuteCommand(chosen);
}

void CQualConstraintsView::OnDeleteConstraintRows()
{
    if (m_nMenuGrid == MENU_NONE)
        return;
    COcxGrid& grid = m_nMenuGrid == MENU_ELEMENTS ? static_cast<COcxGrid&>(m_elementGrid) : PeakGrid();
    grid.SetOption(2, 0);
    grid.OnOcxDeleteRows(1);
    grid.SetOption(2, 1);
    SetModified();
}

void CQualConstraintsView::OnInsertConstraintRow()
{
    if (m_nMenuGrid == MENU_NONE)
        return;
    int row = 0, col = 0;
    CString label, text;
    if (m_nMenuGrid == MENU_ELEMENTS) {
        m_elementGrid.OcxGetActiveCell(row, col);
        row = std::clamp(row, 0, m_pWorking->NumIndividualConstraints());
        const CIndividualConstraint item = *m_pWorking->InsertIndConstraint(row);
        label = kInsertElementLabel;
        text = item.Element() + "  " + ConditionText(item.Condition) + "  " + QString::number(item.Value);
        m_elementGrid.ResizeGrid(m_pWorking->NumIndividualConstraints(), 0);
        m_elementGrid.UpdateGrid();
    } else {
        CIonConstGrid& grid = PeakGrid();
        const bool absolute = &grid == &m_absoluteGrid;
        grid.OcxGetActiveCell(row, col);
        row = std::clamp(row, 0, m_pWorking->NumIonConstraints());
        const CIonConstraint item = *m_pWorking->InsertIonConstraint(row);
        label = absolute ? kInsertAbsoluteLabel : kInsertRelativeLabel;
        text = IonTypeText(item.Type) + QString(absolute ? "  %1  %2  %3" : "  %1   %2   %3").arg(item.Mz).arg(item.From).arg(item.To);
        grid.ResizeGrid(m_pWorking->NumIonConstraints(), 0);
        grid.UpdateGrid();
    }
    SetModified();
    CString old;
    AddHistoryChange(SessionHistoryBatch(CMevrickSession::BATCH_CONSTRAINT_GRID), &old, text, label, AuditText::Add,
                     false, 0, row + 1);
}

// --- absolute and relative ---------------------------------------------------------------------------

void CQualConstraintsView::OnPeakTypeClicked(bool absolute)
{
    if (Checked(this, absolute ? IDC_ABSOLUTE : IDC_RELATIVE))
        SwitchMsPeakConstraintMode(absolute);
}

// The two kinds read the abundances differently, so a switch clears the peak constraints: asked
// first when there are any.
void CQualConstraintsView::SwitchMsPeakConstraintMode(bool toAbsolute)
{
    if (m_pWorking->Record().MsPeakConstraintType == (toAbsolute ? 0 : 1))
        return;
    if (m_pWorking->NumIonConstraints() > 0) {
        if (CMevrickDoc::ShowWarning(WARN_CLEAR_MS_PEAK_CONSTRAINTS_GRID, CString()) == WARNING_CANCELLED) {
            const int clicked = toAbsolute ? IDC_ABSOLUTE : IDC_RELATIVE, other = toAbsolute ? IDC_RELATIVE : IDC_ABSOLUTE;
            CheckDlgButton(this, clicked, 0);
            CheckDlgButton(this, other, 1);
            if (QWidget* w = GetDlgItem(this, other))
                w->setFocus(Qt::OtherFocusReason);
            return;
        }
        CString old = toAbsolute ? kToAbsoluteOld : kToRelativeOld;
        AddHistoryChange(SessionHistoryBatch(CMevrickSession::BATCH_CONSTRAINT_GRID), &old, CString(),
                         toAbsolute ? kToAbsoluteLabel : kToRelativeLabel, AuditText::Delete, false, 0, 0);
        m_pWorking->DeleteAllIonConstraints();
        for (CIonConstGrid* g : {&m_absoluteGrid, &m_relativeGrid}) {
            g->ResizeGrid(0, 0);
            g->UpdateGrid();
        }
    }
    m_pWorking->Record().MsPeakConstraintType = toAbsolute ? 0 : 1;
    ShowPeakGridOfType();
    UpdateData(true);
    SetModified();
}

// --- OK, Cancel, Save As Default ---------------------------------------------------------------------

void CQualConstraintsView::FocusCell(COcxGrid& grid, long row, long col)
{
    if (QWidget* w = grid.GetHWnd())
        w->setFocus(Qt::OtherFocusReason);
    grid.SetActiveCell(row, col);
}

BOOL CQualConstraintsView::PassesRowChecks()
{
    ConstraintFailure failure = CheckBlankElements(*m_pWorking);
    COcxGrid* grid = &m_elementGrid;
    if (!failure.Failed()) {
        grid = &PeakGrid();
        failure = CheckPeakLimits(*m_pWorking, m_pWorking->Record().MsPeakConstraintType != 0);
    }
    if (!failure.Failed())
        failure = CheckPeakTypes(*m_pWorking);
    if (!failure.Failed())
        return true;
    AfxMessageBox(failure.message, MB_OK);
    FocusCell(*grid, failure.row, failure.col);
    return false;
}

// Every check runs before anything is written: a refused OK leaves the method, the trail and
// the queued grid records as they were.
void CQualConstraintsView::OnOK()
{
    CMevrickDoc* doc = Doc();
    CConstraints* method = doc ? doc->GetConstraints() : nullptr;
    if (!method || !m_pWorking)
        return;
    m_bApplyComplete = false;
    CString normalised;
    if (!CheckElementList(true, &normalised)) {
        if (QWidget* edit = GetDlgItem(this, IDC_ELEMENTS))
            edit->setFocus(Qt::OtherFocusReason);
        return;
    }
    SetDlgItemText(this, IDC_ELEMENTS, normalised.left(normalised.size() - 1));
    const CConstraints backup(*m_pWorking);
    m_bLastExchange = UpdateData(true);
    if (!m_bLastExchange) {
        *m_pWorking = backup;
        return;
    }
    const CString contradiction =
        CheckElementContradictions(*m_pWorking, Checked(this, IDC_ALL), Checked(this, IDC_SOME));
    if (!contradiction.isEmpty()) {
        AfxMessageBox(contradiction, MB_OK);
        *m_pWorking = backup;
        if (QWidget* w = m_elementGrid.GetHWnd())
            w->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!PassesRowChecks())
        return;
    FlushHistoryRecords(SessionHistoryBatch(CMevrickSession::BATCH_CONSTRAINT_GRID));
    LogChanges();
    LogAuditEvent(kChangedEvent);
    *method = *m_pWorking;
    ClearModified();
    m_bApplyComplete = true;
}

void CQualConstraintsView::DropPendingChanges()
{
    if (CDBHistoryArray* batch = SessionHistoryBatch(CMevrickSession::BATCH_CONSTRAINT_GRID))
        batch->clear();
}

void CQualConstraintsView::OnCancel()
{
    if (m_bModified) {
        NewWorkingCopy();
        ShowModelInGrids();
        UpdateData(false);
        RunRules();
        m_bLastExchange = true;
        ClearModified();
    }
    DropPendingChanges();
}

void CQualConstraintsView::OnSaveAsDefault()
{
    SaveAsDefault(kSavedAsDefaultEvent, [this] { WriteConstraintsInfo(m_pWorking.get()); });
}

// --- audit -------------------------------------------------------------------------------------------

CString CQualConstraintsView::AuditValue(size_t row) const
{
    auto choice = [this](int first, const char* firstText, int second, const char* secondText) {
        if (Checked(this, first))
            return CString(firstText);
        return Checked(this, second) ? CString(secondText) : CString();
    };
    switch (m_audit[row].controlId) {
    case IDC_ALL: return choice(IDC_ALL, "All", IDC_SOME, "Some");
    case IDC_ABSOLUTE: return choice(IDC_ABSOLUTE, "Absolute", IDC_RELATIVE, "Relative");
    default: return CQualPageBase::AuditValue(row);
    }
}
