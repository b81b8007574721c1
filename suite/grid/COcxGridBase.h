#pragma once

#include "suite/grid/CVisualComponents.h"

#include <QStringList>

class COcxSheet;

// The grid's table addressed as the model is, rows and columns from 0: the active cell, the
// sheet and the entries of a list cell being filled.
class COcxGridBase : public CVisualComponents
{
public:
    ~COcxGridBase() override;

    // (0, 0) when the table has no active cell.
    void OcxGetActiveCell(int& row, int& col) const;
    // Clamped into the table.
    void OcxSetActiveCell(int row, int col);
    int OcxGetSheet() const { return 0; }
    // Adds one entry to the list that GetListboxObjData is filling (list is the handle it got).
    void OcxObjAddItem(long list, const CString& text);

    // Fills the list of a list column through OcxObjAddItem; the number of entries.
    virtual int GetListboxObjData(int /*col*/, long /*list*/, int /*sheet*/) { return 0; }

protected:
    // The entries of the list of a list column, as the grid class gives them.
    QStringList CollectList(int col);

private:
    QStringList* m_pFilling = nullptr;
    long m_nListHandle = 0;
};
