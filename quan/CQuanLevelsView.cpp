/*
 * Edits the calibration, QC and surrogate levels of one component, along with its surrogate amount
 * and recovery limits. Grids and fields work on a private copy of the document's working
 * component: the grids hold a pointer to it, while the fields pass through DoDataExchange.
 * OnAccept checks and sorts that copy, assigns it to the working component and commits it;
 * OnDiscard replaces it with a fresh one. Whenever the copy is replaced, the grids must be pointed
 * at the new one before the old one is destroyed. The component type decides which controls show
 * and which checks run.
 */
#include "quan/CQuanLevelsView.h"

#include "quan/CStandardDilDlg.h"
#include "resources/FrameIds.h"
#include "suite/methodmodel/CProcMethod.h"
#include "suite/methodmodel/MethodTypes.h"

#include "document/CMevrickDoc.h"
#include "document/FormHelpers.h"
#include "document/Hints.h"
#include "framework/CPromptService.h"
#include "framework/CWndHelpers.h"
#include "resources/LevelsTemplates.h"
#include "resources/ProgramsTemplates.h"
#include "services/AuditLog.h"
#include "services/AuditTexts.h"
#include "services/CMevrickSession.h"
#include "services/WarningBits.h"
#include "suite/controls/CKC_DoubleEditCtrl.h"
#include "suite/controls/CKC_Menu.h"
#include "suite/grid/CGridPopupMenu.h"
#include "suite/grid/COcxGridCtrl.h"
#include "suite/methodmodel/CComponentIO.h"
#include "suite/methodmodel/COptions.h"
#include "suite/methodmodel/NumberFormat.h"

#include <QLineEdit>

#include <cmath>
#include <set>

namespace {
// The page's audit items and texts, in the order they are logged.
const std::vector<QuanAuditField> kAudit = {
    {"Quan: Surrogate unknown amount", CQuanLevelsView::IDC_SPIKE_AMOUNT, AuditText::Edit},
    {"Quan: Lower recovery (%)", CQuanLevelsView::IDC_LOWER_RECOVERY, AuditText::Edit},
    {"Quan: Upper recovery (%)", CQuanLevelsView::IDC_UPPER_RECOVERY, AuditText::Edit},
};
const char* const kChangedEvent = "Quan Level parameters changed";
const char* const kDefaultEvent = "Quan Level parameters saved as default";
// Labels of the record batched for an inserted row, by grid mode (1 calibration, 2 QC, 3 surrogate).
const char* const kInsertLabels[] = {"", "Quan Level: New Cal Level & Amount",
                                     "Quan Level: New QC Level & Amount &  %Test",
                                     "Quan Level: New Surrogate Level & Amount"};
const char* const kAddAction = "Add";

// Tooltips of the columns name, amount, tolerance, by grid mode.
const UINT kTooltips[4][3] = {{0, 0, 0}, {6811, 6812, 6813}, {6814, 6815, 6816}, {6811, 6812, 6813}};

// Controls shown or hidden together.
const int kSpikeList[] = {6135, 6087, 6088, 6084, 6089, 6085, 6090, 6086, 0};
const int kGridList[] = {QuanLevelsViewIds::IDC_CAL_GRID, QuanLevelsViewIds::IDC_QC_GRID, 0};
const int kUnitsList[] = {6532, 6533, 0};

// Equals the minimum that SetupGrid gives the QC amount column, so an inserted QC row starts with
// an amount its own cell accepts; 0 would lie below the range.
constexpr double kQCNewAmount = 0.01;
constexpr short kOwnTab = 3;

CString Number(double value, int decimals) { return KI_STRING_FORMAT_NumberToString(value, 10, decimals, 0x10002, 0); }

// Case is ignored, so a placeholder name retyped as "<new>" still counts as unnamed.
bool IsNewOrBlank(const CString& name)
{
    return name.isEmpty() || name.compare(CLevel::NewLevelName, Qt::CaseInsensitive) == 0;
}
}

