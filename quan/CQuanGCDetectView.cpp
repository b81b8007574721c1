#include "quan/CQuanGCDetectView.h"

#include "services/AuditLog.h"
#include "services/AuditTexts.h"
#include "document/CMevrickDoc.h"
#include "document/FormHelpers.h"
#include "framework/CPromptService.h"
#include "framework/CWaitCursor.h"
#include "framework/CWndHelpers.h"
#include "quan/DetectionHelpers.h"
#include "quan/ReferenceSpectrum.h"
#include "resources/DetectionPageTemplates.h"
#include "resources/DetectionTemplates.h"
#include "resources/LevelsTemplates.h"
#include "resources/ProgramsTemplates.h"
#include "suite/controls/CKC_DoubleEditCtrl.h"
#include "suite/controls/CKC_IntEditCtrl.h"
#include "suite/controls/CKC_Menu.h"
#include "suite/grid/CGridPopupMenu.h"
#include "suite/grid/COcxGridCtrl.h"
#include "suite/methodmodel/CComponentIO.h"
#include "suite/methodmodel/COptions.h"
#include "suite/methodmodel/MethodTypes.h"
#include "suite/rawfile/CRawfile.h"
#include "suite/registry/CPostProcessingMassLimits.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QScopedValueRollback>

#include <set>

namespace {
using V = CQuanGCDetectView;

const CQuanDetectViewBase::PageTexts kTexts = {
    6894, 6896, CTirrelDlg::MODE_GC_DETECTION, 1,
    "Quan: Enable valley detection",
    "Quan GC Identification parameters saved as default",
    "Auto calculate GC Merrow initial events",
    // The four numbers of the Ondrel advanced settings carry no "Quan: " on this page.
    {"Quan: Ondrel Noise method", "Quan: RMS Detection", "Ondrel minimum peak width", "Ondrel Multiplet resolution",
     "Ondrel area tail extension", "Ondrel area scan window"},
};

// The page's own audited fields, logged after the shared ones; the window item ends in a blank
// and its value is the chosen radio's name (AuditValue).
const std::vector<QuanAuditField> kAudit = {
    {"Quan: Forward threshold", V::IDC_FORWARD, AuditText::Edit},
    {"Quan: Reverse threshold", V::IDC_REVERSE, AuditText::Edit},
    {"Quan: Match threshold", V::IDC_MATCH, AuditText::Edit},
    {"Quan: IRC enabled", V::IDC_IRC_ENABLE, AuditText::Modify},
    {"Quan: Window% ", V::IDC_WINDOW_RELATIVE, AuditText::Edit},
    {"Quan: Qualifier ion coelution", V::IDC_COELUTION, AuditText::Edit},
};
const char* const kInsertIonLabel = "Quan GC IRC: m/z  Target ratio(%)  Window(%)";
const char* const kPageSpectrumLabel = "Quan GC Spectrum: m/z  Intensity";

// Controls shown, hidden, enabled or disabled together.
const int kSpectrumGroup[] = {6043, 6140, 6044, 6040, 6046, 6041, 6045, 6042, 0};
const int kIonRatioGroup[] = {6099, 6098, 6752, 6141, 6102, 6106, 6107, 6325, 6052, 6495, 6550, 6548, 0};
const int kIonRatioDetails[] = {6752, 6141, 6102, 6106, 6107, 6325, 6052, 6495, 6550, 6548, 0};
const int kIonRatioUnavailable[] = {6098, 6494, 0};
const int kTargetMethods[] = {6100, 6103, 6104, 6105};

constexpr short kDeleteKey = 46;
constexpr double kSpectrumIntensityMost = 100.0;
constexpr double kTargetRatioMost = 1000000.0;
constexpr double kWindowMost = 100.0;

// The raw file's current detector for the life of the object.
class DetectorKeeper
{
public:
    explicit DetectorKeeper(CRawfile& raw) : m_raw(raw), m_device(raw.GetCurrentDeviceType()) {}
    ~DetectorKeeper()
    {
        if (m_device != RawDevice::None)
            m_raw.SetVirtualDataObject(m_device, 1);
    }

private:
    CRawfile& m_raw;
    int m_device;
};
}

