#pragma once

#include "suite/grid/COcxGridBase.h"

#include <memory>
#include <vector>

class COcxCell;
class COcxGridCtrl;
class COcxSheet;
class QWidget;

// A table of a page or dialog. A grid class derives from it, answers the cell callbacks from
// its model and writes committed cells into it; the library keeps the table's rows, its new row
// at the end, its cells and editors, and calls the class back as the user works. Rows and
// columns of the callbacks and of the Ocx... operations count from 0.
class COcxGrid : public COcxGridBase
{
public:
    // Cell types of SetupColumn.
    enum CellType { CELL_NUMERIC = 1, CELL_TEXT = 2, CELL_LIST = 4, CELL_CHECK = 6 };

    COcxGrid();
    ~COcxGrid() override;

    // Binds the grid control `id` of parent (the data exchange's DDX_Control); false without one.
    bool SubclassDlgItem(UINT id, QWidget* parent);

    // Option 1 lets the user select whole rows by their heading; with option 2 the Delete key
    // deletes the selected rows. Owners set both before the set-up.
    void SetOption(int which, BYTE value);
    BYTE GetOption(int which) const { return which == 1 ? m_byOption1 : m_byOption2; }

    // Set-up, in this order.
    void SetupSheet(int rows, int cols, int sheet);
    // With on, a new row follows the entries while the table has fewer than limit rows.
    void SetAutoRowAddition(BOOL on, int limit, int sheet);
    void SetupColumn(int sheet, int col, UINT promptId, const CString& newRowText, int cellType, double minimum,
                     double maximum, int decimals, int flag);
    void AddOcxControl(int sheet, int col, int kind);
    void OcxCreate(int sheet);
    void DDX_FillOcxControl();
    void DDX_SaveOcxControl() {}

    // Rows and cells.
    // A new row after row when row is the last one and the table is below its limit.
    void AddRow(int row);
    // entries rows, and the new row after them while below the limit.
    void ResizeGrid(int entries, int sheet);
    // Reads every cell again through the callbacks.
    void InitializeColumnCells(int sheet);
    void UpdateGrid() { InitializeColumnCells(0); }
    // Reads the cells of row again.
    void OnOcxRowChange(int row, BOOL flag);
    // Numbers are checked when typed, so the table never holds one out of range.
    BOOL IsDataValid() { return true; }
    COcxSheet* GetSheet(int sheet);
    // The rows OnDeleteRows deletes, highest first, so each index is valid when its turn comes.
    const std::vector<int>& GetSelectedRows() const { return m_selectedRows; }
    int GetRowLimit() const { return m_nRowLimit; }
    bool HasNewRow() const;

    // The control's events as the owner passes them on.
    void OnClick(long row, long col);
    void OnDblClick(long row, long col);   // from 0: opens the cell's editor
    void OnActiveCellChanged() {}
    void OnStartEdit(CString* /*text*/, short* /*key*/) {}
    // Checks a typed number against its column's limits, then CommitCellText.
    BOOL OnEndEditCellGrid(CString* text, short* status);
    // A check box or list pick of the cell being changed: SetListboxObjData.
    BOOL OnObjValueChanged(CString* text, long value);
    // Delete (46) with option 2 deletes the selected rows; TRUE when the table changed.
    BOOL OnOcxKeyUp(short* key, short shift, int flag);
    // Lists the selected rows and lets the class delete them.
    BOOL OnOcxDeleteRows(int flag);

    // Callbacks, in slot order.
    virtual int GetCellNumericValue(double& value, int row, int col, int sheet);
    virtual int GetCellStringValue(CString& text, int row, int col, int sheet);
    virtual int GetCellListboxValue(CString& text, int row, int col, int sheet);
    virtual int SetListboxObjData(int /*col*/, int /*row*/, int /*value*/) { return 0; }
    int GetListboxObjData(int /*col*/, long /*list*/, int /*sheet*/) override { return 0; }
    virtual int GetControlObjIndex(int /*row*/, int /*col*/) { return 0; }
    virtual BOOL HasNothingToDelete() = 0;
    virtual BOOL OnDeleteRows();
    virtual BOOL CommitCellText(const CString& text, COcxCell* cell, int row, int col) = 0;

    // What the control asks of the library.
    int CellType(int col) const;
    QStringList ListEntries(int col) { return CollectList(col); }
    void FillCell(int row, int col);
    // The cell the control's current event concerns.
    void SetEventCell(int row, int col) { m_nEventRow = row; m_nEventCol = col; }

private:
    struct Column
    {
        UINT promptId = 0;
        CString newRowText;
        int type = CELL_TEXT;
        double minimum = 0.0;
        double maximum = 0.0;
        int decimals = 2;
    };
    const Column* ColumnOf(int col) const;
    void FillAll();

    BYTE m_byOption1 = 0;
    BYTE m_byOption2 = 0;
    int m_nRows = 0;
    int m_nCols = 0;
    BOOL m_bAutoRows = false;
    int m_nRowLimit = 0;
    bool m_bCreated = false;
    std::vector<Column> m_columns;
    std::vector<int> m_selectedRows;
    std::unique_ptr<COcxSheet> m_pSheet;
    int m_nEventRow = -1;
    int m_nEventCol = -1;
};