CQuanLevelsView::CQuanLevelsView()
    : CQuanPageBase(IDD_QUAN_LEVELS, kOwnTab, FollowsNext | FollowsPrevious, kAudit)
{
    m_calGrid.SetMode(CLevelGrid::MODE_CALIBRATION);
    m_qcGrid.SetMode(CLevelGrid::MODE_QC);
    m_surrogateGrid.SetMode(CLevelGrid::MODE_SURROGATE);
    OnCommand(IDC_SAVE_AS_DEFAULT, [this] { SaveAsDefault(kDefaultEvent); });
    // m_bLoaded is false while OnUpdate refills the fields, so the change notifications that this
    // causes do not mark the page as modified.
    for (int id : {IDC_SPIKE_AMOUNT, IDC_UPPER_RECOVERY, IDC_LOWER_RECOVERY})
        OnNotify(UINT(id), EN_CHANGE, [this] {
            if (m_bLoaded)
                SetModified();
        });
    OnNotify(IDC_LOWER_RECOVERY, EN_KILLFOCUS, [this] { OnKillFocusLowerRecovery(); });
    // The copy, delete and insert commands carry no grid of their own; they act on the one
    // recorded in m_nContextGrid when the context menu was opened.
    OnCommand(ID_COPY_LEVELS_TO_ALL, [this] { OnCopyLevelsToAll(); });
    OnCommand(ID_GRID_DELETE_ROWS, [this] { OnGridDeleteRows(); });
    OnCommand(ID_GRID_INSERT_ROW, [this] { OnGridInsertRow(); });
    OnCommand(ID_OPTIONS_STANDARD_DILUTION, [this] { OnStandardDilution(); });
    OnUpdateCommand(ID_OPTIONS_STANDARD_DILUTION, [this](CCmdUI* ui) { OnUpdateStandardDilution(ui); });
}

CQuanLevelsView::~CQuanLevelsView()
{
    // The grids point at the copy: they let go of it before it goes.
    for (CLevelGrid* g : {&m_calGrid, &m_qcGrid, &m_surrogateGrid})
        g->SetComponent(nullptr);
}

// Gives -1 when there is no component, which lets callers compare types without a null test of
// their own. ApplyLayout depends on this: it returns on an unknown type before it dereferences
// m_pComponent.
int CQuanLevelsView::ComponentType() const { return m_pComponent ? m_pComponent->Record().ComponentType : -1; }

// The page works on a copy of its own, so that grid edits reach the working copy only on OK.
void CQuanLevelsView::TakeCopy()
{
    const CMevrickDoc* doc = Doc();
    const CComponentIO* working = doc ? doc->GetWorkingComponent() : nullptr;
    auto copy = working ? std::make_unique<CComponentIO>(*working) : nullptr;
    // The order matters: the grids get the new pointer while the old copy is still alive, and the
    // move below then destroys the old one. Moving first would leave the grids pointing at freed
    // memory.
    for (CLevelGrid* g : {&m_calGrid, &m_qcGrid, &m_surrogateGrid})
        g->SetComponent(copy.get());
    m_pCopy = std::move(copy);
    // m_pComponent is only an alias of the owned copy, so a pointer taken from it earlier is
    // dangling after this call. Both are null when the document has no working component.
    m_pComponent = m_pCopy.get();
}

// --- initial update and reloads --------------------------------------------------------------

void CQuanLevelsView::OnInitialUpdate()
{
    CQuanPageBase::OnInitialUpdate();   // takes the copy through OnUpdate(hint 0)
    if (!m_bInitialised)
        return;
    // Needs the copy taken during the base call, because the number of rows comes from its levels.
    SetupGrids();
    // Until this is set, PointGridsAtCopy and DoDataExchange skip the grids. The update inside the
    // base call therefore could not fill them, which is why layout and data exchange are run here
    // once more.
    m_bGridsReady = true;
    ApplyLayout();
    UpdateData(false);
    m_bLoaded = true;
    if (ComponentType() == COMPONENT_SURROGATE) {
        if (QWidget* w = GetDlgItem(this, IDC_SPIKE_AMOUNT))
            w->setFocus(Qt::OtherFocusReason);
    } else if (ComponentType() == COMPONENT_ISTD) {
        ShowNoLevelsWarning();
    }
    // Comes after the exchange, since filling the fields while m_bLoaded is true can mark the page
    // as modified.
    ClearModified();
    SaveOldValues();
}

