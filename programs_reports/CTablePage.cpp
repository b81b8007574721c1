/*
 * Runs the editing cycle shared by the table pages. WireTable routes grid events to the table, and
 * an accepted change calls SetPending, which enables the buttons. A successful OK ends in
 * FinishApply, which clears that state and flushes the session's history and event batches.
 * Meanwhile m_bEditing, set and cleared by the grid events, lets the event filter send focus back
 * from the page's buttons to a table in mid-edit.
 */
#include "programs_reports/CTablePage.h"

#include "document/CMevrickDoc.h"
#include "framework/CPromptService.h"
#include "framework/CWndHelpers.h"
#include "resources/FrameIds.h"
#include "resources/ResourceIds.h"
#include "services/AuditLog.h"
#include "suite/grid/COcxGridCtrl.h"

#include <QAbstractButton>
#include <QEvent>

#include <algorithm>

CTablePage::CTablePage(UINT templateId, UINT okId, CMevrickSession::Batch batch)
    : CMevrickFormView(templateId), m_nOkId(okId), m_pHistory(SessionHistoryBatch(batch)),
      m_pEvents(SessionEventBatch(batch))
{
}

CMevrickDoc* CTablePage::Doc() const { return dynamic_cast<CMevrickDoc*>(GetDocument()); }

void CTablePage::SetPending()
{
    if (m_bPending)
        return;
    // With m_bOKLocked set, OK stays disabled, but Cancel is still enabled and the page still
    // counts as pending.
    if (!m_bOKLocked)
        EnableDlgItem(this, int(m_nOkId), true);
    EnableDlgItem(this, IDC_PAGE_CANCEL, true);
    m_bPending = true;
}

void CTablePage::ClearPending()
{
    m_bPending = false;
    EnableDlgItem(this, int(m_nOkId), false);
    EnableDlgItem(this, IDC_PAGE_CANCEL, false);
}

void CTablePage::EmptyBatches()
{
    if (m_pHistory)
        m_pHistory->clear();
    if (m_pEvents)
        m_pEvents->clear();
}

void CTablePage::FocusHelpButton()
{
    if (QWidget* help = GetDlgItem(this, IDC_HELP_BUTTON))
        help->setFocus(Qt::OtherFocusReason);
}

void CTablePage::FinishApply(const char* changedEvent)
{
    // Focus moves before ClearPending disables OK, because Qt passes the focus of a disabled
    // widget on to the next one in the chain.
    FocusHelpButton();
    ClearPending();
    LogAuditEvent(changedEvent, CString(), CString(), CString());
    FlushHistoryRecords(m_pHistory);
    FlushEventRecords(m_pEvents);
}

void CTablePage::GuardFocusOfTables()
{
    // Only buttons that exist at this moment get the filter, so call this after the page's
    // controls are created.
    for (QAbstractButton* b : findChildren<QAbstractButton*>())
        b->installEventFilter(this);
}

void CTablePage::GiveFocusBack(CTableGrid& grid)
{
    if (QWidget* w = grid.GetHWnd())
        w->setFocus(Qt::OtherFocusReason);
    MessageBeep(MB_ICONWARNING);
}

bool CTablePage::eventFilter(QObject* watched, QEvent* event)
{
    // While a cell is being edited the rest of the page may not take the focus.
    if (event->type() == QEvent::FocusIn) {
        bool guarded = false;
        // The loop doesn't stop at the first editing table; with two, the later one in Tables()
        // order is given focus last. Returning true then keeps the button from handling the
        // FocusIn.
        for (CTableGrid* grid : Tables())
            if (grid->m_bEditing) {
                GiveFocusBack(*grid);
                guarded = true;
            }
        if (guarded)
            return true;
    }
    return CMevrickFormView::eventFilter(watched, event);
}

void CTablePage::SetupTable(CTableGrid& grid, int entries, const std::vector<Column>& columns)
{
    constexpr int maxRows = CTableGrid::MAX_ROWS;
    grid.SetOption(1, 1);
    grid.SetOption(2, 1);
    // The extra row is the new row, within the limit: 3 entries give 4 rows, while 16 give 16, not
    // 17.
    grid.SetupSheet(std::min(entries + 1, maxRows), int(columns.size()), 0);
    grid.SetAutoRowAddition(1, maxRows, 0);
    grid.SetRowHeight(1, maxRows, 360, 1);
    for (int col = 0; col < int(columns.size()); ++col) {
        grid.SetupColumn(0, col, columns[col].prompt, CString(), columns[col].type, 0.0, 100.0, 2, 0);
        if (columns[col].type != COcxGrid::CELL_TEXT)
            grid.AddOcxControl(0, col, 1);
    }
    grid.OcxCreate(0);
}

void CTablePage::WireTable(CTableGrid& grid, std::function<void(long row, long col)> dblClick,
                           std::function<void(short& key, short shift)> keyUp)
{
    COcxGridCtrl* ctrl = grid.GetCtrl();
    // Without a control nothing is wired and no error is reported, so the control must exist
    // before this call.
    if (!ctrl)
        return;
    // The handlers hold the grid by reference and the page by pointer, so both must stay alive
    // while events can arrive.
    COcxGridCtrl::Events& e = ctrl->GetEvents();
    e.click = [&grid](long row, long col) { grid.OnClick(row, col); };
    e.dblClick = std::move(dblClick);
    e.editEnded = [&grid] { grid.m_bEditing = 0; };
    e.activeCellChanged = [&grid] { grid.OnActiveCellChanged(); };
    e.startEdit = [&grid](CString& text, short& key) {
        grid.OnStartEdit(&text, &key);
        grid.m_bEditing = 1;
    };
    // When OnEndEditCellGrid returns false, the page is not marked pending and m_bEditing stays 1,
    // so focus remains held until editEnded or a later accepted edit clears it.
    e.endEdit = [this, &grid](CString& text, short& status) {
        if (grid.OnEndEditCellGrid(&text, &status)) {
            SetPending();
            grid.m_bEditing = 0;
        }
    };
    e.objValueChanged = [this, &grid](CString& text, long value) {
        if (grid.OnObjValueChanged(&text, value))
            SetPending();
    };
    e.keyUp = std::move(keyUp);
    e.contextMenu = [this, ctrl](const QPoint& pos) { OnContextMenu(ctrl, pos); };
}
