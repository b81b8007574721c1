/*
 * Edits the mass and intensity pairs of one component. Cell reads take a copy of the pair, so
 * showing the new row changes nothing; a commit fetches the stored pair, or appends one, and
 * writes into it. Edits and deletions are batched with the detection page's other grid changes.
 * After a deletion the grid is sized from the pairs left and the active cell is put back within
 * the rows.
 */
#include "quan/CMassIntGrid.h"

#include "services/AuditLog.h"
#include "services/AuditTexts.h"
#include "quan/DetectionHelpers.h"
#include "suite/grid/COcxCell.h"
#include "suite/grid/COcxGridCtrl.h"
#include "suite/grid/COcxSheet.h"
#include "suite/methodmodel/CComponentIO.h"
#include "suite/methodmodel/NumberFormat.h"
#include "suite/registry/CPostProcessingMassLimits.h"

#include <algorithm>

namespace {
// The grid's audit item (the page's Insert Row writes "Quan GC Spectrum: m/z  Intensity").
const char* const kLabel = "Quan Spectrum: m/z  Intensity";
}

int CMassIntGrid::PairCount() const { return m_pComponent ? m_pComponent->NumMIPairs() : 0; }

CString CMassIntGrid::PairText(const CMIPair& pair) { return FormatRangeString(pair.Mass, pair.Intensity, 1, 1); }

// The pair is reset first, so the caller's old contents never show through. The lowest mass given
// for the new row is for display and is not stored by this method.
void CMassIntGrid::GetDisplayPair(int row, CMIPair& pair) const
{
    pair = CMIPair();
    if (!m_pComponent)
        return;
    if (const CMIPair* p = m_pComponent->GetMIPair(row))
        pair = *p;
    else
        pair.Mass = CPostProcessingMassLimits::GetMinMassLimit();
}

CMIPair* CMassIntGrid::GetOrInsertPair(int row)
{
    if (!m_pComponent)
        return nullptr;
    if (CMIPair* p = m_pComponent->GetMIPair(row))
        return p;
    // Appends at the end whatever the row, which keeps the list without gaps. The new row's index
    // equals the pair count, so there the position and the row agree.
    return m_pComponent->InsertMIPair(m_pComponent->NumMIPairs());
}

int CMassIntGrid::GetCellNumericValue(double& value, int row, int col, int)
{
    CMIPair pair;
    GetDisplayPair(row, pair);
    value = col == COL_MASS ? pair.Mass : col == COL_INTENSITY ? pair.Intensity : 0.0;
    return 0;
}

// The new row alone is nothing to delete, hence the test of the pair count beside that of the
// control's rows.
BOOL CMassIntGrid::HasNothingToDelete()
{
    const COcxGridCtrl* ctrl = GetCtrl();
    return !ctrl || ctrl->currentRow() < 0 || ctrl->rowCount() == 0 || PairCount() == 0;
}

BOOL CMassIntGrid::CommitCellText(const CString& text, COcxCell* cell, int row, int col)
{
    // Taken before GetOrInsertPair can append, because the comparison with it below tells a new
    // pair from an edited one.
    const int before = PairCount();
    CMIPair* pair = GetOrInsertPair(row);
    if (!pair)
        return false;
    CString oldText = PairText(*pair);
    if (col == COL_MASS || col == COL_INTENSITY) {
        const double value = KI_STRING_FORMAT_StringToNumber(text);
        (col == COL_MASS ? pair->Mass : pair->Intensity) = value;
        if (cell)
            cell->SetValue(value);
    }
    const CString newText = PairText(*pair);
    AddHistoryChange(DetectionGridBatch(), &oldText, newText, kLabel, AuditText::Edit, false, row + 1, row + 1,
                     CString(), m_pComponent->ComponentName());
    // A pair typed into the new row is followed by a new row, whichever cell took it.
    if ((col == COL_MASS || PairCount() > before) && PairCount() < MAX_ROWS)
        AddRow(row);
    return true;
}

BOOL CMassIntGrid::OnDeleteRows()
{
    if (!m_pComponent)
        return false;
    const int count = PairCount();
    int activeRow = 0, activeCol = 0;
    OcxGetActiveCell(activeRow, activeCol);
    // The library lists the rows highest first, so each index still names the row selected.
    for (int row : GetSelectedRows()) {
        // The new row has no pair. With 4 pairs its index is 4, so it is skipped, and GetMIPair
        // below is asked for stored pairs alone.
        if (row >= count)
            continue;
        GetSheet(0)->DeleteRow(row);
        // Read before DeleteMIPair, since afterwards the index would name the following pair or
        // none.
        CString oldText = PairText(*m_pComponent->GetMIPair(row));
        AddHistoryChange(DetectionGridBatch(), &oldText, CString(), kLabel, AuditText::Delete, false, row + 1, 0,
                         CString(), m_pComponent->ComponentName());
        m_pComponent->DeleteMIPair(row);
    }
    // With 49 pairs or fewer a new row follows them; at 50 there is none. For 3 pairs this makes 4
    // rows, and the last index, 3, is passed to ResizeGrid.
    const int rows = PairCount() < MAX_ROWS ? PairCount() + 1 : MAX_ROWS;
    ResizeGrid(rows - 1, 0);
    activeRow = std::clamp(activeRow, 0, std::max(rows - 1, 0));
    if (rows > 0) {
        OnOcxRowChange(activeRow, 0);
        OcxSetActiveCell(activeRow, activeCol);
    }
    InitializeColumnCells(0);
    return true;
}
