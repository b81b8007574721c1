#pragma once

#include "suite/grid/COcxGrid.h"

class CConstraints;
struct CIonConstraint;

// A grid of mass spectral peak constraints of the constraints page: one row per ion constraint
// of the page's working copy (type, m/z, from, to), the new row after them. The page has two, one
// for absolute and one for relative abundances, over the one list; each offers its own types.
// Every committed cell, pick and deleted row changes the working copy at once and queues one
// history record in the constraints' batch; the page writes or drops them.
class CIonConstGrid : public COcxGrid
{
public:
    enum { MAX_ROWS = 6 };

    void SetGridModel(CConstraints* constraints) { m_pModel = constraints; }
    // 4 offers "Normal", "Loss", "Rank", "Maxmass"; 2 "Normal" and "Loss".
    void SetOfferedTypes(int count) { m_nOfferedTypes = count; }
    int ItemCount() const;

    int GetCellNumericValue(double& value, int row, int col, int sheet) override;
    int GetCellListboxValue(CString& text, int row, int col, int sheet) override;
    int SetListboxObjData(int col, int row, int value) override;
    int GetListboxObjData(int col, long list, int sheet) override;
    int GetControlObjIndex(int row, int col) override;
    BOOL HasNothingToDelete() override { return false; }
    BOOL OnDeleteRows() override;
    BOOL CommitCellText(const CString& text, COcxCell* cell, int row, int col) override;

    // The texts a record gives an ion constraint: for picks and deletions ("Normal 77  5  50"),
    // for committed numbers ("Normal    77   5   50").
    static CString ListText(const CIonConstraint& item);
    static CString NumberText(const CIonConstraint& item);

    BYTE m_bEditing = 0;

private:
    void Queue(const CString& oldText, const CString& newText, const char* action, int number1, int number2);

    CConstraints* m_pModel = nullptr;
    int m_nOfferedTypes = 0;
};
