/*
 * Loads, saves, copies and compares a processing method and manages its named components and its
 * lists. Loading goes through a scratch method and saving through a copy of the header, so a
 * failure in either leaves the content held here as it was. Components sit behind unique pointers
 * in stored order and are found by name through indexOf, while programs and reports are plain
 * values reached by index through the list helpers.
 */
#include "suite/methodmodel/CProcMethod.h"

#include "suite/methodmodel/ListAccess.h"
#include "suite/methodmodel/MethodDocument.h"
#include "suite/methodmodel/MethodJson.h"

using namespace methodmodel;

namespace {
const char* const kBody = "method";
}

CProcMethod::CProcMethod()
{
    m_header.FileType(FILE_TYPE_PROCESSING_METHOD);
    m_header.FormatVersion(CurrentFormatVersion);
}

// Delegating first gives the method its default header, so a failed load still leaves a usable
// empty method with the error set.
CProcMethod::CProcMethod(const CString& path, int openMode) : CProcMethod()
{
    FileName(path);
    methodmodel::json::Document document;
    CHeader header;
    methodmodel::json::Value body;
    CString detail;
    int error = loadDocument(path, openMode != OPEN_READ_ONLY, FILE_TYPE_PROCESSING_METHOD, CurrentFormatVersion,
                             kBody, document, header, body, detail);
    if (error == FILE_ERROR_NONE) {
        // Read into a scratch method so that a damaged file leaves this one empty, never half-read.
        CProcMethod scratch;
        if (MethodJson::read(body, scratch, detail)) {
            copyContentFrom(scratch);
            // This must follow copyContentFrom, which has just overwritten m_header with the
            // scratch method's default header.
            m_header = header;
        } else {
            detail = QStringLiteral("method.") + detail;
            error = FILE_ERROR_DAMAGED;
        }
    }
    SetError(error, detail);
}

// The base copy brings the file name and error state; the rest needs copyContentFrom because
// unique pointers cannot be copied.
CProcMethod::CProcMethod(const CProcMethod& other) : CBaseIO(other)
{
    copyContentFrom(other);
}

CProcMethod& CProcMethod::operator=(const CProcMethod& other)
{
    if (this != &other) {
        CBaseIO::operator=(other);
        copyContentFrom(other);
    }
    return *this;
}

CProcMethod::~CProcMethod() = default;

// Lists the members by hand, so a new member must be added here and in SameContent, or copies and
// loaded files would silently drop it.
void CProcMethod::copyContentFrom(const CProcMethod& other)
{
    m_header = other.m_header;
    m_rawFileName = other.m_rawFileName;
    // The clones are built in a local vector and moved in when complete, so the old components
    // live until then. After the move, pointers to the old components are invalid.
    std::vector<std::unique_ptr<CComponentIO>> components;
    components.reserve(other.m_components.size());
    for (const auto& c : other.m_components)
        components.push_back(std::make_unique<CComponentIO>(*c));
    m_components = std::move(components);
    m_options = other.m_options;
    m_peakDetection = other.m_peakDetection;
    m_peakPurity = other.m_peakPurity;
    m_specEnhance = other.m_specEnhance;
    m_librarySearch = other.m_librarySearch;
    m_constraints = other.m_constraints;
    m_programs = other.m_programs;
    m_reports = other.m_reports;
    m_summaryReports = other.m_summaryReports;
}

int CProcMethod::SaveToDisk()
{
    // Type, version and creation stamp are set on a copy, which becomes m_header only after a
    // successful write; a failed save therefore does not leave a creation date behind.
    CHeader header = m_header;
    header.FileType(FILE_TYPE_PROCESSING_METHOD);
    header.FormatVersion(CurrentFormatVersion);
    // A method saved for the first time gets its creation stamp; later changes are stamped by
    // whoever knows the user (CHeader::StampChange), so that copies keep the stamps they carry.
    if (!header.CreationDate().isValid())
        header.StampChange(currentLogonName(), header.WhoCreatedId());
    CString detail;
    const int error = saveDocument(FileName(), header, FILE_TYPE_PROCESSING_METHOD, CurrentFormatVersion, kBody,
                                   [this](methodmodel::json::Writer& out) { MethodJson::write(out, *this); }, detail);
    SetError(error, detail);
    // Returns 0 on failure and 1 on success; the reason stays in the error state set above.
    if (error != FILE_ERROR_NONE)
        return 0;
    m_header = header;
    return 1;
}

// Linear search by exact name, giving the first match or -1.
qsizetype CProcMethod::indexOf(const CString& name) const
{
    for (size_t i = 0; i < m_components.size(); ++i)
        if (m_components[i]->ComponentName() == name)
            return qsizetype(i);
    return -1;
}