CQuanGCDetectView::CQuanGCDetectView() : CQuanDetectViewBase(IDD_QUAN_GC_DETECTION, kTexts, kAudit)
{
    m_ionGrid.SetThreeColumnLayout(true);
    m_ionGridHidden.SetThreeColumnLayout(false);
    for (int type = 0; type < 3; ++type)
        OnCommand(UINT(IDC_SPECTRUM + type), [this, type] { OnIdentificationRadio(type); });
    OnCommand(IDC_IRC_ENABLE, [this] { OnEnableIonRatio(); });
    for (int id : {IDC_WINDOW_ABSOLUTE, IDC_WINDOW_RELATIVE})
        OnCommand(UINT(id), [this] { SetModified(); });
    for (int id : {IDC_FORWARD, IDC_REVERSE, IDC_MATCH, IDC_COELUTION, IDC_STANDARD_LEVEL})
        OnNotify(UINT(id), EN_CHANGE, [this] { SetModified(); });
    OnCommand(ID_GRID_DELETE_ROWS, [this] { OnGridDeleteRows(); });
    OnCommand(ID_GRID_INSERT_ROW, [this] { OnGridInsertRow(); });
    // The levels' copy command shares the grids' menu; it does nothing here.
    OnCommand(ID_COPY_LEVELS_TO_ALL, [] {});
}

CQuanGCDetectView::~CQuanGCDetectView()
{
    // The grids point at the copy: they let go of it before it goes.
    m_spectrumGrid.SetGridModel(nullptr);
    m_ionGrid.SetGridContext(nullptr);
    m_ionGridHidden.SetGridContext(nullptr);
}

void CQuanGCDetectView::InitializeEdits()
{
    InitializeIntEdit(this, IDC_FORWARD, 0, 0, 1000, 4);
    InitializeIntEdit(this, IDC_REVERSE, 0, 0, 1000, 4);
    InitializeIntEdit(this, IDC_MATCH, 0, 0, 100, 3);
    InitializeIntEdit(this, IDC_STANDARD_LEVEL, 1, 1, 100, 3);
    InitializeDoubleEdit(this, IDC_COELUTION, 0.025, 0.0, 0.1, 5, 3);
    CQuanDetectViewBase::InitializeEdits();
}

BOOL CQuanGCDetectView::AreControlsValid()
{
    return EditsValid({IDC_SMOOTHING, IDC_STANDARD_LEVEL, IDC_FORWARD, IDC_REVERSE, IDC_MATCH, IDC_MIN_PEAK_HEIGHT,
                       IDC_SN_THRESHOLD, IDC_EXPECTED_WIDTH, IDC_PEAK_HEIGHT, IDC_TAILING, IDC_COELUTION});
}

namespace {
// Where the focus goes back to while a cell edit is open: the cell's editor, so that the edit
// stays open, else the grid.
QWidget* EditingWidget(const COcxGrid& grid)
{
    QWidget* ctrl = grid.GetHWnd();
    auto* table = qobject_cast<QAbstractItemView*>(ctrl);
    if (table)
        for (QLineEdit* editor : table->viewport()->findChildren<QLineEdit*>())
            if (editor->isVisible())
                return editor;
    return ctrl;
}
}

QWidget* CQuanGCDetectView::GetInvalidControl()
{
    if (m_ionGrid.m_bEditing)
        return EditingWidget(m_ionGrid);
    if (m_spectrumGrid.m_bEditing)
        return EditingWidget(m_spectrumGrid);
    if (m_ionGridHidden.m_bEditing)
        return EditingWidget(m_ionGridHidden);
    return nullptr;
}