void CQuanLevelsView::OnUpdate(CView*, long hint, QObject*)
{
    // These hints must stop here: going on would replace the copy and with it the level edits not
    // yet accepted.
    if (hint == HINT_RAW_FILE_CHANGED || hint == HINT_REPLOT || hint == HINT_CHANGES_DISCARDED)
        return;
    // A pending mark belongs to the component shown before, so it ends with a new method or
    // selection. Under other hints it survives, and the ClearModified calls below are then
    // skipped.
    if (hint == HINT_METHOD_CHANGED || hint == HINT_COMPONENT_SELECTED)
        m_bPending = false;
    m_bApplied = true;
    TakeCopy();
    EnablePurityTab();
    m_bLoaded = false;
    const int type = ComponentType();
    // For an ISTD no grid or field is filled, and m_bLoaded stays false on this path, so the
    // hidden fields cannot mark the page as modified.
    if (type == COMPONENT_ISTD) {
        if (hint == HINT_COMPONENT_SELECTED) {
            if (QWidget* note = GetDlgItem(this, IDC_NO_LEVELS_NOTE))
                note->setFocus(Qt::OtherFocusReason);
            ShowNoLevelsWarning();
        }
        ApplyLayout();
        if (!m_bPending)
            ClearModified();
        return;
    }
    // Must precede the data exchange: Initialize sets the ranges together with a start value, and
    // UpdateData then puts the stored values in place of those start values.
    if (type == COMPONENT_SURROGATE && m_bInitialised)
        InitSpikeEdits();
    PointGridsAtCopy();
    ApplyLayout();
    UpdateData(false);
    m_bLoaded = true;
    // Only a new selection renews the old values here. The refresh that OnAccept triggers uses
    // another hint, so LogChanges still runs with the values saved earlier.
    if (hint == HINT_COMPONENT_SELECTED)
        SaveOldValues();
    if (!m_bPending)
        ClearModified();
}

// TakeCopy has already handed over the pointer; what this adds is fitting the number of rows to
// the levels of the new copy. Does nothing during the first update, when the grids are not yet set
// up.
void CQuanLevelsView::PointGridsAtCopy()
{
    if (!m_bGridsReady)
        return;
    for (CLevelGrid* g : {&m_calGrid, &m_qcGrid, &m_surrogateGrid}) {
        g->SetComponent(m_pCopy.get());
        g->ResizeGrid(g->LevelCount(), 0);
    }
}

void CQuanLevelsView::ApplyLayout()
{
    // Without a component the type is -1 and the layout stays as it was. Past this test
    // m_pComponent is known to be set, which the units text at the end relies on.
    const int type = ComponentType();
    if (type != COMPONENT_TARGET && type != COMPONENT_SURROGATE && type != COMPONENT_ISTD)
        return;
    // The surrogate grid is in the spike list; the grid list follows it, so that a target
    // compound shows its two grids.
    ShowControls(this, kSpikeList, type == COMPONENT_SURROGATE);
    ShowControls(this, kGridList, type == COMPONENT_TARGET);
    ShowControls(this, kUnitsList, type != COMPONENT_ISTD);
    if (QWidget* note = GetDlgItem(this, IDC_NO_LEVELS_NOTE))
        note->setVisible(type == COMPONENT_ISTD);
    EnableDlgItem(this, IDC_SAVE_AS_DEFAULT, type != COMPONENT_ISTD);
    if (type != COMPONENT_ISTD)
        SetDlgItemText(this, IDC_UNITS, m_pComponent->CalibrationUnits());
}

void CQuanLevelsView::ShowNoLevelsWarning() { CMevrickDoc::ShowWarning(WARN_ISTD_COMP_NO_LEVELS, CString()); }

// --- edits -----------------------------------------------------------------------------------

void CQuanLevelsView::InitializeEdits() { InitSpikeEdits(); }

// Sets the ranges of the three fields, not their stored values, so a data exchange has to follow
// when the fields should show the component.
void CQuanLevelsView::InitSpikeEdits()
{
    const double lower = m_pComponent ? m_pComponent->Record().LowerRecovery : 0.0;
    if (auto* e = GetDlgItemAs<CKC_DoubleEditCtrl>(this, IDC_SPIKE_AMOUNT))
        e->Initialize(0.001, 0.0, 120.0, 20, 3);
    if (auto* e = GetDlgItemAs<CKC_DoubleEditCtrl>(this, IDC_LOWER_RECOVERY))
        e->Initialize(0.0, 0.0, 100.0, 7, 3);
    // The minimum is the stored lower recovery without its decimals: 82.5 gives 82. Leaving the
    // lower field later sets it to the exact value typed there. Without a component it is 0.
    if (auto* e = GetDlgItemAs<CKC_DoubleEditCtrl>(this, IDC_UPPER_RECOVERY))
        e->Initialize(0.0, std::trunc(lower), 200.0, 7, 3);
}

