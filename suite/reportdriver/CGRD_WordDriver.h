#pragma once

#include "framework/Types.h"
#include "suite/reportdriver/CReportTemplate.h"

#include <memory>

class QPrinter;
class QTextDocument;

// The word-processor report engine. A template is an HTML file with fields (CReportTemplate);
// the engine fills it from the data-source list and the method copy the list names
// (MethodReportValues) and lays the result out with Qt's text document, page numbers at the
// foot of each page.
//
// The method report drives it in this order:
//   Initialize
//   OpenTemplate(template, "OnStartUp")     reads and checks the template, then runs its
//                                           start-up step
//   RunMacro("AutomaticallyCloseDataDoc")   the filled report is closed as soon as it is output
//   RunMacro("PrintWhenResolvingData")      the filled report goes to the printer when made
//   CreateDataDoc(data-source list)         reads the list and the method copy, fills the
//                                           template; saves it as the list's "SaveAs=" PDF file
//                                           when the list names one (never replacing a file
//                                           that is there), and prints it when asked
//   RunMacro("CloseDSLDoc")                 closes the data-source list (and the filled report)
//   RunMacro("CloseTemplate")               closes the template
//   Cleanup
//
// The steps:
//   "OnStartUp"                  needs an open template; forgets the choices below
//   "AutomaticallyCloseDataDoc"  needs an open template
//   "PrintWhenResolvingData"     needs an open template
//   "CloseDSLDoc"                needs an open data-source list
//   "CloseTemplate"              needs an open template; closes the data-source list too
// Any other name is an error. Every operation answers FALSE on failure with GetLastError
// saying what went wrong; a failed operation leaves what was open as it was, except that a
// failed CreateDataDoc leaves no data-source list open.
class CGRD_WordDriver
{
public:
    static inline const CString StartUpStep = QStringLiteral("OnStartUp");
    static inline const CString AutoCloseDataDocStep = QStringLiteral("AutomaticallyCloseDataDoc");
    static inline const CString PrintWhenResolvingStep = QStringLiteral("PrintWhenResolvingData");
    static inline const CString CloseDataSourceListStep = QStringLiteral("CloseDSLDoc");
    static inline const CString CloseTemplateStep = QStringLiteral("CloseTemplate");

    // The name of the shipped default template, in "Templates" under the suite's folder.
    static inline const CString DefaultTemplateName = QStringLiteral("ProcessingMethod2.html");
    // The open-file filter of its templates.
    static inline const CString TemplateFilter = QStringLiteral("Template (*.html)|*.html|All Files (*.*)|*.*||");

    CGRD_WordDriver();
    ~CGRD_WordDriver();
    CGRD_WordDriver(const CGRD_WordDriver&) = delete;
    CGRD_WordDriver& operator=(const CGRD_WordDriver&) = delete;

    // Non-zero when reports can be made: the application's GUI object exists.
    BOOL Initialize();
    BOOL OpenTemplate(const CString& templatePath, const CString& startUpStep);
    BOOL RunMacro(const CString& step);
    BOOL CreateDataDoc(const CString& dataSourceListPath);
    // Closes whatever is open; the engine can be initialised again.
    void Cleanup();

    // The printer that "PrintWhenResolvingData" prints on, as Print Setup chose it; not owned,
    // it must outlive the report. None: the system's default printer. The saved PDF file takes
    // its paper, margins and resolution, so that it holds the pages the printer gets (A4 without
    // a printer set).
    void SetPrinter(QPrinter* printer) { m_printer = printer; }

    CString GetLastError() const { return m_error; }

    // The filled report while it is open (the data-source list read and not yet closed), else
    // nullptr.
    const QTextDocument* DataDoc() const { return m_dataDoc.get(); }

private:
    BOOL Fail(const CString& error);
    BOOL SavePdf(const QString& path);
    BOOL Print();
    void CloseDataSourceList();

    bool m_initialized = false;
    CString m_templatePath;          // empty: no template open
    CReportTemplate m_template;
    bool m_autoCloseDataDoc = false;
    bool m_printWhenResolving = false;
    bool m_dataSourceListOpen = false;
    std::unique_ptr<QTextDocument> m_dataDoc;
    QPrinter* m_printer = nullptr;
    CString m_error;
};
