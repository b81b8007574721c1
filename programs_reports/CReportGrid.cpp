/*
 * Connects the shared report table to the sample reports of the working method, turning rows into
 * list indexes and the flag and Save As columns into record fields.
 */
#include "programs_reports/CReportGrid.h"

#include "suite/methodmodel/CProcMethod.h"

namespace {
// Audit labels of the sample report table.
const char* const kLabels[] = {"Sample reports: Enabled", "Sample reports: Std", "Sample reports: QC",
                               "Sample reports: Unk", "Sample reports: Other", "Sample reports: Save As"};
const CReportTableGrid::Layout kLayout{CReportGrid::COL_SAVE_AS, CReportGrid::COL_TEMPLATE, kLabels,
                                       "Sample Reports: Report Template Name", "Sample Report: Delete row", true};
}

CReportGrid::CReportGrid() : CReportTableGrid(kLayout) {}

int CReportGrid::NumEntries() const { return m_pMethod ? m_pMethod->NumReports() : 0; }

void CReportGrid::EnsureEntry(int row)
{
    // Fills the list up to the row: with 2 reports, row 3 adds indexes 2 and 3. Without a method
    // it adds nothing.
    while (m_pMethod && row >= m_pMethod->NumReports())
        m_pMethod->InsertReport(m_pMethod->NumReports());
}

bool CReportGrid::IsDefaultEntry(int index) const { return *m_pMethod->GetReport(index) == CReport(); }

CString CReportGrid::EntryName(int row) const { return m_pMethod->GetReport(row)->Name(); }

void CReportGrid::SetEntryName(int row, const CString& name) { m_pMethod->GetReport(row)->Name(name); }

// Points into the working method, so a write through the result changes the report at once;
// nullptr marks a column without such a field.
int* CReportGrid::FieldOf(int row, int col)
{
    ReportRecord& r = m_pMethod->GetReport(row)->Record();
    switch (col) {
    case COL_ENABLED: return &r.Enabled;
    case COL_STD: return &r.Std;
    case COL_QC: return &r.QC;
    case COL_UNK: return &r.Unk;
    case COL_OTHER: return &r.Other;
    case COL_SAVE_AS: return &r.SaveAs;
    default: return nullptr;
    }
}

void CReportGrid::DeleteEntry(int row) { m_pMethod->DeleteReport(row); }

// An index past the end is clamped, so 5 with 2 reports inserts at 2.
void CReportGrid::InsertDefaultEntry(int i) { *m_pMethod->InsertReport(std::min(i, NumEntries())) = CReport(); }