BOOL CQuanLevelsView::AreControlsValid()
{
    return ValidateEdits({IDC_SPIKE_AMOUNT, IDC_UPPER_RECOVERY, IDC_LOWER_RECOVERY});
}

// An open cell edit counts as invalid, because its text has not yet been taken into the levels.
// The flag is set by startEdit and cleared by an accepted endEdit or by editEnded, as wired in
// WireGridEvents.
QWidget* CQuanLevelsView::GetInvalidControl()
{
    for (CLevelGrid* g : {&m_calGrid, &m_surrogateGrid, &m_qcGrid})
        if (g->m_bEditing)
            return g->GetHWnd();
    return nullptr;
}

// The upper recovery never lies below the lower one: its minimum follows the lower field. The
// upper field itself is not checked first: a stored upper below the lower one is what this
// corrects, and checking it would only report the fault instead.
void CQuanLevelsView::OnKillFocusLowerRecovery()
{
    if (!ValidateEdits({IDC_SPIKE_AMOUNT, IDC_LOWER_RECOVERY}))
        return;
    auto* lowerEdit = GetDlgItemAs<CKC_DoubleEditCtrl>(this, IDC_LOWER_RECOVERY);
    auto* upperEdit = GetDlgItemAs<CKC_DoubleEditCtrl>(this, IDC_UPPER_RECOVERY);
    if (!lowerEdit || !upperEdit)
        return;
    const double lower = lowerEdit->text().trimmed().toDouble();
    const double upper = upperEdit->text().trimmed().toDouble();
    // With lower 90 and upper 80 the upper field becomes 90 with the range 90 to 200; with lower
    // 90 and upper 120 it keeps 120 and only its minimum moves.
    upperEdit->Initialize(std::max(lower, upper), lower, 200.0, 7, 3);
    upperEdit->selectAll();
}

// Saving stores just the three fields, because the grids work on the levels of the copy directly.
// It checks no ranges and always returns true, so validation has to happen elsewhere, as in
// AreControlsValid.
bool CQuanLevelsView::DoDataExchange(bool save)
{
    auto* amount = GetDlgItemAs<CKC_DoubleEditCtrl>(this, IDC_SPIKE_AMOUNT);
    auto* upper = GetDlgItemAs<CKC_DoubleEditCtrl>(this, IDC_UPPER_RECOVERY);
    auto* lower = GetDlgItemAs<CKC_DoubleEditCtrl>(this, IDC_LOWER_RECOVERY);
    if (m_pComponent && amount && upper && lower) {
        ComponentRecord& r = m_pComponent->Record();
        if (!save) {
            amount->SetValue(r.SpikeAmount);
            upper->SetValue(r.UpperRecovery);
            lower->SetValue(r.LowerRecovery);
        } else {
            r.SpikeAmount = amount->GetValue();
            r.UpperRecovery = upper->GetValue();
            r.LowerRecovery = lower->GetValue();
        }
    }
    // Only the grids of the current kind are filled: the surrogate grid for a surrogate, the
    // calibration and QC grids otherwise.
    if (m_bGridsReady && !save) {
        if (ComponentType() == COMPONENT_SURROGATE) {
            m_surrogateGrid.DDX_FillOcxControl();
        } else {
            m_calGrid.DDX_FillOcxControl();
            m_qcGrid.DDX_FillOcxControl();
        }
    }
    return true;
}

// --- grids -----------------------------------------------------------------------------------

