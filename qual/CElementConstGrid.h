#pragma once

#include "qual/ElementSymbolSet.h"
#include "suite/compliance/DBHistoryRecord.h"
#include "suite/grid/COcxGrid.h"

class CConstraints;
class CIndividualConstraint;

// The "Individual element" grid of the constraints page: one row per element constraint of the
// page's working copy (element, condition, number of atoms), the new row after them while there
// are fewer than six. Every committed cell, pick and deleted row changes the working copy at
// once and queues one history record in the constraints' batch; the page writes or drops them.
class CElementConstGrid : public COcxGrid
{
public:
    enum { MAX_ROWS = 6 };

    CElementConstGrid();

    void SetGridModel(CConstraints* constraints) { m_pModel = constraints; }
    void SetGridContext(const ElementSymbolSet* symbols) { m_pSymbols = symbols; }
    int ItemCount() const;

    int GetCellNumericValue(double& value, int row, int col, int sheet) override;
    int GetCellStringValue(CString& text, int row, int col, int sheet) override;
    int GetCellListboxValue(CString& text, int row, int col, int sheet) override;
    int SetListboxObjData(int col, int row, int value) override;
    int GetListboxObjData(int col, long list, int sheet) override;
    int GetControlObjIndex(int row, int col) override;
    BOOL HasNothingToDelete() override { return false; }
    BOOL OnDeleteRows() override;
    BOOL CommitCellText(const CString& text, COcxCell* cell, int row, int col) override;

    // The text a record gives an element constraint ("C  >  4").
    static CString RowText(const CIndividualConstraint& item);

    BYTE m_bEditing = 0;

private:
    void Queue(const CString& oldText, const CString& newText, const char* action, int number1, int number2);

    CConstraints* m_pModel = nullptr;
    const ElementSymbolSet* m_pSymbols = nullptr;
    CDBHistoryArray* m_pHistory;
};
