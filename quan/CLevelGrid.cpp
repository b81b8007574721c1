/*
 * Serves three kinds of level with one grid: the mode picks the list of the component that is
 * counted, read, extended or shortened, and also the audit label. Reads fall back to a scratch
 * level for the new row and leave the component alone, while a commit inserts a level when its row
 * has none. Edits and deletions are batched in the session's level batch. Without a component the
 * grid has no levels, and commits and deletions return false.
 */
#include "quan/CLevelGrid.h"

#include "framework/CPromptService.h"
#include "services/AuditLog.h"
#include "services/CMevrickSession.h"
#include "suite/grid/COcxCell.h"
#include "suite/grid/COcxSheet.h"
#include "suite/methodmodel/CComponentIO.h"
#include "suite/methodmodel/NumberFormat.h"

namespace {
// Audit labels of the level tables, by mode (1 calibration, 2 QC, 3 surrogate).
const char* const kEditLabels[] = {"", "Quan Level: Cal Level    Amount", "Quan Level: QC Level    Amount   %Test",
                                   "Quan Level: Surrogate Level    Amount"};
// Indexed by the mode like the edit labels; the empty entry 0 keeps the modes 1 to 3 usable as
// indexes.
const char* const kDeleteLabels[] = {"", "Quan Levels: Cal Level   Amount", "Quan Levels: QC Level  Amount  %Test",
                                     "Quan Levels: Surrogate Level   Amount  %Test"};
const char* const kEditAction = "Edit";
const char* const kDeleteAction = "Delete";
const char* const kDuplicateName = "That level name already exists.";
// Stands in for a missing QC amount both in the new row and in the audit text, so the two agree.
constexpr double kQCDefaultAmount = 0.01;

CString Number(double value, int decimals) { return KI_STRING_FORMAT_NumberToString(value, 10, decimals, 0x10002, 0); }
CString Join(const CString& a, const CString& b) { return a + "   " + b; }
}

CLevelGrid::CLevelGrid() = default;

int CLevelGrid::LevelCount() const
{
    if (!m_pComponent)
        return 0;
    switch (m_nMode) {
    case MODE_CALIBRATION: return m_pComponent->NumCalLevels();
    case MODE_QC: return m_pComponent->NumQCLevels();
    case MODE_SURROGATE: return m_pComponent->NumSurrogateCalLevels();
    default: return 0;
    }
}

// Gives null for any row outside the list, the new row included; the other methods use that to
// tell a stored level from one still to be made.
CLevel* CLevelGrid::LevelAt(int row) const
{
    if (!m_pComponent || row < 0 || row >= LevelCount())
        return nullptr;
    switch (m_nMode) {
    case MODE_CALIBRATION: return m_pComponent->GetCalLevel(row);
    case MODE_QC: return m_pComponent->GetQCLevel(row);
    case MODE_SURROGATE: return m_pComponent->GetSurrogateLevel(row);
    default: return nullptr;
    }
}

// The result refers either to the component's level or to the caller's scratch, so the scratch
// must live as long as the reference is used.
const CLevel& CLevelGrid::GetLevelOrDefault(int row, CLevel& scratch) const
{
    if (!m_pComponent)
        return scratch;
    if (const CLevel* level = LevelAt(row))
        return *level;
    scratch = CLevel();
    scratch.BaseAmount(m_nMode == MODE_QC ? kQCDefaultAmount : 0.0);
    scratch.Tolerance(0.0);
    return scratch;
}

// The pointer belongs to the component. An unknown mode gives null, which ends a commit before the
// label tables are indexed.
CLevel* CLevelGrid::GetOrInsertLevel(int row)
{
    if (CLevel* level = LevelAt(row))
        return level;
    if (!m_pComponent)
        return nullptr;
    switch (m_nMode) {
    case MODE_CALIBRATION: return m_pComponent->InsertCalLevel(row);
    case MODE_QC: return m_pComponent->InsertQCLevel(row);
    case MODE_SURROGATE: return m_pComponent->InsertSurrogateLevel(row);
    default: return nullptr;
    }
}

// Expects a component and a valid row; OnDeleteRows checks both before it calls this.
void CLevelGrid::DeleteLevel(int row)
{
    switch (m_nMode) {
    case MODE_CALIBRATION: m_pComponent->CalDeleteOne(row); break;
    case MODE_QC: m_pComponent->QCDeleteOne(row); break;
    case MODE_SURROGATE: m_pComponent->SurrogateDeleteOne(row); break;
    default: break;
    }
}

int CLevelGrid::GetCellNumericValue(double& value, int row, int col, int)
{
    CLevel scratch;
    const CLevel& level = GetLevelOrDefault(row, scratch);
    value = col == 1 ? level.BaseAmount() : col == 2 ? level.Tolerance() : 0.0;
    return 0;
}

