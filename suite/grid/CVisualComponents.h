#pragma once

#include "framework/Types.h"

class COcxGridCtrl;
class QWidget;

// The visual side of a grid: selection, active cell and cell texts addressed as the control
// counts, rows and columns from 1 (0 for a heading).
class CVisualComponents
{
public:
    virtual ~CVisualComponents() = default;

    COcxGridCtrl* GetCtrl() const { return m_pCtrl; }
    // The control is going away.
    void ReleaseCtrl() { m_pCtrl = nullptr; }
    QWidget* GetHWnd() const;

    // The rectangle around every selected cell, or the active cell when nothing is selected;
    // all 0 without rows.
    void GetSelection(int sheet, long& firstRow, long& firstCol, long& lastRow, long& lastCol) const;
    void SetSelection(int sheet, long firstRow, long firstCol, long lastRow, long lastCol);
    void SetActiveCell(long row, long col);
    // Row heights follow the table's style; the call is kept for its callers.
    void SetRowHeight(int /*firstRow*/, int /*lastRow*/, int /*height*/, int /*flag*/) {}
    int GetMaxRow() const;
    CString GetTextRC(long row, long col) const;
    double GetNumberRC(long row, long col) const;

protected:
    COcxGridCtrl* m_pCtrl = nullptr;
};