bool CQuanGCDetectView::OnControlFocus(QWidget* control)
{
    bool kept = false;
    for (COcxGrid* grid : {static_cast<COcxGrid*>(&m_spectrumGrid), static_cast<COcxGrid*>(&m_ionGrid),
                           static_cast<COcxGrid*>(&m_ionGridHidden)}) {
        QWidget* ctrl = grid->GetHWnd();
        if (ctrl && (ctrl == control || ctrl->isAncestorOf(control)))
            return true;
    }
    // An open cell edit keeps the focus in its grid.
    for (auto [grid, editing] : {std::pair<COcxGrid*, BYTE>{&m_spectrumGrid, m_spectrumGrid.m_bEditing},
                                 {&m_ionGrid, m_ionGrid.m_bEditing},
                                 {&m_ionGridHidden, m_ionGridHidden.m_bEditing}}) {
        if (!editing || !grid->GetHWnd())
            continue;
        EditingWidget(*grid)->setFocus(Qt::OtherFocusReason);
        MessageBeep(MB_ICONWARNING);
        kept = true;
    }
    return !kept;
}

// --- data exchange ---------------------------------------------------------------------------

void CQuanGCDetectView::ExchangeIdentification(ComponentRecord& r, bool save)
{
    if (!save) {
        for (int type = 0; type < 3; ++type)
            CheckDlgButton(this, IDC_SPECTRUM + type, r.IdentificationType == type);
        return;
    }
    if (const int checked = GetCheckedRadioButton(this, IDC_SPECTRUM, IDC_NEAREST_RT))
        r.IdentificationType = checked - IDC_SPECTRUM;
}

bool CQuanGCDetectView::ExchangePageFields(ComponentRecord& r, bool save)
{
    struct IntField { int id; int ComponentRecord::*field; };
    const IntField ints[] = {{IDC_FORWARD, &ComponentRecord::ForwardThreshold},
                             {IDC_REVERSE, &ComponentRecord::ReverseThreshold},
                             {IDC_MATCH, &ComponentRecord::MatchThreshold},
                             {IDC_STANDARD_LEVEL, &ComponentRecord::IRCStandardLevel}};
    auto* coelution = GetDlgItemAs<CKC_DoubleEditCtrl>(this, IDC_COELUTION);
    if (!save) {
        for (const IntField& f : ints)
            if (auto* e = GetDlgItemAs<CKC_IntEditCtrl>(this, f.id))
                e->SetValue(r.*f.field);
        if (coelution) {
            coelution->SetValue(r.QualifierIonCoelution);
            m_coelutionText = coelution->text();
        }
        CheckDlgButton(this, IDC_IRC_ENABLE, r.IRCEnabled ? 1 : 0);
        for (int i = 0; i < 4; ++i)
            CheckDlgButton(this, kTargetMethods[i], r.IRCTargetMethod == i);
        CheckDlgButton(this, IDC_WINDOW_RELATIVE, r.IRCWindowMode == 0);
        CheckDlgButton(this, IDC_WINDOW_ABSOLUTE, r.IRCWindowMode == 1);
        return true;
    }
    bool ok = true;
    for (const IntField& f : ints)
        if (auto* e = GetDlgItemAs<CKC_IntEditCtrl>(this, f.id))
            ok = e->GetValue(r.*f.field) && ok;
    if (coelution) {
        double typed = 0.0;
        ok = coelution->GetValue(typed) && ok;
        r.QualifierIonCoelution = StoredUnlessEdited(coelution, m_coelutionText, r.QualifierIonCoelution);
    }
    r.IRCEnabled = IsDlgButtonChecked(this, IDC_IRC_ENABLE);
    for (int i = 0; i < 4; ++i)
        if (IsDlgButtonChecked(this, kTargetMethods[i]))
            r.IRCTargetMethod = i;
    if (IsDlgButtonChecked(this, IDC_WINDOW_RELATIVE))
        r.IRCWindowMode = 0;
    else if (IsDlgButtonChecked(this, IDC_WINDOW_ABSOLUTE))
        r.IRCWindowMode = 1;
    return ok;
}

CString CQuanGCDetectView::AuditValue(const QuanAuditField& field) const
{
    if (field.controlId == IDC_WINDOW_RELATIVE) {
        if (IsDlgButtonChecked(this, IDC_WINDOW_ABSOLUTE))
            return AuditText::Absolute;
        if (IsDlgButtonChecked(this, IDC_WINDOW_RELATIVE))
            return AuditText::Relative;
        return CString();
    }
    return CQuanDetectViewBase::AuditValue(field);
}