void CQuanLevelsView::SetupGrids()
{
    SetupGrid(m_calGrid, IDC_CAL_GRID, CLevelGrid::MODE_CALIBRATION);
    SetupGrid(m_qcGrid, IDC_QC_GRID, CLevelGrid::MODE_QC);
    SetupGrid(m_surrogateGrid, IDC_SURROGATE_GRID, CLevelGrid::MODE_SURROGATE);
    // Wiring comes after setup because it needs the control behind each grid. The two target grids
    // watch each other for an open edit; the surrogate grid is shown without them and has no
    // partner.
    WireGridEvents(m_calGrid, &m_qcGrid);
    WireGridEvents(m_qcGrid, &m_calGrid);
    WireGridEvents(m_surrogateGrid, nullptr);
}

void CQuanLevelsView::SetupGrid(CLevelGrid& grid, int id, int mode)
{
    // Mode and component come first, since LevelCount below depends on them. The mode also serves
    // as the row index into kTooltips, so it must stay within 1 to 3.
    grid.SetMode(mode);
    grid.SetComponent(m_pCopy.get());
    grid.SubclassDlgItem(UINT(id), this);
    grid.SetOption(1, 1);
    grid.SetOption(2, 1);
    // One row more than there are levels, up to MAX_ROWS: four levels give five rows, the last one
    // free for a new entry. Only the QC grid shows the third column, the tolerance.
    grid.SetupSheet(std::min(grid.LevelCount() + 1, int(CLevelGrid::MAX_ROWS)), mode == CLevelGrid::MODE_QC ? 3 : 2,
                    0);
    grid.SetAutoRowAddition(1, CLevelGrid::MAX_ROWS, 0);
    grid.SetRowHeight(1, CLevelGrid::MAX_ROWS, 360, 1);
    const double amountMinimum = mode == CLevelGrid::MODE_QC ? 0.01 : 0.0;
    grid.SetupColumn(0, 0, kTooltips[mode][0], CString(), COcxGrid::CELL_TEXT, 0.0, 100.0, 2, 0);
    grid.SetupColumn(0, 1, kTooltips[mode][1], CString(), COcxGrid::CELL_NUMERIC, amountMinimum, 100000.0, 3, 0);
    grid.SetupColumn(0, 2, kTooltips[mode][2], CString(), COcxGrid::CELL_NUMERIC, 0.0, 100.0, 2, 0);
    grid.OcxCreate(0);
}

// The handlers keep raw pointers to the grids, which are members of this page, and the page
// itself. A grid whose control does not exist is left without handlers.
void CQuanLevelsView::WireGridEvents(CLevelGrid& grid, CLevelGrid* other)
{
    COcxGridCtrl* ctrl = grid.GetCtrl();
    if (!ctrl)
        return;
    COcxGridCtrl::Events& e = ctrl->GetEvents();
    CLevelGrid* g = &grid;
    e.click = [g](long row, long col) { g->OnClick(row, col); };
    e.editEnded = [g] { g->m_bEditing = 0; };
    e.startEdit = [g](CString& text, short& key) {
        g->OnStartEdit(&text, &key);
        g->m_bEditing = 1;
    };
    // When the grid refuses the text, the early return leaves m_bEditing set, so GetInvalidControl
    // goes on naming this grid.
    e.endEdit = [this, g](CString& text, short& status) {
        if (!g->OnEndEditCellGrid(&text, &status))
            return;
        SetModified();
        g->m_bEditing = 0;
        // QC edits do not count here: m_bGridEdited makes OnAccept set LevelsEditedManually, which
        // is meant for typed calibration and surrogate levels. The page is marked as modified in
        // either case.
        if (g->GetMode() != CLevelGrid::MODE_QC)
            m_bGridEdited = true;
    };
    e.keyUp = [this, g](short& key, short shift) {
        if (g->OnOcxKeyUp(&key, shift, 1))
            SetModified();
    };
    if (other) {
        // While one of the two target grids has an open cell edit, the other may not take over.
        e.mouseUp = [other](short, short, long, long) {
            if (other->m_bEditing && other->GetHWnd()) {
                other->GetHWnd()->setFocus(Qt::OtherFocusReason);
                MessageBeep(MB_ICONWARNING);
            }
        };
    }
    e.contextMenu = [this, g](const QPoint& pos) { OnContextMenu(*g, pos); };
}

// Anything other than the QC and surrogate numbers falls back to the calibration grid, so the
// result is never null.
CLevelGrid* CQuanLevelsView::ContextGrid()
{
    switch (m_nContextGrid) {
    case CONTEXT_QC: return &m_qcGrid;
    case CONTEXT_SURROGATE: return &m_surrogateGrid;
    default: return &m_calGrid;
    }
}

