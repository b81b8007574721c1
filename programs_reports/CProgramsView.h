#pragma once

#include "document/CMevrickFormView.h"
#include "programs_reports/CProgramGrid.h"

#include <memory>

class CMevrickDoc;
class CProcMethod;

// The Programs page: the programs and Excel macros the data system runs after each kind of
// sample, edited in a working copy of the method. OK checks the user's right and the entries,
// writes the copy into the document's method and commits the queued audit records; Cancel
// starts again from the document's method.
class CProgramsView : public CMevrickFormView
{
public:
    CProgramsView();
    ~CProgramsView() override;

    void OnInitialUpdate() override;
    void OnUpdate(CView* sender, long hint, QObject* hintObject) override;

    BOOL AreControlsValid() override { return true; }
    BOOL ValidatePage() override { return true; }
    QWidget* GetInvalidControl() override;

    void OnOK();
    void OnCancel();
    void OnSaveAsDefault();
    void OnGridInsertRow();
    void OnGridDeleteRows();
    void OnGridBrowse();
    void OnContextMenu(QWidget* window, const QPoint& globalPos);
    void OnGridDblClick(long row, long col);
    void OnGridKeyUp(short& key, short shift);
    void BrowseForProgram(int row);
    void BrowseForExcelMacro(int row);

    BOOL IsPending() const { return m_bPending; }
    BOOL GetApplyResult() const { return m_bApplyResult; }
    CProcMethod* GetWorkingCopy() const { return m_pWorkingCopy.get(); }
    CProgramGrid& GetGrid() { return m_grid; }

protected:
    // The leave question: "Yes" runs OK, "No" drops the queued audit records with the edits.
    BOOL HasPendingChanges() const override { return m_bPending; }
    BOOL ApplyPendingChanges() override;
    void DropPendingChanges() override { EmptyBatches(); }
    bool DoDataExchange(bool save) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CMevrickDoc* Doc() const;
    void SetupGrid();
    void WireGridEvents();
    void SetPending();
    void ClearPending();
    void OnHelp();
    void EmptyBatches();
    void BrowseForFile(int row, bool macro);

    CProgramGrid m_grid;
    BOOL m_bApplyResult = true;
    BOOL m_bInitialised = false;
    BOOL m_bPending = false;
    std::unique_ptr<CProcMethod> m_pWorkingCopy;
    BOOL m_bOKLocked = false;
    CDBHistoryArray* m_pHistory = nullptr;
    CDBEventArray* m_pEvents = nullptr;
};
