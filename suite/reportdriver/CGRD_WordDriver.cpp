/*
 * Fills a report template with a method's values and delivers the result as a PDF file, on a
 * printer, or both. The calls build on each other: Initialize(), OpenTemplate(), RunMacro() for
 * the optional steps, then CreateDataDoc(), with Cleanup() returning to the start. The start-up
 * step switches automatic closing and printing off, so the steps that switch them on must come
 * after it. Each of the first four calls clears m_error on entry, and a failure leaves its reason
 * there.
 */
#include "suite/reportdriver/CGRD_WordDriver.h"

#include "suite/methodmodel/CProcMethod.h"
#include "suite/methodmodel/MethodStrings.h"
#include "suite/reportdriver/MethodReportValues.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <QTextDocument>
#include <QUrl>

namespace {
// No report template comes near this; a larger file is refused before it is read.
constexpr qint64 kMaxTemplateBytes = 16 * 1024 * 1024;
}

CGRD_WordDriver::CGRD_WordDriver() = default;
CGRD_WordDriver::~CGRD_WordDriver() = default;

// Returns false so that a caller can store the reason and leave in one statement. The text set by
// SavePdf() or Print() thus survives until CreateDataDoc() returns.
BOOL CGRD_WordDriver::Fail(const CString& error)
{
    m_error = error;
    return false;
}

BOOL CGRD_WordDriver::Initialize()
{
    m_error.clear();
    // Laying out a QTextDocument needs the fonts of a QGuiApplication. The cast fails for a plain
    // QCoreApplication and also when no application object exists.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return Fail(QStringLiteral("The report engine needs the program's window system, which is not running."));
    m_initialized = true;
    return true;
}

BOOL CGRD_WordDriver::OpenTemplate(const CString& templatePath, const CString& startUpStep)
{
    m_error.clear();
    if (!m_initialized)
        return Fail(QStringLiteral("The report engine is not initialised."));
    const QFileInfo info(templatePath);
    if (!info.isFile())
        return Fail(QStringLiteral("The template %1 does not exist.").arg(templatePath));
    QFile file(templatePath);
    if (info.size() > kMaxTemplateBytes)
        return Fail(QStringLiteral("The template %1 is larger than %2 bytes.").arg(templatePath).arg(kMaxTemplateBytes));
    if (!file.open(QIODevice::ReadOnly))
        return Fail(QStringLiteral("The template %1 cannot be read: %2").arg(templatePath, file.errorString()));
    // Parsed into a local object, so a file that cannot be used leaves the template opened before,
    // and its document, in place.
    CReportTemplate parsed;
    CString error;
    if (!parsed.Parse(QString::fromUtf8(file.readAll()), error))
        return Fail(QStringLiteral("The template %1 cannot be used. %2").arg(templatePath, error));

    m_template = std::move(parsed);
    m_templatePath = info.absoluteFilePath();
    // A document still held was made from the former template, so it goes before the step runs. If
    // RunMacro() refuses the step, the call answers false although the new template is already
    // open.
    CloseDataSourceList();
    return RunMacro(startUpStep);
}

BOOL CGRD_WordDriver::RunMacro(const CString& step)
{
    m_error.clear();
    // Names and preconditions are checked before anything changes. Since unknown steps end here,
    // the last branch of the chain below can only be the closing of the template.
    const bool needsTemplate = step == StartUpStep || step == AutoCloseDataDocStep || step == PrintWhenResolvingStep
                            || step == CloseTemplateStep;
    if (!needsTemplate && step != CloseDataSourceListStep)
        return Fail(QStringLiteral("The report engine has no step \"%1\".").arg(step));
    if (needsTemplate && m_templatePath.isEmpty())
        return Fail(QStringLiteral("The step \"%1\" needs an open template.").arg(step));

    if (step == StartUpStep) {
        m_autoCloseDataDoc = false;
        m_printWhenResolving = false;
    } else if (step == AutoCloseDataDocStep) {
        m_autoCloseDataDoc = true;
    } else if (step == PrintWhenResolvingStep) {
        m_printWhenResolving = true;
    } else if (step == CloseDataSourceListStep) {
        // Asks the flag and not the document, because automatic closing drops the document while
        // the list still counts as open.
        if (!m_dataSourceListOpen)
            return Fail(QStringLiteral("The step \"%1\" needs an open data-source list.").arg(step));
        CloseDataSourceList();
    } else {
        CloseDataSourceList();
        // An empty path is what marks "no template open" for the other methods. The two switches
        // keep their values until the next start-up step or Cleanup().
        m_templatePath.clear();
        m_template = CReportTemplate();
    }
    return true;
}

