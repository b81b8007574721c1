/*
 * Fills a table control from the virtual callbacks of a derived class and sends the user's edits
 * back to it. The set-up calls record the sheet's size and columns, then OcxCreate sizes the table
 * and FillCell asks the callbacks for each cell. Edits arrive through OnEndEditCellGrid and
 * OnObjValueChanged, which work on the cell last given to SetEventCell, so that call has to come
 * first. Deletion gathers the selected rows in m_selectedRows and leaves the rest to OnDeleteRows.
 */
#include "suite/grid/COcxGrid.h"

#include "framework/CPromptService.h"
#include "framework/CStringTable.h"
#include "framework/CWndHelpers.h"
#include "suite/grid/COcxCell.h"
#include "suite/grid/COcxGridCtrl.h"
#include "suite/grid/COcxSheet.h"

#include <QHeaderView>

#include <algorithm>
#include <set>

namespace {
constexpr short kDeleteKey = 46;

CString PromptText(UINT id) { return id ? AfxLoadString(id) : CString(); }
}

COcxGrid::COcxGrid() : m_pSheet(std::make_unique<COcxSheet>(this)) {}

COcxGrid::~COcxGrid()
{
    // The control may outlive the grid; without this its next event would call a destroyed object.
    if (m_pCtrl)
        m_pCtrl->Bind(nullptr);
}

bool COcxGrid::SubclassDlgItem(UINT id, QWidget* parent)
{
    auto* ctrl = parent ? GetDlgItemAs<COcxGridCtrl>(parent, int(id)) : nullptr;
    if (!ctrl)
        return false;
    // A control bound earlier would otherwise go on sending its events here.
    if (m_pCtrl && m_pCtrl != ctrl)
        m_pCtrl->Bind(nullptr);
    m_pCtrl = ctrl;
    ctrl->Bind(this);
    return true;
}

void COcxGrid::SetOption(int which, BYTE value)
{
    (which == 1 ? m_byOption1 : m_byOption2) = value;
    // Reaches the heading only when a control is already bound, so SubclassDlgItem has to come
    // before option 1.
    if (which == 1 && m_pCtrl)
        m_pCtrl->verticalHeader()->setSectionsClickable(value != 0);
}

void COcxGrid::SetupSheet(int rows, int cols, int)
{
    m_nRows = std::max(0, rows);
    m_nCols = std::max(0, cols);
    // Drops earlier column definitions, so SetupColumn must follow this call; a column it never
    // sets stays a CELL_TEXT one.
    m_columns.assign(size_t(m_nCols), Column());
}

void COcxGrid::SetAutoRowAddition(BOOL on, int limit, int)
{
    m_bAutoRows = on;
    m_nRowLimit = limit;
}

void COcxGrid::SetupColumn(int, int col, UINT promptId, const CString& newRowText, int cellType, double minimum,
                           double maximum, int decimals, int)
{
    if (col < 0 || col >= m_nCols)
        return;   // beyond the sheet's columns: not shown
    m_columns[size_t(col)] = Column{promptId, newRowText, cellType, minimum, maximum, decimals};
}

void COcxGrid::AddOcxControl(int, int, int) {}

void COcxGrid::OcxCreate(int)
{
    m_bCreated = true;
    if (!m_pCtrl)
        return;
    COcxGridCtrl::FillGuard guard(m_pCtrl);
    m_pCtrl->setColumnCount(m_nCols);
    for (int c = 0; c < m_nCols; ++c) {
        QTableWidgetItem* heading = m_pCtrl->horizontalHeaderItem(c);
        if (!heading) {
            heading = new QTableWidgetItem;
            m_pCtrl->setHorizontalHeaderItem(c, heading);
        }
        heading->setToolTip(PromptText(m_columns[size_t(c)].promptId));
    }
    int rows = m_nRows;
    // The limit caps the first row count even without automatic rows: 10 rows with a limit of 6
    // give 6. A limit of 0 sets no cap here.
    if (m_nRowLimit > 0)
        rows = std::min(rows, m_nRowLimit);
    m_pCtrl->setRowCount(rows);
    FillAll();
}

void COcxGrid::DDX_FillOcxControl()
{
    if (m_bCreated)
        FillAll();
}

