/*
 * Shows and edits the ion ratio entries of one component, reading and writing them in the
 * component given to the grid. Cell reads and commits both go through Field, which maps a column
 * to a member for the layout in use. A commit inserts the ion first if the row has none, then
 * changes it and batches a record of the text before and after. Deleting removes a row from the
 * sheet and from the component in step, then sizes the grid again from the ions left.
 */
#include "quan/CIRCGrid.h"

#include "services/AuditLog.h"
#include "services/AuditTexts.h"
#include "quan/DetectionHelpers.h"
#include "suite/grid/COcxCell.h"
#include "suite/grid/COcxGridCtrl.h"
#include "suite/grid/COcxSheet.h"
#include "suite/methodmodel/CComponentIO.h"
#include "suite/methodmodel/NumberFormat.h"
#include "suite/registry/CPostProcessingMassLimits.h"

namespace {
const char* const kLabel = "Quan GC IRC: m/z  Target ratio(%)  Window(%)";
}

int CIRCGrid::IonCount() const { return m_pComponent ? m_pComponent->NumIonRatioConfirmIons() : 0; }

// The new row is counted by rowCount, so one row or none means that no ion is listed. A grid
// without its control counts as too few as well.
bool CIRCGrid::HasTooFewRows(const COcxGrid& grid)
{
    const COcxGridCtrl* ctrl = grid.GetCtrl();
    return !ctrl || ctrl->rowCount() <= 1;
}

CString CIRCGrid::IonText(const CIonRatioTest& ion) const
{
    const int precision = m_pComponent ? m_pComponent->Record().MassPrecision : 2;
    return FormatTripleString(ion.Mass, ion.TargetRatio, ion.Window, precision, 2, 2);
}

// Returns a pointer into the given ion, so a commit writes through it. Column 1 is the target
// ratio with three columns but the window with two; a column the layout lacks gives null, which
// callers must check.
double* CIRCGrid::Field(CIonRatioTest& ion, int col) const
{
    switch (col) {
    case 0: return &ion.Mass;
    case 1: return m_bThreeColumns ? &ion.TargetRatio : &ion.Window;
    case 2: return m_bThreeColumns ? &ion.Window : nullptr;
    default: return nullptr;
    }
}

CIonRatioTest* CIRCGrid::GetOrInsertIon(int row)
{
    if (!m_pComponent)
        return nullptr;
    if (CIonRatioTest* ion = m_pComponent->IonRatioTest(row))
        return ion;
    // The lowest accepted mass is set at once, so a commit to the ratio or window column still
    // leaves the ion with a mass in range.
    CIonRatioTest* ion = m_pComponent->InsertIRCEntry(row);
    if (ion)
        ion->Mass = CPostProcessingMassLimits::GetMinMassLimit();
    return ion;
}

int CIRCGrid::GetCellNumericValue(double& value, int row, int col, int)
{
    if (!m_pComponent)
        return 0;
    // A row without an ion shows the values of a default ion; reading a cell never inserts one.
    CIonRatioTest ion;
    if (const CIonRatioTest* stored = m_pComponent->IonRatioTest(row))
        ion = *stored;
    const double* field = Field(ion, col);
    value = field ? *field : 0.0;
    return 0;
}

BOOL CIRCGrid::CommitCellText(const CString& text, COcxCell* cell, int row, int col)
{
    if (!m_pComponent)
        return false;
    // Counted before the insertion, so that a higher count later tells that this commit made the
    // ion.
    const int before = IonCount();
    CIonRatioTest* ion = GetOrInsertIon(row);
    if (!ion)
        return false;
    CString oldText = IonText(*ion);
    if (double* field = Field(*ion, col)) {
        *field = KI_STRING_FORMAT_StringToNumber(text);
        // A typed m/z is shown as typed, the other columns as the number taken.
        if (cell && col == 0)
            cell->SetValue(text);
        else if (cell)
            cell->SetValue(*field);
    }
    AddHistoryChange(DetectionGridBatch(), &oldText, IonText(*ion), kLabel, AuditText::Edit, false, row + 1, row + 1,
                     CString(), m_pComponent->ComponentName());
    // A new row follows while fewer than five ions exist, whichever cell made the ion.
    if ((col == 0 || IonCount() > before) && row < m_nRowLimit - 1)
        AddRow(row);
    return true;
}

BOOL CIRCGrid::OnDeleteRows()
{
    if (!m_pComponent)
        return false;
    int activeRow = 0, activeCol = 0;
    OcxGetActiveCell(activeRow, activeCol);
    // The library lists the rows highest first, so each index still names the row selected.
    for (int row : GetSelectedRows()) {
        const CIonRatioTest* ion = m_pComponent->IonRatioTest(row);
        if (!ion)
            continue;
        CString oldText = IonText(*ion);
        // The record takes the text before DeleteIRCEntry removes the ion that the pointer refers
        // to.
        AddHistoryChange(DetectionGridBatch(), &oldText, CString(), kLabel, AuditText::Delete, false, row + 1, 0,
                         CString(), m_pComponent->ComponentName());
        GetSheet(0)->DeleteRow(row);
        m_pComponent->DeleteIRCEntry(row);
    }
    // A cursor beyond the ions left moves to the new row: with 3 ions, deleting two leaves 1, and
    // an active row 2 becomes row 1.
    if (activeRow >= IonCount())
        activeRow = IonCount();
    ResizeGrid(IonCount(), 0);
    OnOcxRowChange(activeRow, 0);
    OcxSetActiveCell(activeRow, activeCol);
    UpdateGrid();
    return true;
}