void CQuanLevelsView::OnContextMenu(CLevelGrid& grid, const QPoint& globalPos)
{
    if (!m_pComponent)
        return;
    CKC_Menu menu;
    if (!menu.LoadMenu(IDR_MENU_GRID_OPTIONS) || menu.GetMenuDef().items.empty())
        return;
    m_nContextGrid = grid.GetMode();   // the modes are the context numbers
    int row = 0, col = 0;
    grid.OcxGetActiveCell(row, col);
    const int count = grid.LevelCount();
    std::set<UINT> disabled;
    // Rows count from 0 here: with three levels, rows 0 to 2 hold them and row 3 is the free one,
    // where there is nothing to delete.
    if (row >= count)
        disabled.insert(ID_GRID_DELETE_ROWS);
    if (count >= CLevelGrid::MAX_ROWS)
        disabled.insert(ID_GRID_INSERT_ROW);
    const UINT chosen = CGridPopupMenu::Track(menu.GetMenuDef().items.front(), disabled, globalPos, this);
    // Zero means that the menu was closed without a choice. The second test keeps a greyed item
    // from being executed even if it is returned.
    if (chosen && !disabled.count(chosen))
        ExecuteCommand(chosen);
}

void CQuanLevelsView::OnCopyLevelsToAll()
{
    CMevrickDoc* doc = Doc();
    if (!doc || !m_pComponent || ComponentType() == COMPONENT_ISTD)
        return;
    // Brings the typed fields into the page's copy. The levels handed to the document come from
    // that copy too, so they include edits not yet accepted with OK.
    UpdateData(true);
    switch (m_nContextGrid) {
    case CONTEXT_QC: doc->CopyQCLevelsToAll(m_pComponent); break;
    case CONTEXT_SURROGATE: doc->CopySurrogateLevelsToAll(m_pComponent); break;
    default: doc->CopyCalLevelsToAll(m_pComponent); break;
    }
}

void CQuanLevelsView::OnGridDeleteRows()
{
    CLevelGrid* grid = ContextGrid();
    if (!m_pComponent)
        return;
    // Option 2 is off only while the rows are deleted and then returns to the 1 that SetupGrid
    // gave it. Keep the two calls paired around the deletion.
    grid->SetOption(2, 0);
    grid->OnOcxDeleteRows(1);
    grid->SetOption(2, 1);
    SetModified();
}

void CQuanLevelsView::OnGridInsertRow()
{
    CLevelGrid* grid = ContextGrid();
    // The limit is tested again because the command must hold it without relying on the menu
    // having disabled the item.
    if (!m_pComponent || grid->LevelCount() >= CLevelGrid::MAX_ROWS)
        return;
    int row = 0, col = 0;
    grid->OcxGetActiveCell(row, col);
    // The active cell may lie beyond the levels. With three levels, row 5 becomes 3, which
    // appends; row 1 stays and inserts before the second level.
    row = std::clamp(row, 0, grid->LevelCount());
    const int mode = grid->GetMode();
    // Inserts into the page's copy, the same object the grid points at, so LevelCount already
    // includes the new level when the grid is resized below.
    CLevel* level = mode == CLevelGrid::MODE_QC          ? m_pComponent->InsertQCLevel(row)
                    : mode == CLevelGrid::MODE_SURROGATE ? m_pComponent->InsertSurrogateLevel(row)
                                                         : m_pComponent->InsertCalLevel(row);
    if (!level)
        return;
    // CheckNames refuses this placeholder, so the user has to name the row before OK can succeed.
    level->LevelName(CLevel::NewLevelName);
    level->BaseAmount(mode == CLevelGrid::MODE_QC ? kQCNewAmount : 0.0);
    level->Tolerance(0.0);
    grid->ResizeGrid(grid->LevelCount(), 0);
    const CString values = mode == CLevelGrid::MODE_QC
                               ? FormatRangeString(level->BaseAmount(), level->Tolerance(), 1, 1)
                               : Number(level->BaseAmount(), 1);
    CString oldText;
    // The record is only batched: OnAccept flushes it after the commit and OnDiscard drops it. The
    // history counts rows from 1, hence row + 1.
    AddHistoryChange(SessionHistoryBatch(CMevrickSession::BATCH_LEVEL_GRID), &oldText,
                     level->LevelName() + "    " + values, kInsertLabels[mode], kAddAction, false, 0, row + 1,
                     CString(), ComponentName());
    UpdateData(false);
    SetModified();
}

