/*
 * Shows and edits the ion constraints of the CConstraints object given by SetGridModel, reading
 * each cell straight from the model. A picked type arrives through SetListboxObjData and a typed
 * number through CommitCellText, and either can start a new item; OnDeleteRows takes items out.
 * Each change goes to the model at once and is passed to Queue as old and new text. The type list
 * starts with an entry that is no type, so list positions run one ahead of type codes.
 */
#include "qual/CIonConstGrid.h"

#include "framework/CPromptService.h"
#include "qual/ConstraintRules.h"
#include "services/AuditLog.h"
#include "services/AuditTexts.h"
#include "services/CMevrickSession.h"
#include "suite/grid/COcxCell.h"
#include "suite/grid/COcxSheet.h"
#include "suite/methodmodel/CConstraints.h"
#include "suite/methodmodel/NumberFormat.h"
#include "suite/registry/CPostProcessingMassLimits.h"

#include <cmath>

namespace {
const char* const kLabel = "Qual: Mass spectral peak constraints: Type  m/z  From  To";
enum Column { COL_TYPE = 0, COL_MZ = 1, COL_FROM = 2, COL_TO = 3 };
}

int CIonConstGrid::ItemCount() const { return m_pModel ? m_pModel->NumIonConstraints() : 0; }

CString CIonConstGrid::ListText(const CIonConstraint& item)
{
    return IonTypeText(item.Type) + ' ' + QStringLiteral("%1  %2  %3").arg(item.Mz).arg(item.From).arg(item.To);
}

CString CIonConstGrid::NumberText(const CIonConstraint& item)
{
    return IonTypeText(item.Type) + ' ' + QStringLiteral("   %1   %2   %3").arg(item.Mz).arg(item.From).arg(item.To);
}

void CIonConstGrid::Queue(const CString& oldText, const CString& newText, const char* action, int number1, int number2)
{
    CString old = oldText;
    // The batch is the session's, reached anew for each record.
    AddHistoryChange(SessionHistoryBatch(CMevrickSession::BATCH_CONSTRAINT_GRID), &old, newText,
                     QString::fromUtf8(kLabel), QString::fromUtf8(action), false, number1, number2);
}

// --- what the cells show -----------------------------------------------------------------------------

int CIonConstGrid::GetCellNumericValue(double& value, int row, int col, int)
{
    const CIonConstraint* item = m_pModel ? m_pModel->GetIonConstraint(row) : nullptr;
    // A row without an item leaves the caller's value as it was.
    if (!item)
        return 0;
    switch (col) {
    case COL_MZ: value = item->Mz; break;
    case COL_FROM: value = item->From; break;
    case COL_TO: value = item->To; break;
    default: value = 0.0; break;
    }
    return 0;
}

int CIonConstGrid::GetCellListboxValue(CString& text, int row, int col, int)
{
    const CIonConstraint* item = m_pModel ? m_pModel->GetIonConstraint(row) : nullptr;
    text = col == COL_TYPE ? IonTypeText(item ? item->Type : -1) : CString();
    return 0;
}

int CIonConstGrid::GetControlObjIndex(int row, int col)
{
    const CIonConstraint* item = m_pModel ? m_pModel->GetIonConstraint(row) : nullptr;
    // Type 0 stands at list position 1, because position 0 is "<New>"; SetListboxObjData takes the
    // one off again.
    return col == COL_TYPE && item ? item->Type + 1 : 0;
}

int CIonConstGrid::GetListboxObjData(int col, long list, int)
{
    if (col != COL_TYPE)
        return 0;
    // With two types offered the list reads "<New>", type 0, type 1, which is the order the index
    // arithmetic relies on.
    OcxObjAddItem(list, IonTypeText(-1));
    for (int type = 0; type < m_nOfferedTypes; ++type)
        OcxObjAddItem(list, IonTypeText(type));
    return m_nOfferedTypes;
}

// --- changes -----------------------------------------------------------------------------------------

int CIonConstGrid::SetListboxObjData(int col, int row, int value)
{
    if (!m_pModel)
        return false;
    const int count = ItemCount();
    // The row equal to the count is the new row and takes a pick; a row beyond it beeps and
    // changes nothing.
    if (row > count) {
        MessageBeep(0);
        return true;
    }
    if (col != COL_TYPE)
        return false;
    const bool added = row == count;
    CIonConstraint item;
    // An item started by a pick begins at m/z 0, one started by typing at the lowest mass limit
    // (see CommitCellText).
    item.Mz = 0;
    if (!added)
        item = *m_pModel->GetIonConstraint(row);
    // A row that did not exist has no old values to give, so its record shows "NA" in their place.
    const CString oldText = added ? QStringLiteral("NA") : ListText(item);
    item.Type = value - 1;   // entry 0 is "<New>"
    if (added)
        m_pModel->AddIonConstraint(item);
    else
        *m_pModel->GetIonConstraint(row) = item;
    // The count is asked again because an item may just have been added: going from 4 to 5 still
    // leaves room for a new row, going from 5 to 6 does not.
    if (ItemCount() < MAX_ROWS)
        AddRow(row);
    Queue(oldText, ListText(item), added ? AuditText::Add : AuditText::Edit, row + 1, row + 1);
    return true;
}

BOOL CIonConstGrid::CommitCellText(const CString& text, COcxCell* cell, int row, int col)
{
    if (!m_pModel || (col != COL_MZ && col != COL_FROM && col != COL_TO))
        return false;
    CIonConstraint* item = m_pModel->GetIonConstraint(row);
    if (!item) {
        // A number typed into the new row starts an item at the lowest mass there is.
        item = m_pModel->InsertIonConstraint(row);
        item->Mz = int(std::trunc(CPostProcessingMassLimits::GetMinMassLimit()));
    }
    // Taken after a possible insertion, so for a new row the old text already holds the starting
    // mass.
    const CString oldText = NumberText(*item);
    const double number = KI_STRING_FORMAT_StringToNumber(text);
    // The model holds whole numbers: 77.9 is stored as 77 in the field of the edited column, while
    // the cell is given 77.9.
    const int whole = int(std::trunc(number));
    (col == COL_MZ ? item->Mz : col == COL_FROM ? item->From : item->To) = whole;
    if (cell)
        cell->SetValue(number);
    Queue(oldText, NumberText(*item), AuditText::Edit, row + 1, row + 1);
    return true;
}

// The library lists the selected rows highest first, so every record names the row it deleted.
BOOL CIonConstGrid::OnDeleteRows()
{
    if (!m_pModel)
        return true;
    for (int row : GetSelectedRows()) {
        const CIonConstraint* item = m_pModel->GetIonConstraint(row);
        if (!item)
            continue;   // the new row
        // The text must be read before DeleteIonConstraint removes the item it comes from.
        Queue(ListText(*item), CString(), AuditText::Delete, row + 1, 0);
        GetSheet(0)->DeleteRow(row);
        m_pModel->DeleteIonConstraint(row);
    }
    OnOcxRowChange(0, 0);
    // The grid is fitted to the remaining items only after the loop, so the selected row numbers
    // stay usable until the last deletion.
    ResizeGrid(ItemCount(), OcxGetSheet());
    InitializeColumnCells(0);
    return true;
}