// --- identification layout -------------------------------------------------------------------

void CQuanGCDetectView::SetIdentificationControls()
{
    if (!m_pComponent)
        return;
    ShowIdentification(m_pComponent->Record().IdentificationType, IsDlgButtonChecked(this, IDC_IRC_ENABLE));
}

void CQuanGCDetectView::ShowIdentification(int type, bool ionRatioOn)
{
    const QScopedValueRollback<BOOL> inLayout(m_bInLayout, true);
    const bool ms = m_pComponent && m_pComponent->Record().DetectorType == VDT_MS;
    const auto set = [this](const int* ids, bool on) {
        ShowControls(this, ids, on);
        EnableControls(this, ids, on);
    };
    if (type == 0) {
        set(kIonRatioGroup, false);
        set(kIonRatioUnavailable, false);
        set(kSpectrumGroup, true);
    } else if (type == 1 || type == 2) {
        set(kSpectrumGroup, false);
        if (ms) {
            set(kIonRatioUnavailable, false);
            set(kIonRatioGroup, true);
            ResizeGrids();
            if (QWidget* hidden = m_ionGridHidden.GetHWnd())
                hidden->hide();
            EnableControls(this, kIonRatioDetails, ionRatioOn);
        } else {
            set(kIonRatioGroup, false);
            set(kIonRatioUnavailable, true);
        }
    }
    EnableDlgItem(this, IDC_SPECTRUM, ms);
    m_nShownType = type;
    if (auto* response = GetDlgItem(this, IDC_RESPONSE); response && m_pComponent)
        SetDlgItemText(this, IDC_RESPONSE, m_pComponent->Record().ResponseIndex != 0 ? "Height" : "Area");
    SetAlgorithmControls(Algorithm());
}

void CQuanGCDetectView::OnIdentificationRadio(int type)
{
    if (!m_bInitialised || m_bInLayout)
        return;
    if (!AreControlsValid() || !ValidatePage()) {
        // The page keeps the identification it shows until its input is valid.
        for (int t = 0; t < 3; ++t)
            CheckDlgButton(this, IDC_SPECTRUM + t, t == m_nShownType);
        return;
    }
    ShowIdentification(type, IsDlgButtonChecked(this, IDC_IRC_ENABLE));
    SetModified();
}

void CQuanGCDetectView::OnEnableIonRatio()
{
    if (!m_bInitialised)
        return;
    EnableControls(this, kIonRatioDetails, IsDlgButtonChecked(this, IDC_IRC_ENABLE));
    SetModified();
}

// --- grids -----------------------------------------------------------------------------------

void CQuanGCDetectView::SetupGrids()
{
    const auto setUp = [this](COcxGrid& grid, int id, int rows, int columns, int limit) {
        grid.SubclassDlgItem(UINT(id), this);
        grid.SetOption(1, 1);
        grid.SetOption(2, 1);
        grid.SetupSheet(std::max(1, rows), columns, 0);
        grid.SetAutoRowAddition(1, limit, 0);
        grid.SetRowHeight(1, limit, 360, 1);
    };
    const int pairs = m_pComponent ? m_pComponent->NumMIPairs() : 0;
    const int ions = m_pComponent ? m_pComponent->NumIonRatioConfirmIons() : 0;
    setUp(m_spectrumGrid, IDC_SPECTRUM_GRID, pairs, 2, CMassIntGrid::MAX_ROWS);
    setUp(m_ionGrid, IDC_ION_GRID, ions, 3, CIRCGrid::MAX_ROWS);
    setUp(m_ionGridHidden, IDC_ION_GRID_HIDDEN, ions, 2, CIRCGrid::MAX_ROWS);
    m_spectrumGrid.SetupColumn(0, 1, IDS_TIP_SPECTRUM_INTENSITY, CString(), COcxGrid::CELL_NUMERIC, 0.0,
                               kSpectrumIntensityMost, 2, 0);
    m_ionGrid.SetupColumn(0, 1, IDS_TIP_TARGET_RATIO, CString(), COcxGrid::CELL_NUMERIC, 0.0, kTargetRatioMost, 2, 1);
    m_ionGrid.SetupColumn(0, 2, IDS_TIP_RATIO_WINDOW, CString(), COcxGrid::CELL_NUMERIC, 0.0, kWindowMost, 2, 1);
    m_ionGridHidden.SetupColumn(0, 1, IDS_TIP_RATIO_WINDOW, CString(), COcxGrid::CELL_NUMERIC, 0.0, kWindowMost, 2,
                                1);
    SetupGridColumns();
    m_spectrumGrid.SetGridModel(m_pComponent);
    m_ionGrid.SetGridContext(m_pComponent);
    m_ionGridHidden.SetGridContext(m_pComponent);
    for (COcxGrid* grid : {static_cast<COcxGrid*>(&m_spectrumGrid), static_cast<COcxGrid*>(&m_ionGrid),
                           static_cast<COcxGrid*>(&m_ionGridHidden)})
        grid->OcxCreate(0);
    WireGrid(m_spectrumGrid, m_spectrumGrid.m_bEditing, CONTEXT_SPECTRUM);
    WireGrid(m_ionGrid, m_ionGrid.m_bEditing, CONTEXT_ION);
    WireGrid(m_ionGridHidden, m_ionGridHidden.m_bEditing, CONTEXT_ION_HIDDEN);
    m_bGridsReady = true;
    ResizeGrids();
}

