#pragma once

#include "programs_reports/CTableGrid.h"

class CProcMethod;

// What the sample and the summary report tables share: rows are the entries of the page's
// working copy (the new row backed by a default entry), flag columns, a Save As list and a
// template column whose ".grd" extension the cell hides. The two tables differ only in their
// columns, their labels and which list of the method they show.
class CReportTableGrid : public CTableGrid
{
public:
    struct Layout
    {
        int saveAsCol;
        int templateCol;
        const char* const* columnLabels;   // one per column before the template column
        const char* templateLabel;
        const char* deleteLabel;
        bool clearFlagAsNo;                // the audit writes a clear flag "No " (sample table)
    };

    explicit CReportTableGrid(const Layout& layout);

    int TemplateColumn() const { return m_layout.templateCol; }
    // The entries the table shows as such: all but a trailing default one (the new row's).
    int EntryCount() const;
    virtual int NumEntries() const = 0;
    // Entry i as the page's checks read it (i below NumEntries).
    bool IsEnabledAt(int i) { return *FieldOf(i, 0) != 0; }
    int SaveAsAt(int i) { return *FieldOf(i, m_layout.saveAsCol); }
    CString NameAt(int i) const { return EntryName(i); }
    bool IsDefaultAt(int i) const { return IsDefaultEntry(i); }
    void RemoveEntryAt(int i) { DeleteEntry(i); }
    virtual void InsertDefaultEntry(int i) = 0;
    // The stored template name of the row's entry (created for the new row).
    CString StoredName(int row);
    void SetStoredName(int row, const CString& name);

    int GetCellNumericValue(double& value, int row, int col, int sheet) override;
    int GetCellStringValue(CString& text, int row, int col, int sheet) override;
    int GetCellListboxValue(CString& text, int row, int col, int sheet) override;
    int SetListboxObjData(int col, int row, int value) override;
    int GetListboxObjData(int col, long list, int sheet) override;
    int GetControlObjIndex(int row, int col) override;
    BOOL HasNothingToDelete() override { return false; }
    BOOL OnDeleteRows() override;
    BOOL CommitCellText(const CString& text, COcxCell* cell, int row, int col) override;

protected:
    // The entry of the row, inserted as a default entry beyond the list.
    virtual void EnsureEntry(int row) = 0;
    virtual bool IsDefaultEntry(int index) const = 0;
    virtual CString EntryName(int row) const = 0;
    virtual void SetEntryName(int row, const CString& name) = 0;
    // The flag or Save As field of a column; nullptr for the template column.
    virtual int* FieldOf(int row, int col) = 0;
    virtual void DeleteEntry(int row) = 0;

private:
    CString GetAuditValueAndLabel(int row, int col, CString& label);
    int FillSaveAsList(long list);

    Layout m_layout;
};