bool COcxGrid::HasNewRow() const { return m_bAutoRows && m_pCtrl && m_pCtrl->rowCount() < m_nRowLimit; }

void COcxGrid::AddRow(int row)
{
    // Only the last row, or an index past it, makes the table grow; leaving a row further up adds
    // nothing.
    if (!m_pCtrl || !m_bAutoRows || row < m_pCtrl->rowCount() - 1 || m_pCtrl->rowCount() >= m_nRowLimit)
        return;
    const int added = m_pCtrl->rowCount();
    {
        COcxGridCtrl::FillGuard guard(m_pCtrl);
        m_pCtrl->insertRow(added);
    }
    OnOcxRowChange(added, true);
}

void COcxGrid::ResizeGrid(int entries, int)
{
    if (!m_pCtrl)
        return;
    int rows = std::max(0, entries);
    // With a limit of 5, 3 entries give 4 rows, the last one being the new row, while 5 entries
    // give 5 rows and leave no room for one.
    if (m_bAutoRows && m_nRowLimit > 0)
        rows = std::min(rows + 1, m_nRowLimit);
    {
        COcxGridCtrl::FillGuard guard(m_pCtrl);
        m_pCtrl->setRowCount(rows);
    }
    FillAll();
}

void COcxGrid::InitializeColumnCells(int) { FillAll(); }

void COcxGrid::OnOcxRowChange(int row, BOOL)
{
    if (!m_pCtrl || row < 0 || row >= m_pCtrl->rowCount())
        return;
    for (int c = 0; c < m_pCtrl->columnCount(); ++c)
        FillCell(row, c);
}

COcxSheet* COcxGrid::GetSheet(int) { return m_pSheet.get(); }

void COcxGrid::FillAll()
{
    if (!m_pCtrl)
        return;
    for (int r = 0; r < m_pCtrl->rowCount(); ++r)
        OnOcxRowChange(r, true);
}

const COcxGrid::Column* COcxGrid::ColumnOf(int col) const
{
    return col >= 0 && col < int(m_columns.size()) ? &m_columns[size_t(col)] : nullptr;
}

int COcxGrid::CellType(int col) const
{
    const Column* c = ColumnOf(col);
    return c ? c->type : CELL_TEXT;
}

void COcxGrid::FillCell(int row, int col)
{
    const Column* column = ColumnOf(col);
    if (!m_pCtrl || !column || row < 0 || row >= m_pCtrl->rowCount())
        return;
    // Setting the flags, check state or text emits itemChanged; unguarded, a check cell would
    // report that as the user's pick, and OnObjValueChanged would call FillCell again.
    COcxGridCtrl::FillGuard guard(m_pCtrl);
    QTableWidgetItem* item = m_pCtrl->item(row, col);
    if (!item) {
        item = new QTableWidgetItem;
        m_pCtrl->setItem(row, col, item);
    }
    item->setToolTip(PromptText(column->promptId));
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    CString text;
    switch (column->type) {
    // Returns early because a check cell takes no text editor and shows no text. A nonzero index
    // from GetControlObjIndex counts as checked.
    case CELL_CHECK:
        flags |= Qt::ItemIsUserCheckable;
        item->setFlags(flags);
        item->setCheckState(GetControlObjIndex(row, col) ? Qt::Checked : Qt::Unchecked);
        item->setText(CString());
        return;
    case CELL_LIST:
        GetCellListboxValue(text, row, col, 0);
        break;
    case CELL_NUMERIC: {
        double value = 0.0;
        GetCellNumericValue(value, row, col, 0);
        text = QString::number(value, 'f', column->decimals);
        break;
    }
    default:
        GetCellStringValue(text, row, col, 0);
        break;
    }
    // Text supplied by the callback wins over the column's placeholder. A formatted number is
    // never empty, so the placeholder reaches only text and list cells.
    if (text.isEmpty() && HasNewRow() && row == m_pCtrl->rowCount() - 1)
        text = column->newRowText;
    item->setFlags(flags | Qt::ItemIsEditable);
    item->setText(text);
}

