#pragma once

#include "programs_reports/CReportTableGrid.h"

// The sample report table of the Reports page: Enable, Std, QC, Unk, Other, Save As and the
// report template of each sample report of the working copy.
class CReportGrid : public CReportTableGrid
{
public:
    enum Column { COL_ENABLED, COL_STD, COL_QC, COL_UNK, COL_OTHER, COL_SAVE_AS, COL_TEMPLATE, NUM_COLUMNS };

    CReportGrid();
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