POSITION CProcMethod::GetStartComponentPos() const
{
    return m_components.empty() ? POSITION() : POSITION(qsizetype(0));
}

// The position is a plain index. With two components, the first call returns component 0 and moves
// to 1, the second returns component 1 and resets the position, which ends the walk. Deleting
// component 0 after the first call would shift the next one down to 0, and the walk would skip it.
CComponentIO* CProcMethod::GetNextComponent(POSITION& pos) const
{
    if (pos.index < 0 || pos.index >= qsizetype(m_components.size())) {
        pos = POSITION();
        return nullptr;
    }
    CComponentIO* component = m_components[size_t(pos.index)].get();
    pos = pos.index + 1 < qsizetype(m_components.size()) ? POSITION(pos.index + 1) : POSITION();
    return component;
}

CComponentIO* CProcMethod::GetComponent(const CString& name) const
{
    const qsizetype i = indexOf(name);
    return i < 0 ? nullptr : m_components[size_t(i)].get();
}

// The raw pointer is owned from here on, so the caller must not delete it or pass one that the
// method already holds.
void CProcMethod::AddOrReplaceComponent(CComponentIO* component)
{
    AddOrReplaceComponent(std::unique_ptr<CComponentIO>(component));
}

void CProcMethod::AddOrReplaceComponent(std::unique_ptr<CComponentIO> component)
{
    if (!component)
        return;
    const qsizetype i = indexOf(component->ComponentName());
    // Assigning over the slot destroys the old component but keeps its place in the order.
    if (i >= 0)
        m_components[size_t(i)] = std::move(component);
    else
        m_components.push_back(std::move(component));
}

BOOL CProcMethod::RenameComponent(const CString& oldName, const CString& newName)
{
    const qsizetype i = indexOf(oldName);
    if (i < 0 || newName.isEmpty())
        return false;
    // This comes before the duplicate test, which would otherwise find the component itself and
    // refuse an unchanged name.
    if (oldName == newName)
        return true;
    // Of two components with one name, only the first could be found by name.
    if (indexOf(newName) >= 0)
        return false;
    m_components[size_t(i)]->ComponentName(newName);
    return true;
}

BOOL CProcMethod::DeleteComponent(const CString& name)
{
    const qsizetype i = indexOf(name);
    if (i < 0)
        return false;
    m_components.erase(m_components.begin() + i);
    return true;
}

void CProcMethod::DeleteAllComponents() { m_components.clear(); }

CProgram* CProcMethod::GetProgram(int i) { return itemAt(m_programs, i); }
const CProgram* CProcMethod::GetProgram(int i) const { return itemAt(m_programs, i); }
CProgram* CProcMethod::InsertProgram(int i) { return insertAt(m_programs, i); }
void CProcMethod::DeleteProgram(int i) { removeAt(m_programs, i); }

CReport* CProcMethod::GetReport(int i) { return itemAt(m_reports, i); }
const CReport* CProcMethod::GetReport(int i) const { return itemAt(m_reports, i); }
CReport* CProcMethod::InsertReport(int i) { return insertAt(m_reports, i); }
void CProcMethod::DeleteReport(int i) { removeAt(m_reports, i); }

CSummaryReport* CProcMethod::GetSummaryReport(int i) { return itemAt(m_summaryReports, i); }
const CSummaryReport* CProcMethod::GetSummaryReport(int i) const { return itemAt(m_summaryReports, i); }
CSummaryReport* CProcMethod::InsertSummaryReport(int i) { return insertAt(m_summaryReports, i); }
void CProcMethod::DeleteSummaryReport(int i) { removeAt(m_summaryReports, i); }

bool CProcMethod::SameContent(const CProcMethod& o) const
{
    // The sizes must match before the loop, which uses one index for both vectors.
    if (m_components.size() != o.m_components.size())
        return false;
    // Compares the components themselves, since comparing the unique pointers would compare
    // addresses. Order counts: A, B differs from B, A.
    for (size_t i = 0; i < m_components.size(); ++i)
        if (!(*m_components[i] == *o.m_components[i]))
            return false;
    // The header comparison includes the change stamp, so two methods with equal settings but
    // different stamps count as different.
    return m_header == o.m_header && m_rawFileName == o.m_rawFileName && m_options == o.m_options
        && m_peakDetection == o.m_peakDetection && m_peakPurity == o.m_peakPurity
        && m_specEnhance == o.m_specEnhance && m_librarySearch == o.m_librarySearch
        && m_constraints == o.m_constraints && m_programs == o.m_programs && m_reports == o.m_reports
        && m_summaryReports == o.m_summaryReports;
}
