#pragma once

#include "programs_reports/CTableGrid.h"
#include "suite/compliance/DBEventRecord.h"

class CProcMethod;
class CProgram;

// The table of the Programs page: one row per program or Excel macro of the page's working
// copy, the last row backed by a default program for a new entry. Every changed cell queues
// one history record in the application's pending batch, which the page commits or drops.
class CProgramGrid : public CTableGrid
{
public:
    enum Column { COL_ENABLED, COL_STD, COL_QC, COL_UNK, COL_OTHER, COL_ACTION, COL_FILE, COL_SYNC, COL_PARAMETERS };
    CProgramGrid();

    // The program of the row; beyond the list, a default program inserted there.
    CProgram* GetProgramForRow(int row);
    static CString GetProgramActionText(int action);
    // The programs the table shows as entries: all but a trailing default one, which stands
    // for the new row.
    int EntryCount() const;

    int GetCellNumericValue(double& value, int row, int col, int sheet) override;
    int GetCellStringValue(CString& text, int row, int col, int sheet) override;
    int GetCellListboxValue(CString& text, int row, int col, int sheet) override;
    int SetListboxObjData(int col, int row, int value) override;
    int GetListboxObjData(int col, long list, int sheet) override;
    int GetControlObjIndex(int row, int col) override;
    BOOL HasNothingToDelete() override { return false; }
    BOOL OnDeleteRows() override;
    BOOL CommitCellText(const CString& text, COcxCell* cell, int row, int col) override;

private:
    int FillActionList(long list);
    CString GetAuditValueAndLabel(int row, int col, CString& label);
    void WarnIfMissing(const CString& path, int row, int col);

    CDBEventArray* m_pEvents = nullptr;
};
