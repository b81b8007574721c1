#pragma once

#include "services/CMevrickSession.h"
#include "suite/grid/COcxGrid.h"

class CProcMethod;

// What the tables of the Programs and Reports pages share: the page's working copy they show,
// the page's batch their edits queue history records in, the editing flag the pages test, and
// how a table shows a row whose cells a change reached.
class CTableGrid : public COcxGrid
{
public:
    enum { MAX_ROWS = 16 };

    explicit CTableGrid(CMevrickSession::Batch batch);

    void SetGridModel(CProcMethod* method) { m_pMethod = method; }
    CProcMethod* GetGridModel() const { return m_pMethod; }

    BYTE m_bEditing = 0;

protected:
    // The row's cells read again, the column cells renewed and the cell made active again.
    void ShowChangedRow(int row, int col);

    CProcMethod* m_pMethod = nullptr;
    CDBHistoryArray* m_pHistory = nullptr;
};
