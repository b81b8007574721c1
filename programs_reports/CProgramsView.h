#pragma once

#include "programs_reports/CProgramGrid.h"
#include "programs_reports/CTablePage.h"

#include <memory>

class CMevrickDoc;
class CProcMethod;

// The Programs page: the programs and Excel macros the data system runs after each kind of
// sample, edited in a working copy of the method. OK checks the user's right and the entries,
// writes the copy into the document's method and commits the queued audit records; Cancel
// starts again from the document's method.
class CProgramsView : public CTablePage
{
public:
    CProgramsView();
    ~CProgramsView() override;

    void OnInitialUpdate() override;
    void OnUpdate(CView* sender, long hint, QObject* hintObject) override;

    QWidget* GetInvalidControl() override;

    void OnOK();
    void OnCancel();
    void OnSaveAsDefault();
    void OnGridInsertRow();
    void OnGridDeleteRows();
    void OnGridBrowse();
    void OnContextMenu(QWidget* window, const QPoint& globalPos) override;
    void OnGridDblClick(long row, long col);
    void OnGridKeyUp(short& key, short shift);
    void BrowseForProgram(int row);
    void BrowseForExcelMacro(int row);

    BOOL GetApplyResult() const { return m_bApplyResult; }
    CProcMethod* GetWorkingCopy() const { return m_pWorkingCopy.get(); }
    CProgramGrid& GetGrid() { return m_grid; }

protected:
    // The leave question's "Yes" runs OK.
    BOOL ApplyPendingChanges() override;
    bool DoDataExchange(bool save) override;
    std::vector<CTableGrid*> Tables() override { return {&m_grid}; }

private:
    void SetupGrid();
    void OnHelp();
    void BrowseForFile(int row, bool macro);

    CProgramGrid m_grid;
    BOOL m_bApplyResult = true;
    BOOL m_bInitialised = false;
    std::unique_ptr<CProcMethod> m_pWorkingCopy;
};
