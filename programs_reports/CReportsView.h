#pragma once

#include "programs_reports/CReportGrid.h"
#include "programs_reports/CSummaryReportGrid.h"
#include "programs_reports/CTablePage.h"

#include <memory>

class CMevrickDoc;
class CProcMethod;

// The Reports page: the method's sample and summary report tables, edited in a working copy.
// OK checks that every enabled report has a template, removes empty rows, warns about
// templates that would overwrite each other's output and writes the copy into the document's
// method with the queued audit records; Cancel starts again from the document's method.
class CReportsView : public CTablePage
{
public:
    CReportsView();
    ~CReportsView() override;

    void OnInitialUpdate() override;
    void OnUpdate(CView* /*sender*/, long /*hint*/, QObject* /*hintObject*/) override {}

    QWidget* GetInvalidControl() override;

    void OnOK();
    void OnCancel();
    void OnSaveAsDefault();
    void OnInsertRow();
    void OnDeleteSelectedRows();
    void OnBrowseTemplate();
    void OnOpenTemplate();
    void OnContextMenu(QWidget* window, const QPoint& globalPos) override;
    void BrowseSampleTemplate(int row) { BrowseTemplate(m_sampleGrid, row); }
    void BrowseSummaryTemplate(int row) { BrowseTemplate(m_summaryGrid, row); }

    BOOL GetLastApplyOk() const { return m_bLastApplyOk; }
    CProcMethod* GetWorkingCopy() const { return m_pWorkingMethod.get(); }
    CReportGrid& GetSampleGrid() { return m_sampleGrid; }
    CSummaryReportGrid& GetSummaryGrid() { return m_summaryGrid; }

protected:
    // The leave question's "Yes" runs OK.
    BOOL ApplyPendingChanges() override;
    bool DoDataExchange(bool save) override;
    std::vector<CTableGrid*> Tables() override { return {&m_sampleGrid, &m_summaryGrid}; }

private:
    CReportTableGrid* MenuGrid();
    void SetupGrids();
    void SetupGrid(CReportTableGrid& grid, int entries, int columns);
    void WireGridEvents(CReportTableGrid& grid, CReportTableGrid& other);
    void OnGridDblClick(CReportTableGrid& grid, long row, long col);
    void OnGridKeyUp(CReportTableGrid& grid, short& key, short shift);
    void BrowseTemplate(CReportTableGrid& grid, int row);
    void OnHelp();
    bool CheckTemplatesGiven(CReportTableGrid& grid);
    void RemoveEmptyEntries(CReportTableGrid& grid, const char* noTemplateText);
    bool CheckDuplicates(CReportTableGrid& grid);
    void FocusTemplateCell(CReportTableGrid& grid, int index);

    CReportGrid m_sampleGrid;
    CSummaryReportGrid m_summaryGrid;
    BOOL m_bLastApplyOk = true;
    std::unique_ptr<CProcMethod> m_pWorkingMethod;
    int m_nMenuGrid = 0;
};
