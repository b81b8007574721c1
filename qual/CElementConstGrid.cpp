/*
 * Shows and edits the element constraints of the CConstraints object given by SetGridModel; the
 * cell getters read the model directly, so the grid keeps no values of its own. A picked condition
 * arrives through SetListboxObjData, a typed element or number through CommitCellText, and a
 * deletion through OnDeleteRows. Each of them takes the row's text before the change and passes it
 * to Queue with the new text. Rows count from 0, the row equal to ItemCount is the new row, and
 * records carry row + 1. Without a model nothing is changed or queued.
 */
#include "qual/CElementConstGrid.h"

#include "framework/CPromptService.h"
#include "qual/ConstraintRules.h"
#include "resources/LibraryTemplates.h"
#include "services/AuditLog.h"
#include "services/AuditTexts.h"
#include "services/CMevrickSession.h"
#include "suite/grid/COcxCell.h"
#include "suite/grid/COcxSheet.h"
#include "suite/methodmodel/CConstraints.h"
#include "suite/methodmodel/NumberFormat.h"

#include <cmath>

namespace {
const char* const kLabel = "Qual Element constraints: Element  Condition  Value";
enum Column { COL_ELEMENT = 0, COL_CONDITION = 1, COL_VALUE = 2 };
}

// The batch is fetched once and its pointer kept, so it has to stay valid for as long as the grid
// queues records.
CElementConstGrid::CElementConstGrid() : m_pHistory(SessionHistoryBatch(CMevrickSession::BATCH_CONSTRAINT_GRID)) {}

int CElementConstGrid::ItemCount() const { return m_pModel ? m_pModel->NumIndividualConstraints() : 0; }

CString CElementConstGrid::RowText(const CIndividualConstraint& item)
{
    return item.Element() + ' ' + ConditionText(item.Condition) + ' ' + QString::number(item.Value);
}

void CElementConstGrid::Queue(const CString& oldText, const CString& newText, const char* action, int number1,
                              int number2)
{
    CString old = oldText;
    AddHistoryChange(m_pHistory, &old, newText, QString::fromUtf8(kLabel), QString::fromUtf8(action), false, number1,
                     number2);
}

// --- what the cells show -----------------------------------------------------------------------------

int CElementConstGrid::GetCellNumericValue(double& value, int row, int col, int)
{
    // A row without an item, such as the new row, leaves the caller's value as it was.
    if (const CIndividualConstraint* item = m_pModel ? m_pModel->GetIndConstraint(row) : nullptr)
        value = col == COL_VALUE ? double(item->Value) : 0.0;
    return 0;
}

int CElementConstGrid::GetCellStringValue(CString& text, int row, int col, int)
{
    if (const CIndividualConstraint* item = m_pModel ? m_pModel->GetIndConstraint(row) : nullptr)
        text = col == COL_ELEMENT ? item->Element() : CString();
    return 0;
}

int CElementConstGrid::GetCellListboxValue(CString& text, int row, int col, int)
{
    const CIndividualConstraint* item = m_pModel ? m_pModel->GetIndConstraint(row) : nullptr;
    // The new row shows the text of condition 0, in step with the index 0 that GetControlObjIndex
    // gives for it.
    text = col == COL_CONDITION ? ConditionText(item ? item->Condition : 0) : CString();
    return 0;
}

int CElementConstGrid::GetControlObjIndex(int row, int col)
{
    const CIndividualConstraint* item = m_pModel ? m_pModel->GetIndConstraint(row) : nullptr;
    return col == COL_CONDITION && item ? item->Condition : 0;
}

int CElementConstGrid::GetListboxObjData(int col, long list, int)
{
    if (col != COL_CONDITION)
        return 0;
    // Condition codes are also list positions, so GetControlObjIndex and SetListboxObjData pass
    // them on without an offset; this order must stay 0, 1, 2.
    for (int condition = 0; condition < 3; ++condition)
        OcxObjAddItem(list, ConditionText(condition));
    return 3;
}

// --- changes -----------------------------------------------------------------------------------------

int CElementConstGrid::SetListboxObjData(int col, int row, int value)
{
    if (!m_pModel)
        return false;
    const int count = ItemCount();
    // With 2 items, row 2 is the new row and takes a pick, while row 3 only beeps.
    if (row > count) {
        MessageBeep(0);
        return true;
    }
    if (col != COL_CONDITION)
        return false;
    const bool added = row == count;
    // The pick is made on a copy, so that the old text can be taken before the copy is appended or
    // written over the item.
    CIndividualConstraint item = added ? CIndividualConstraint() : *m_pModel->GetIndConstraint(row);
    const CString oldText = RowText(item);
    item.Condition = value;
    if (added)
        m_pModel->AddIndConstraint(item);
    else
        *m_pModel->GetIndConstraint(row) = item;
    Queue(oldText, RowText(item), added ? AuditText::Add : AuditText::Edit, row + 1, row + 1);
    return true;
}

BOOL CElementConstGrid::CommitCellText(const CString& text, COcxCell* cell, int row, int col)
{
    if (!m_pModel || (col != COL_ELEMENT && col != COL_VALUE))
        return false;
    // An element not in the set changes nothing, not even in the new row.
    if (col == COL_ELEMENT && (!m_pSymbols || !m_pSymbols->contains(text))) {
        AfxMessageBox(IDS_INVALID_ELEMENT, MB_OK);
        SetActiveCell(row + 1, 1);
        return false;
    }
    const bool added = row >= ItemCount();
    // Typing into the new row inserts the item first, so the old text of its Add record is that of
    // a fresh item.
    CIndividualConstraint* item = added ? m_pModel->InsertIndConstraint(row) : m_pModel->GetIndConstraint(row);
    const CString oldText = RowText(*item);
    if (col == COL_ELEMENT) {
        item->Element(text);
        if (cell)
            cell->SetValue(text);
        // The count already includes an item just inserted: with the sixth it is 6, and no new row
        // follows.
        if (ItemCount() < MAX_ROWS)
            AddRow(row);
    } else {
        const double number = KI_STRING_FORMAT_StringToNumber(text);
        // The model holds whole numbers: 4.7 is stored as 4, while the cell is given 4.7.
        item->Value = int(std::trunc(number));
        if (cell)
            cell->SetValue(number);
    }
    item = m_pModel->GetIndConstraint(row);
    Queue(oldText, RowText(*item), added ? AuditText::Add : AuditText::Edit, row + 1, row + 1);
    return true;
}

// The library lists the selected rows highest first, so every index still names the row that
// was selected when its turn comes, and every record names the row it deleted.
BOOL CElementConstGrid::OnDeleteRows()
{
    if (!m_pModel)
        return true;
    long firstRow = 0, firstCol = 0, lastRow = 0, lastCol = 0;
    GetSelection(0, firstRow, firstCol, lastRow, lastCol);
    for (int row : GetSelectedRows()) {
        const CIndividualConstraint* item = m_pModel->GetIndConstraint(row);
        if (!item)
            continue;   // the new row
        // Queued before the deletion, because the text is read from the item that is about to go.
        Queue(RowText(*item), CString(), AuditText::Delete, row + 1, 0);
        GetSheet(0)->DeleteRow(row);
        m_pModel->DeleteIndConstraint(row);
    }
    OnOcxRowChange(0, 0);
    // The cursor goes to the first selected column, moved down by one: 3 gives 2, and both 1 and 0
    // give 0.
    OcxSetActiveCell(0, int(std::max(1L, firstCol)) - 1);
    ResizeGrid(ItemCount(), OcxGetSheet());
    InitializeColumnCells(0);
    return true;
}
