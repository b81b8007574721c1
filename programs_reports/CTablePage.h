#pragma once

#include "document/CMevrickFormView.h"
#include "programs_reports/CTableGrid.h"

#include <functional>
#include <vector>

class CMevrickDoc;

// What the Programs and Reports pages share: tables edited in a working copy of the method, the
// page's batches of audit records (written by OK, dropped by Cancel and by "No" to the leave
// question), the pending state that enables OK and Cancel, and the rule that a table being
// edited keeps the focus.
class CTablePage : public CMevrickFormView
{
public:
    CTablePage(UINT templateId, UINT okId, CMevrickSession::Batch batch);

    BOOL AreControlsValid() override { return true; }
    BOOL ValidatePage() override { return true; }

    BOOL IsPending() const { return m_bPending; }
    // The tables' context menu at globalPos over window.
    virtual void OnContextMenu(QWidget* window, const QPoint& globalPos) = 0;

protected:
    // One column of a table: its prompt string and its cell type.
    struct Column
    {
        UINT prompt;
        int type;
    };

    // The leave question: "Yes" runs OK, "No" drops the queued audit records with the edits.
    BOOL HasPendingChanges() const override { return m_bPending; }
    void DropPendingChanges() override { EmptyBatches(); }
    bool eventFilter(QObject* watched, QEvent* event) override;

    CMevrickDoc* Doc() const;
    // The page's tables, in the order they take the focus back.
    virtual std::vector<CTableGrid*> Tables() = 0;

    void SetPending();
    void ClearPending();
    void EmptyBatches();
    // The end of an OK that wrote the working copy into the method: the focus on Help, nothing
    // pending, the page's change event and its batches written to the audit trail.
    void FinishApply(const char* changedEvent);
    // The focus goes to the page's Help button (after OK and Cancel).
    void FocusHelpButton();
    // The buttons of the page hand the focus back to a table being edited.
    void GuardFocusOfTables();

    // A table's sheet: one row per entry and the new row, up to the table's maximum, and a
    // control in every column but the text ones.
    static void SetupTable(CTableGrid& grid, int entries, const std::vector<Column>& columns);
    // A table's events as every table takes them (an edit marks the page pending), with the
    // page's own double click and key handling.
    void WireTable(CTableGrid& grid, std::function<void(long row, long col)> dblClick,
                   std::function<void(short& key, short shift)> keyUp);
    // The focus goes back to the table being edited, with the exclamation sound.
    static void GiveFocusBack(CTableGrid& grid);

    UINT m_nOkId;
    BOOL m_bPending = false;
    // OK stays disabled (the user may not apply).
    BOOL m_bOKLocked = false;
    CDBHistoryArray* m_pHistory = nullptr;
    CDBEventArray* m_pEvents = nullptr;
};