BOOL CGRD_WordDriver::CreateDataDoc(const CString& dataSourceListPath)
{
    m_error.clear();
    if (m_templatePath.isEmpty())
        return Fail(QStringLiteral("The data document needs an open template."));
    CDataSourceList list;
    CString error;
    if (!CDataSourceList::Read(dataSourceListPath, list, error))
        return Fail(error);
    CProcMethod method(list.MethodCopy, CProcMethod::OPEN_READ_ONLY);
    if (method.IsError())
        return Fail(QStringLiteral("The method copy %1 cannot be read. %2")
                        .arg(list.MethodCopy, MethodFileErrorText(method.GetErrorCode())));
    CString html;
    if (!m_template.Render(MethodReportValues(method, list), html, error))
        return Fail(QStringLiteral("The template %1 cannot be filled. %2").arg(m_templatePath, error));

    auto doc = std::make_unique<QTextDocument>();
    // Relative names in the template, such as images, resolve against this address. The closing
    // slash is needed: without it the last folder would count as a file name and be dropped. It is
    // set before the HTML so that it holds when the content is loaded.
    doc->setBaseUrl(QUrl::fromLocalFile(QFileInfo(m_templatePath).absolutePath() + QLatin1Char('/')));
    doc->setHtml(html);
    // Stored before the output starts because SavePdf() and Print() work on m_dataDoc. Up to here
    // a failure leaves the previous document as it was.
    m_dataDoc = std::move(doc);
    m_dataSourceListOpen = true;
    // An empty SaveAs or a printing switch that is off counts as success. The PDF comes first, and
    // if it fails nothing is printed; if printing fails, the PDF already saved stays on disk while
    // the document is dropped.
    if (!(list.SaveAs.isEmpty() || SavePdf(list.SaveAs)) || !(!m_printWhenResolving || Print())) {
        CloseDataSourceList();
        return false;
    }
    if (m_autoCloseDataDoc)
        m_dataDoc.reset();
    return true;
}

BOOL CGRD_WordDriver::SavePdf(const QString& path)
{
    // A report file already there may be tracked by the audit trail: it is never replaced.
    if (QFileInfo::exists(path))
        return Fail(QStringLiteral("The report file %1 already exists.").arg(path));
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return Fail(QStringLiteral("The folder of the report file %1 cannot be made.").arg(path));
    // Written whole or not at all: a PDF file that the audit trail tracks is never half there.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return Fail(QStringLiteral("The report file %1 cannot be written: %2").arg(path, file.errorString()));
    {
        // The writer lives in its own block because it must have finished the PDF and let go of
        // the file before commit() is called.
        QPdfWriter writer(&file);
        writer.setTitle(m_dataDoc->metaInformation(QTextDocument::DocumentTitle));
        writer.setCreator(QStringLiteral("Mevrick"));
        // The saved report has the pages the printer gets: its paper, margins and resolution.
        if (m_printer) {
            writer.setResolution(m_printer->resolution());
            writer.setPageLayout(m_printer->pageLayout());
        } else {
            writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                             QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
        }
        m_dataDoc->print(&writer);
    }
    if (!file.commit())
        return Fail(QStringLiteral("The report file %1 cannot be written: %2").arg(path, file.errorString()));
    return true;
}

BOOL CGRD_WordDriver::Print()
{
    // Owns the fallback printer for the length of this call; m_printer itself is not changed, so
    // the system default is looked up anew next time.
    std::unique_ptr<QPrinter> systemDefault;
    QPrinter* printer = m_printer;
    if (!printer) {
        systemDefault = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer = systemDefault.get();
    }
    // Without a print system Qt offers a PDF printer; with no file named it would print nowhere.
    const bool nowhere = printer->outputFormat() == QPrinter::NativeFormat ? printer->printerName().isEmpty()
                                                                          : printer->outputFileName().isEmpty();
    if (nowhere)
        return Fail(QStringLiteral("No printer is available: choose one in Print Setup."));
    if (!printer->isValid())
        return Fail(QStringLiteral("The printer %1 cannot be used.").arg(printer->printerName()));
    m_dataDoc->print(printer);
    // print() returns nothing, so the state is the only sign of a job that went wrong.
    if (printer->printerState() == QPrinter::Error)
        return Fail(QStringLiteral("The printer %1 reported an error.").arg(printer->printerName()));
    return true;
}

// Leaves the template and the switches alone, so CreateDataDoc() can run again with another list.
// Calling it with nothing open does no harm.
void CGRD_WordDriver::CloseDataSourceList()
{
    m_dataDoc.reset();
    m_dataSourceListOpen = false;
}

// Afterwards OpenTemplate() is refused until Initialize() has run again. m_error is kept, so the
// reason of an earlier failure can still be read.
void CGRD_WordDriver::Cleanup()
{
    CloseDataSourceList();
    m_templatePath.clear();
    m_template = CReportTemplate();
    m_autoCloseDataDoc = false;
    m_printWhenResolving = false;
    m_initialized = false;
}
