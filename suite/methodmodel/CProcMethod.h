#pragma once

#include "framework/Types.h"
#include "suite/methodmodel/CBaseIO.h"
#include "suite/methodmodel/CComponentIO.h"
#include "suite/methodmodel/CConstraints.h"
#include "suite/methodmodel/CHeader.h"
#include "suite/methodmodel/CLibrarySearchOptions.h"
#include "suite/methodmodel/COptions.h"
#include "suite/methodmodel/CPeakDetection.h"
#include "suite/methodmodel/CPeakPurity.h"
#include "suite/methodmodel/CProgram.h"
#include "suite/methodmodel/CReport.h"
#include "suite/methodmodel/CSpecEnhanceOptions.h"
#include "suite/methodmodel/CSummaryReport.h"

#include <QList>

#include <memory>
#include <vector>

// A processing method: the file header, the components in their stored order, the method-wide
// quantitation options, the qualitative settings (peak detection, peak purity, spectrum
// enhancement, library search options and constraints), the programs and the reports.
//
// Copies and assignments are deep and independent (components included); they also carry the
// file name and the error state. The method owns its components: pointers it returns
// (GetComponent, GetNextComponent, the sub-object getters, the list getters) are non-owning and
// stay valid until that component is replaced or deleted, that list changes, or the method is
// assigned or destroyed. The sub-object getters never answer nullptr.
class CProcMethod : public CBaseIO
{
public:
    // Open modes: 0 reads a file that can also be written back (a read-only file gives error
    // FILE_ERROR_CANNOT_WRITE, upon which callers try again with 1); 1 reads it only.
    enum OpenMode : int { OPEN_READ_WRITE = 0, OPEN_READ_ONLY = 1 };
    // The format version this library writes; a file of a higher one is refused (error 50).
    static constexpr int CurrentFormatVersion = 1;

    CProcMethod();
    CProcMethod(const CString& path, int openMode);
    CProcMethod(const CProcMethod& other);
    CProcMethod& operator=(const CProcMethod& other);
    ~CProcMethod() override;

    // Writes the method to FileName() (QSaveFile: the old file stays whole when this fails).
    int SaveToDisk() override;

    CHeader& Header() { return m_header; }
    const CHeader& Header() const { return m_header; }

    CString RawFileName() const { return m_rawFileName; }
    void RawFileName(const CString& path) { m_rawFileName = path; }

    // Components, in stored order.
    int NumComponents() const { return int(m_components.size()); }
    POSITION GetStartComponentPos() const;                 // NULL when there is none
    CComponentIO* GetNextComponent(POSITION& pos) const;   // the component at pos, then advances
    CComponentIO* GetComponent(const CString& name) const; // exact name; nullptr when absent
    // Takes ownership: replaces the component of the same name in its place, or appends.
    // A null pointer is ignored.
    void AddOrReplaceComponent(CComponentIO* component);
    void AddOrReplaceComponent(std::unique_ptr<CComponentIO> component);
    // Renames in place (the order stays); FALSE when the old name is absent, the new name is
    // empty or another component already has it.
    BOOL RenameComponent(const CString& oldName, const CString& newName);
    // FALSE when there is no component of that name.
    BOOL DeleteComponent(const CString& name);
    void DeleteAllComponents();

    // Method-wide objects.
    COptions* GetOptions() { return &m_options; }
    const COptions* GetOptions() const { return &m_options; }
    CPeakDetection* GetPeakDetection() { return &m_peakDetection; }
    const CPeakDetection* GetPeakDetection() const { return &m_peakDetection; }
    CPeakPurity* GetPeakPurity() { return &m_peakPurity; }
    const CPeakPurity* GetPeakPurity() const { return &m_peakPurity; }
    CSpecEnhanceOptions* GetSpecEnhanceOptions() { return &m_specEnhance; }
    const CSpecEnhanceOptions* GetSpecEnhanceOptions() const { return &m_specEnhance; }
    CLibrarySearchOptions* GetLibrarySearchOptions() { return &m_librarySearch; }
    const CLibrarySearchOptions* GetLibrarySearchOptions() const { return &m_librarySearch; }
    CConstraints* GetConstraints() { return &m_constraints; }
    const CConstraints* GetConstraints() const { return &m_constraints; }

    // Programs, sample reports and summary reports. Get... answers nullptr outside the list;
    // Insert... puts a default entry at the index (clamped to the list) and returns it.
    int NumPrograms() const { return int(m_programs.size()); }
    CProgram* GetProgram(int i);
    const CProgram* GetProgram(int i) const;
    CProgram* InsertProgram(int i);
    void DeleteProgram(int i);

    int NumReports() const { return int(m_reports.size()); }
    CReport* GetReport(int i);
    const CReport* GetReport(int i) const;
    CReport* InsertReport(int i);
    void DeleteReport(int i);

    int NumSummaryReports() const { return int(m_summaryReports.size()); }
    CSummaryReport* GetSummaryReport(int i);
    const CSummaryReport* GetSummaryReport(int i) const;
    CSummaryReport* InsertSummaryReport(int i);
    void DeleteSummaryReport(int i);
    // The three tables from another method, the rest of this one as it is.
    void CopyProgramsFrom(const CProcMethod& other) { m_programs = other.m_programs; }
    void CopyReportsFrom(const CProcMethod& other)
    {
        m_reports = other.m_reports;
        m_summaryReports = other.m_summaryReports;
    }

    // Same content (header, components in order and every setting); file name and error state
    // are not compared.
    bool SameContent(const CProcMethod& other) const;

private:
    friend class MethodJson;

    qsizetype indexOf(const CString& name) const;
    void copyContentFrom(const CProcMethod& other);

    CHeader m_header;
    CString m_rawFileName;
    std::vector<std::unique_ptr<CComponentIO>> m_components;
    COptions m_options;
    CPeakDetection m_peakDetection;
    CPeakPurity m_peakPurity;
    CSpecEnhanceOptions m_specEnhance;
    CLibrarySearchOptions m_librarySearch;
    CConstraints m_constraints;
    QList<CProgram> m_programs;
    QList<CReport> m_reports;
    QList<CSummaryReport> m_summaryReports;
};