// --- apply, cancel, leave --------------------------------------------------------------------

void CQuanLevelsView::ClearModified()
{
    // The grid flag shares the life of the modified state, so OnAccept has to read it before it
    // calls this.
    CQuanPageBase::ClearModified();
    m_bGridEdited = false;
}

void CQuanLevelsView::EmptyBatch()
{
    // The session may have no such batch, in which case there is nothing to empty.
    if (CDBHistoryArray* batch = SessionHistoryBatch(CMevrickSession::BATCH_LEVEL_GRID))
        batch->clear();
}

bool CQuanLevelsView::CheckLevelCount()
{
    // Counts the surrogate levels of a surrogate or the calibration levels of a target. QC levels
    // are not counted, and an ISTD or a missing component passes.
    const int type = ComponentType();
    CLevelGrid* grid = type == COMPONENT_SURROGATE ? &m_surrogateGrid : type == COMPONENT_TARGET ? &m_calGrid : nullptr;
    if (!grid)
        return true;
    const int entries = grid->LevelCount();
    if (entries >= CMevrickDoc::GetMinCalibrationLevels(m_pComponent))
        return true;
    AfxMessageBox(IDS_INSUFFICIENT_CAL_LEVELS, 0, 0);
    if (QWidget* w = grid->GetHWnd())
        w->setFocus(Qt::OtherFocusReason);
    // Leads the user to the last row, in the name column, where the list can be continued.
    grid->SetActiveCell(grid->GetMaxRow(), 1);
    return false;
}

// Names must be unique without regard to case, and none "<New>" or blank.
bool CQuanLevelsView::CheckNames(CLevelGrid& grid, UINT notUnique, UINT newOrBlank)
{
    CStringArray names;
    CLevel scratch;
    for (int i = 0; i < grid.LevelCount(); ++i)
        names << grid.GetLevelOrDefault(i, scratch).LevelName();
    QWidget* w = grid.GetHWnd();
    // Uniqueness is tested first, so two rows both left as "<New>" are reported as duplicates and
    // not as unnamed.
    if (!IsStringArrayUnique(names)) {
        AfxMessageBox(notUnique, 0, UINT(-1));
        if (w)
            w->setFocus(Qt::OtherFocusReason);
        return false;
    }
    for (int i = 0; i < names.size(); ++i) {
        if (IsNewOrBlank(names[i])) {
            AfxMessageBox(newOrBlank, 0, UINT(-1));
            if (w)
                w->setFocus(Qt::OtherFocusReason);
            // SetActiveCell counts rows and columns from 1, while the names are indexed from 0:
            // names[2] is row 3, and column 1 holds the name.
            grid.SetActiveCell(i + 1, 1);
            return false;
        }
    }
    return true;
}

