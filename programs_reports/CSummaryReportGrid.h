#pragma once

#include "programs_reports/CReportTableGrid.h"

// The summary report table of the Reports page: Enable, Save As and the report template of each
// summary report of the working copy.
class CSummaryReportGrid : public CReportTableGrid
{
public:
    enum Column { COL_ENABLED, COL_SAVE_AS, COL_TEMPLATE, NUM_COLUMNS };

    CSummaryReportGrid();
    int NumEntries() const override;
    void InsertDefaultEntry(int i) override;

protected:
    void EnsureEntry(int row) override;
    bool IsDefaultEntry(int index) const override;
    CString EntryName(int row) const override;
    void SetEntryName(int row, const CString& name) override;
    int* FieldOf(int row, int col) override;
    void DeleteEntry(int row) override;
};