// The m/z columns follow the mass limits and the component's mass precision of the moment.
void CQuanGCDetectView::SetupGridColumns()
{
    const double lowest = CPostProcessingMassLimits::GetMinMassLimit();
    const double highest = CPostProcessingMassLimits::GetMaxMassLimit();
    const int precision = m_pComponent ? m_pComponent->Record().MassPrecision : 2;
    m_spectrumGrid.SetupColumn(0, 0, IDS_TIP_SPECTRUM_MASS, CString(), COcxGrid::CELL_NUMERIC, lowest, highest,
                               precision, 1);
    for (CIRCGrid* grid : {&m_ionGrid, &m_ionGridHidden})
        grid->SetupColumn(0, 0, IDS_TIP_QUALIFIER_MASS, CString(), COcxGrid::CELL_NUMERIC, lowest, highest, precision,
                          1);
}

void CQuanGCDetectView::WireGrid(COcxGrid& grid, BYTE& editing, int context)
{
    COcxGridCtrl* ctrl = grid.GetCtrl();
    if (!ctrl)
        return;
    COcxGridCtrl::Events& e = ctrl->GetEvents();
    COcxGrid* g = &grid;
    BYTE* flag = &editing;
    e.click = [](long, long) {};
    e.startEdit = [g, flag](CString& text, short& key) {
        g->OnStartEdit(&text, &key);
        *flag = 1;
    };
    e.editEnded = [flag] { *flag = 0; };
    e.endEdit = [this, g, flag](CString& text, short& status) {
        if (!g->OnEndEditCellGrid(&text, &status))
            return;
        SetModified();
        *flag = 0;
    };
    e.keyUp = [this, g, context](short& key, short shift) {
        const int entries = context == CONTEXT_SPECTRUM ? m_spectrumGrid.PairCount() : m_ionGrid.IonCount();
        OnGridKeyUp(*g, entries, key, shift);
    };
    e.contextMenu = [this, context](const QPoint& pos) { OnContextMenu(context, pos); };
}

void CQuanGCDetectView::PointGridsAtCopy()
{
    m_spectrumGrid.SetGridModel(m_pComponent);
    m_ionGrid.SetGridContext(m_pComponent);
    m_ionGridHidden.SetGridContext(m_pComponent);
    if (!m_bGridsReady)
        return;
    SetupGridColumns();
    ResizeGrids();
}

void CQuanGCDetectView::ResizeGrids()
{
    if (!m_bGridsReady)
        return;
    m_spectrumGrid.ResizeGrid(m_spectrumGrid.PairCount(), 0);
    m_ionGrid.ResizeGrid(m_ionGrid.IonCount(), 0);
    m_ionGridHidden.ResizeGrid(m_ionGridHidden.IonCount(), 0);
}