void COcxGrid::OnClick(long row, long col)
{
    if (!m_pCtrl)
        return;
    // The event counts from 1, so (3, 2) becomes row 2, column 1; values below 1 are raised to 1
    // and give index 0.
    const int r = int(std::max(1L, row)) - 1, c = int(std::max(1L, col)) - 1;
    if (r != m_pCtrl->currentRow() || c != m_pCtrl->currentColumn())
        OcxSetActiveCell(r, c);
}

void COcxGrid::OnDblClick(long row, long col)
{
    if (!m_pCtrl || CellType(int(col)) == CELL_CHECK)
        return;
    const QModelIndex index = m_pCtrl->model()->index(int(row), int(col));
    if (index.isValid())
        m_pCtrl->edit(index);
}

BOOL COcxGrid::OnEndEditCellGrid(CString* text, short*)
{
    const int row = m_nEventRow, col = m_nEventCol;
    const Column* column = ColumnOf(col);
    // The event cell starts as (-1, -1), so an edit reported before SetEventCell is refused here.
    if (!m_pCtrl || !text || !column || row < 0 || row >= m_pCtrl->rowCount())
        return false;
    if (column->type == CELL_NUMERIC) {
        bool ok = false;
        const double value = text->trimmed().toDouble(&ok);
        // Both limits are allowed values: with 0 to 10, 10 passes and 10.5 is refused. Empty or
        // non-numeric text skips this check and reaches CommitCellText as typed, so the derived
        // class has to deal with it.
        if (ok && (value < column->minimum || value > column->maximum)) {
            // Out of the column's range: refused, the cell keeps its value.
            MessageBeep(MB_ICONWARNING);
            FillCell(row, col);
            return false;
        }
    }
    COcxCell cell(m_pCtrl, row, col, column->decimals);
    return CommitCellText(*text, &cell, row, col);
}

BOOL COcxGrid::OnObjValueChanged(CString*, long value)
{
    const int row = m_nEventRow, col = m_nEventCol;
    if (!m_pCtrl || row < 0 || row >= m_pCtrl->rowCount())
        return false;
    // SetListboxObjData takes the column before the row, the reverse of FillCell and
    // GetControlObjIndex.
    const BOOL taken = SetListboxObjData(col, row, int(value)) != 0;
    FillCell(row, col);   // the cell shows what the model holds, whether taken or not
    return taken;
}

BOOL COcxGrid::OnOcxKeyUp(short* key, short, int)
{
    if (!key || *key != kDeleteKey || !m_byOption2 || HasNothingToDelete())
        return false;
    return OnOcxDeleteRows(1);
}

BOOL COcxGrid::OnOcxDeleteRows(int)
{
    m_selectedRows.clear();
    if (!m_pCtrl || m_pCtrl->rowCount() == 0)
        return false;
    // The set merges rows shared by several ranges: rows 1 to 3 and 2 to 4 give 4, 3, 2, 1.
    std::set<int, std::greater<int>> rows;
    const QList<QTableWidgetSelectionRange> ranges = m_pCtrl->selectedRanges();
    for (const QTableWidgetSelectionRange& r : ranges)
        for (int i = r.topRow(); i <= r.bottomRow(); ++i)
            rows.insert(i);
    // Without a selection the current row is deleted; a current row of -1 means there is none.
    if (ranges.isEmpty() && m_pCtrl->currentRow() >= 0)
        rows.insert(m_pCtrl->currentRow());
    for (int r : rows)
        if (r < m_pCtrl->rowCount())
            m_selectedRows.push_back(r);
    if (m_selectedRows.empty())
        return false;
    const BOOL result = OnDeleteRows();
    // The indices hold only during OnDeleteRows, as the table has changed afterwards.
    m_selectedRows.clear();
    return result;
}

BOOL COcxGrid::OnDeleteRows()
{
    // Only table rows go here; a class that keeps its entries in a model has to remove them there
    // in its override.
    for (int r : m_selectedRows)
        m_pSheet->DeleteRow(r);
    return true;
}

int COcxGrid::GetCellNumericValue(double& value, int, int, int)
{
    value = 0.0;
    return 0;
}

int COcxGrid::GetCellStringValue(CString&, int, int, int) { return 0; }

int COcxGrid::GetCellListboxValue(CString& text, int, int, int)
{
    text.clear();
    return 0;
}