void CQuanLevelsView::OnAccept()
{
    CMevrickDoc* doc = Doc();
    if (!doc || !m_pComponent)
        return;
    if (!m_bPending)
        return;
    // Stays false on each refusal below and becomes true only after the commit, which tells a
    // refused OK from a completed one.
    m_bApplied = false;
    if (!CheckLevelCount())
        return;
    // Only now do the typed fields enter the copy; the names are then checked on the levels the
    // copy already holds.
    UpdateData(true);
    if (!m_qcGrid.IsDataValid() || !m_calGrid.IsDataValid() || !m_surrogateGrid.IsDataValid())
        return;
    const int type = ComponentType();
    if (type == COMPONENT_SURROGATE) {
        if (!CheckNames(m_surrogateGrid, IDS_LEVEL_NOT_UNIQUE, IDS_LEVEL_NEW_OR_BLANK))
            return;
        // Sorting waits until the names have passed, because CheckNames places the cursor by level
        // index and a sort would move the rows the user is looking at.
        m_pComponent->SortSurrogateLevelPairs();
        m_surrogateGrid.SetComponent(m_pComponent);
    } else if (type == COMPONENT_TARGET) {
        if (!CheckNames(m_calGrid, IDS_LEVEL_NOT_UNIQUE, IDS_LEVEL_NEW_OR_BLANK))
            return;
        m_pComponent->SortCalLevelPairs();
        if (!CheckNames(m_qcGrid, IDS_QC_LEVEL_NOT_UNIQUE, IDS_QC_LEVEL_NEW_OR_BLANK))
            return;
        m_pComponent->SortQCLevelPairs();
    }
    // A typed level marks the levels as edited by hand once it is committed: a refused OK
    // leaves the method's options as they were.
    if (m_bGridEdited)
        if (COptions* options = doc->GetOptions())
            options->Record().LevelsEditedManually = 1;
    // The checks are behind us, and only here does this method let the levels leave the page's
    // copy. The assignment replaces the contents of the working component and keeps the object
    // itself, so the pointer passed on stays valid.
    if (CComponentIO* working = doc->GetWorkingComponent()) {
        *working = *m_pComponent;
        doc->SetCurrentComponent(working, true);
        doc->CommitWorkingComponent();
    }
    doc->SetModifiedFlag(true);
    // Taken after the commit, so the page continues from what the working component now holds.
    // Pointers into the previous copy end here.
    TakeCopy();
    PointGridsAtCopy();
    // Before the refresh below, so that no pending mark is left over from the edits just stored.
    ClearModified();
    m_bApplied = true;
    UpdateData(false);
    OnUpdate(nullptr, HINT_REFRESH_ALL, nullptr);
    // The batched insertions are written only now, so an OK that was refused leaves no record of
    // them.
    FlushHistoryRecords(SessionHistoryBatch(CMevrickSession::BATCH_LEVEL_GRID));
    LogChanges();
    LogAuditEvent(kChangedEvent, CString(), CString(), CString());
}

void CQuanLevelsView::OnDiscard()
{
    // Inserted, deleted and typed levels existed only in the old copy, so replacing it undoes them
    // together.
    TakeCopy();
    if (m_bGridsReady)
        for (CLevelGrid* g : {&m_calGrid, &m_qcGrid, &m_surrogateGrid}) {
            g->ResizeGrid(g->LevelCount(), 0);
            g->UpdateGrid();
        }
    // The batched records describe inserted rows that no longer exist; kept, they would be logged
    // with the next OK.
    EmptyBatch();
    UpdateData(false);
    ClearModified();
}

// --- standard dilution -----------------------------------------------------------------------

void CQuanLevelsView::OnStandardDilution()
{
    CMevrickDoc* doc = Doc();
    // The dialog works on the method itself, so edits pending on this page have to be settled
    // before it opens.
    if (!doc || !doc->GetProcMethod() || !CheckBeforeLeaving(PageCheck::Leave))
        return;
    COptions options = *doc->GetOptions();
    // The component is remembered by name, so that it can be looked up again in the method after
    // the dialog has changed the levels.
    const CString name = doc->GetWorkingComponent() ? doc->GetWorkingComponent()->ComponentName() : CString();
    // The dialog gives the method's target compounds their new levels only on OK; on Cancel
    // it may have touched the options copy alone, which is dropped here.
    CStandardDilDlg dialog(&options, doc->GetProcMethod(), nullptr);
    if (dialog.DoModal() == IDOK) {
        *doc->GetOptions() = options;
        doc->SetModifiedFlag(true);
        // Makes the component with its new levels current before TakeCopy runs; in the other order
        // the page would copy the levels from before the dilution.
        doc->SetCurrentComponent(doc->GetComponent(name), true);
        TakeCopy();
        doc->UpdateViews(nullptr, HINT_REFRESH_ALL, nullptr);
    } else {
        OnUpdate(nullptr, HINT_REFRESH_ALL, nullptr);
    }
}

void CQuanLevelsView::OnUpdateStandardDilution(CCmdUI* ui)
{
    bool any = false;
    // The command needs at least one component that is not an ISTD. The loop stops at the first
    // one found, and without a document or components the command stays disabled.
    if (const CMevrickDoc* doc = Doc())
        for (POSITION pos = doc->GetStartComponentPos(); pos && !any;)
            if (const CComponentIO* c = doc->GetNextComponent(pos))
                any = c->Record().ComponentType != COMPONENT_ISTD;
    ui->Enable(any);
}
