#pragma once

#include "framework/Types.h"

class COcxGridCtrl;

// The cell being committed: what CommitCellText writes back into the table.
class COcxCell
{
public:
    COcxCell(COcxGridCtrl* ctrl, int row, int col, int decimals = 2);

    void SetValue(const CString& text);
    void SetValue(double number);
    CString GetText() const;

private:
    COcxGridCtrl* m_pCtrl;
    int m_nRow;
    int m_nCol;
    int m_nDecimals;
};
