/*
 * Connects the shared report table logic to the summary reports of the working method. The base
 * class thinks in rows and columns, and the overrides here turn those into calls on m_pMethod,
 * which SetGridModel supplies. Only NumEntries and EnsureEntry tolerate a null method; the other
 * overrides need one set first.
 */
#include "programs_reports/CSummaryReportGrid.h"

#include "suite/methodmodel/CProcMethod.h"

namespace {
// Audit labels of the summary report table.
const char* const kLabels[] = {"Summary reports: Enabled", "Summary reports: Save As"};
const CReportTableGrid::Layout kLayout{CSummaryReportGrid::COL_SAVE_AS, CSummaryReportGrid::COL_TEMPLATE, kLabels,
                                       "Summary Reports: Report Template Name", "Summary Report: Delete row", false};
}

CSummaryReportGrid::CSummaryReportGrid() : CReportTableGrid(kLayout) {}

int CSummaryReportGrid::NumEntries() const { return m_pMethod ? m_pMethod->NumSummaryReports() : 0; }

void CSummaryReportGrid::EnsureEntry(int row)
{
    // Appends until index row exists: with 2 reports and row 4, inserts happen at 2, 3 and 4,
    // leaving 5.
    while (m_pMethod && row >= m_pMethod->NumSummaryReports())
        m_pMethod->InsertSummaryReport(m_pMethod->NumSummaryReports());
}

bool CSummaryReportGrid::IsDefaultEntry(int index) const
{
    return *m_pMethod->GetSummaryReport(index) == CSummaryReport();
}

CString CSummaryReportGrid::EntryName(int row) const { return m_pMethod->GetSummaryReport(row)->Name(); }

void CSummaryReportGrid::SetEntryName(int row, const CString& name)
{
    m_pMethod->GetSummaryReport(row)->Name(name);
}

int* CSummaryReportGrid::FieldOf(int row, int col)
{
    SummaryReportRecord& r = m_pMethod->GetSummaryReport(row)->Record();
    switch (col) {
    case COL_ENABLED: return &r.Enabled;
    case COL_SAVE_AS: return &r.SaveAs;
    // The template column holds text, not an int field, so callers must expect null.
    default: return nullptr;
    }
}

void CSummaryReportGrid::DeleteEntry(int row) { m_pMethod->DeleteSummaryReport(row); }

// An index past the end is clamped to the count, so the default report is then appended.
void CSummaryReportGrid::InsertDefaultEntry(int i) { *m_pMethod->InsertSummaryReport(std::min(i, NumEntries())) = CSummaryReport(); }