int CLevelGrid::GetCellStringValue(CString& text, int row, int col, int)
{
    // Only column 0 has a text of its own; for the others the text of a new level's name is
    // returned.
    CLevel scratch;
    text = col == 0 ? GetLevelOrDefault(row, scratch).LevelName() : CLevel::NewLevelName;
    return 0;
}

// A QC level without an amount is reported with the smallest amount the table accepts.
CString CLevelGrid::EditText(const CLevel& level) const
{
    if (m_nMode == MODE_QC) {
        const double amount = level.BaseAmount() == 0.0 ? kQCDefaultAmount : level.BaseAmount();
        return Join(Join(level.LevelName(), Number(amount, 3)), Number(level.Tolerance(), 2));
    }
    // Calibration and surrogate edits are logged without the tolerance, whereas DeleteText leaves
    // it out for calibration alone.
    return Join(level.LevelName(), Number(level.BaseAmount(), 3));
}

CString CLevelGrid::DeleteText(const CLevel& level) const
{
    const CString text = Join(level.LevelName(), Number(level.BaseAmount(), 3));
    return m_nMode == MODE_CALIBRATION ? text : Join(text, Number(level.Tolerance(), 2));
}

BOOL CLevelGrid::CommitCellText(const CString& text, COcxCell* cell, int row, int col)
{
    CLevel* level = GetOrInsertLevel(row);
    if (!level)
        return false;
    // Taken before the level changes, but after a possible insertion, so for a new row it
    // describes the level as inserted.
    CString oldText = EditText(*level);
    if (col == 0) {
        // Names are compared without regard to case, so "Low" is refused when "LOW" exists. The
        // check comes before the name is stored, and a refusal writes no record.
        for (int i = 0; i < LevelCount(); ++i) {
            if (LevelAt(i)->LevelName().compare(text, Qt::CaseInsensitive) == 0) {
                AfxMessageBox(kDuplicateName, 0, 0);
                if (cell)
                    cell->SetValue(CString());
                SetActiveCell(row + 1, 1);
                return false;
            }
        }
        level->LevelName(text);
        if (cell)
            cell->SetValue(text);
        if (LevelCount() < m_nRowLimit)
            AddRow(row);
    } else if (col == 1 || col == 2) {
        const double number = KI_STRING_FORMAT_StringToNumber(text);
        if (col == 1)
            level->BaseAmount(number);
        else
            level->Tolerance(number);
        if (cell)
            cell->SetValue(number);
    }
    const CString newText = EditText(*level);
    // The formatted texts decide, not the numbers: amounts 1.0001 and 1.0002 are the same at three
    // decimals and give no record.
    if (oldText != newText)
        AddHistoryChange(SessionHistoryBatch(CMevrickSession::BATCH_LEVEL_GRID), &oldText, newText,
                         kEditLabels[m_nMode], kEditAction, false, row + 1, row + 1, CString(),
                         m_pComponent->ComponentName());
    return true;
}

BOOL CLevelGrid::OnDeleteRows()
{
    if (!m_pComponent)
        return false;
    const int count = LevelCount();
    int activeRow = 0, activeCol = 0;
    OcxGetActiveCell(activeRow, activeCol);
    CDBHistoryArray* batch = SessionHistoryBatch(CMevrickSession::BATCH_LEVEL_GRID);
    // The library lists the rows highest first, so each index is still valid when reached.
    for (int row : GetSelectedRows()) {
        // Skips the new row, whose index equals the count: with 3 levels and rows 3 and 1
        // selected, only row 1 is deleted. It also keeps LevelAt below from returning null.
        if (row >= count || row >= LevelCount())
            continue;
        GetSheet(0)->DeleteRow(row);
        // The text must be built before DeleteLevel, while the level still exists in the
        // component.
        CString oldText = DeleteText(*LevelAt(row));
        AddHistoryChange(batch, &oldText, CString(), kDeleteLabels[m_nMode], kDeleteAction, false, row + 1, 0,
                         CString(), m_pComponent->ComponentName());
        DeleteLevel(row);
    }
    // Counts the new row while there is room for it: 50 levels give 50 rows, and after one
    // deletion 49 levels and the new row again give 50. The active row is then held within that
    // range.
    const int rows = LevelCount() + (LevelCount() < m_nRowLimit ? 1 : 0);
    ResizeGrid(LevelCount(), 0);
    if (activeRow >= rows)
        activeRow = std::max(rows - 1, 0);
    if (rows > 0) {
        OnOcxRowChange(activeRow, 0);
        OcxSetActiveCell(activeRow, activeCol);
    }
    InitializeColumnCells(0);
    return true;
}