void CQuanGCDetectView::FillGrids()
{
    if (!m_bGridsReady)
        return;
    m_spectrumGrid.DDX_FillOcxControl();
    m_ionGrid.DDX_FillOcxControl();
    m_ionGridHidden.DDX_FillOcxControl();
}

bool CQuanGCDetectView::CheckGridsBeforeCommit()
{
    const ComponentRecord& r = m_pComponent->Record();
    // Ion ratio confirmation needs an ion only where it is offered: with an MS detector.
    const bool noPairs = r.IdentificationType == 0 && m_pComponent->NumMIPairs() == 0;
    const bool noIons = r.IdentificationType != 0 && r.DetectorType == VDT_MS && r.IRCEnabled &&
                        m_pComponent->NumIonRatioConfirmIons() == 0;
    if (noPairs || noIons) {
        AfxMessageBox(IDS_GRID_NEEDS_A_ROW, MB_OK);
        if (QWidget* grid = (noPairs ? m_spectrumGrid.GetHWnd() : m_ionGrid.GetHWnd()))
            grid->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return m_spectrumGrid.IsDataValid() && m_ionGrid.IsDataValid() && m_ionGridHidden.IsDataValid();
}

void CQuanGCDetectView::FlushGridRecords() { FlushHistoryRecords(DetectionGridBatch()); }

void CQuanGCDetectView::DropGridRecords()
{
    if (CDBHistoryArray* batch = DetectionGridBatch())
        batch->clear();
}

COcxGrid* CQuanGCDetectView::ContextGrid()
{
    switch (m_nContextGrid) {
    case CONTEXT_SPECTRUM: return &m_spectrumGrid;
    case CONTEXT_ION: return &m_ionGrid;
    case CONTEXT_ION_HIDDEN: return &m_ionGridHidden;
    default: return nullptr;
    }
}

int CQuanGCDetectView::ContextEntries() const
{
    return m_nContextGrid == CONTEXT_SPECTRUM ? m_spectrumGrid.PairCount() : m_ionGrid.IonCount();
}

void CQuanGCDetectView::OnContextMenu(int context, const QPoint& globalPos)
{
    m_nContextGrid = context;
    COcxGrid* grid = ContextGrid();
    CKC_Menu menu;
    if (!grid || !m_pComponent || !menu.LoadMenu(IDR_MENU_GRID_OPTIONS) || menu.GetMenuDef().items.empty())
        return;
    int row = 0, col = 0;
    grid->OcxGetActiveCell(row, col);
    const int entries = ContextEntries();
    const int limit = context == CONTEXT_SPECTRUM ? int(CMassIntGrid::MAX_ROWS) : int(CIRCGrid::MAX_ROWS);
    std::set<UINT> disabled = {ID_COPY_LEVELS_TO_ALL};
    if (row >= entries)
        disabled.insert(ID_GRID_DELETE_ROWS);
    if (entries + 2 > limit)
        disabled.insert(ID_GRID_INSERT_ROW);
    const UINT chosen = CGridPopupMenu::Track(menu.GetMenuDef().items.front(), disabled, globalPos, this);
    if (chosen && !disabled.count(chosen))
        ExecuteCommand(chosen);
}

void CQuanGCDetectView::OnGridDeleteRows()
{
    COcxGrid* grid = ContextGrid();
    if (!grid || !m_pComponent)
        return;
    grid->SetOption(2, 0);
    grid->OnOcxDeleteRows(1);
    grid->SetOption(2, 1);
    ResizeGrids();
    SetModified();
}

void CQuanGCDetectView::OnGridInsertRow()
{
    COcxGrid* grid = ContextGrid();
    if (!grid || !m_pComponent)
        return;
    int row = 0, col = 0;
    grid->OcxGetActiveCell(row, col);
    const int entries = ContextEntries();
    const bool spectrum = m_nContextGrid == CONTEXT_SPECTRUM;
    if (entries >= (spectrum ? int(CMassIntGrid::MAX_ROWS) : int(CIRCGrid::MAX_ROWS))) {
        AfxMessageBox(IDS_MAX_ROWS_REACHED, MB_OK);
        return;
    }
    row = std::clamp(row, 0, entries);
    CString none;
    if (spectrum) {
        const CMIPair* pair = m_pComponent->InsertMIPair(row);
        AddHistoryChange(DetectionGridBatch(), &none, CMassIntGrid::PairText(*pair), kPageSpectrumLabel,
                         AuditText::Add, false, 0, row + 1, CString(), ComponentName());
    } else {
        const CIonRatioTest* ion = m_pComponent->InsertIRCEntry(row);
        AddHistoryChange(DetectionGridBatch(), &none, m_ionGrid.IonText(*ion), kInsertIonLabel, AuditText::Add, false,
                         0, row + 1, CString(), ComponentName());
    }
    ResizeGrids();
    grid->UpdateGrid();
    SetModified();
}

void CQuanGCDetectView::OnGridKeyUp(COcxGrid& grid, int entries, short& key, short shift)
{
    if (key == kDeleteKey) {
        long firstRow = 0, firstCol = 0, lastRow = 0, lastCol = 0;
        grid.GetSelection(0, firstRow, firstCol, lastRow, lastCol);
        // The new row holds nothing to delete.
        if (lastRow == entries + 1) {
            if (firstRow == lastRow) {
                MessageBeep(MB_ICONWARNING);
                return;
            }
            grid.SetSelection(0, firstRow, firstCol, lastRow - 1, lastCol);
        }
    }
    if (grid.OnOcxKeyUp(&key, shift, 1)) {
        ResizeGrids();
        SetModified();
    }
}

// --- reference spectrum from the raw file ----------------------------------------------------

void CQuanGCDetectView::OnPickSpectrum()
{
    CMevrickDoc* doc = Doc();
    CRawfile* raw = RawFile();
    const CComponentIO* working = doc ? doc->GetWorkingComponent() : nullptr;
    if (!m_bInitialised || !raw || !working || !m_pComponent || !doc->GetOptions())
        return;
    CWaitCursor wait;
    std::vector<CMIPair> pairs;
    {
        const DetectorKeeper keeper(*raw);
        if (raw->SetVirtualDataObject(m_pComponent->Record().DetectorType, 1))
            pairs = ReferenceSpectrum::FromRawFile(*raw, doc->GetSpectrumTime(),
                                                   working->ScanFilter().GetFilterString(),
                                                   doc->GetPreviewState().m_dRawTimeLow,
                                                   doc->GetPreviewState().m_dRawTimeHigh,
                                                   doc->GetOptions()->Record().LowIntensityCutoff);
    }
    std::vector<CMIPair> before;
    for (int i = 0; i < m_pComponent->NumMIPairs(); ++i)
        before.push_back(*m_pComponent->GetMIPair(i));
    BatchReferenceSpectrum(before, pairs);
    m_pComponent->NumMIPairs(int(pairs.size()));
    for (size_t i = 0; i < pairs.size(); ++i)
        *m_pComponent->GetMIPair(int(i)) = pairs[i];
    m_spectrumGrid.ResizeGrid(int(pairs.size()), m_spectrumGrid.OcxGetSheet());
    SetModified();
}

// The spectrum taken replaces the rows one by one: each row whose pair changed is recorded, as
// the grid records a typed row.
void CQuanGCDetectView::BatchReferenceSpectrum(const std::vector<CMIPair>& before, const std::vector<CMIPair>& after)
{
    const size_t rows = std::max(before.size(), after.size());
    for (size_t i = 0; i < rows; ++i) {
        const int row = int(i) + 1;
        CString oldText = i < before.size() ? CMassIntGrid::PairText(before[i]) : CString();
        const CString newText = i < after.size() ? CMassIntGrid::PairText(after[i]) : CString();
        const char* action = oldText.isEmpty() ? AuditText::Add : newText.isEmpty() ? AuditText::Delete : AuditText::Edit;
        AddHistoryChange(DetectionGridBatch(), &oldText, newText, kPageSpectrumLabel, action, false,
                         oldText.isEmpty() ? 0 : row, newText.isEmpty() ? 0 : row, CString(), ComponentName());
    }
}
