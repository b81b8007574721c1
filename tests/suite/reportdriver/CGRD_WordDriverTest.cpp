/*
 * Runs the report driver from template to printed page. The fixture saves a sample method and a
 * data-source list that names it; runReport then opens a template, runs the named steps and lets
 * CreateDataDoc fill the report. Pages go to the printer and, when the list has signature
 * captions, to a PDF in the data folder, and the tests read the text of both back. Initialize has
 * to come before a template is opened, and PrintWhenResolvingStep before CreateDataDoc if the
 * report is to be printed.
 */
#include "suite/reportdriver/CGRD_WordDriver.h"

#include "suite/methodmodel/CProcMethod.h"
#include "suite/reportdriver/CDataSourceList.h"

#include "support/PdfText.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPrinter>
#include <QTextDocument>

namespace {

const QString kDefaultTemplate = QStringLiteral(MEVRICK_SHIPPED_TEMPLATES "/") + CGRD_WordDriver::DefaultTemplateName;

// A method with several components whose settings differ from the defaults, and both views
// filled in.
CProcMethod sampleMethod()
{
    CProcMethod m;
    m.Header().WriteDesc("Caffeine in beverages");
    m.GetOptions()->Record().VoidTime = 0.75;
    m.GetOptions()->InsertLevel(0)->LevelName("Dil 1");
    auto caffeine = std::make_unique<CComponentIO>("Caffeine");
    caffeine->Record().ExpectedRT = 4.25;
    caffeine->Record().ComponentType = COMPONENT_TARGET;
    caffeine->Record().CalibrationCurve = 1;
    caffeine->ISTDReference("Caffeine-d9");
    // The range list gets its size first; element 0 is assigned after that.
    caffeine->NumMassRanges(1);
    (*caffeine)[0] = {194.5, 195.5};
    *caffeine->InsertCalLevel(0) = CLevel("Cal-Low", 0.5);
    *caffeine->InsertQCLevel(0) = CLevel("QC-Mid", 2.5, 15);
    // The method takes over the component and leaves the pointer empty, so the settings have to be
    // made before this call.
    m.AddOrReplaceComponent(std::move(caffeine));
    auto istd = std::make_unique<CComponentIO>("Caffeine-d9");
    istd->Record().ComponentType = COMPONENT_ISTD;
    istd->Record().ExpectedRT = 4.21;
    istd->Record().PeakDetectionAlgorithm = PEAK_DETECTION_ONDREL;
    m.AddOrReplaceComponent(std::move(istd));
    m.AddOrReplaceComponent(std::make_unique<CComponentIO>("Theobromine <b>&"));
    m.GetPeakDetection()->Record().RTWindowEnd = 12.5;
    m.GetLibrarySearchOptions()->Record().MaxHits = 7;
    *m.GetLibrarySearchOptions()->InsertSearchListItem(0) = "mainlib";
    m.InsertProgram(0)->ProgramName("limsexport");
    m.InsertReport(0)->Name("/srv/templates/Sample.grd");
    return m;
}

class CGRD_WordDriverTest : public ::testing::Test
{
protected:
    // Members are initialised in the order of declaration, and the paths below call env.path(), so
    // env has to stay above them.
    TestEnvironment env;
    CGRD_WordDriver driver;
    QString copyPath = env.path("tmp/TempProc.pmd");
    QString listPath = env.path("tmp/DSList.txt");
    QString dataFolder = env.path("data");

    // Saves the method at copyPath before the list that names that path is written, because
    // CreateDataDoc refuses a list whose method copy is absent. The default of no signature lists
    // gives a report without a PDF. The fixed time makes the PDF name end in _261217090507.
    void writeMethodAndList(const CDataSourceList::SignatureLists& lists = {})
    {
        CProcMethod m = sampleMethod();
        m.FileName(copyPath);
        ASSERT_NE(m.SaveToDisk(), 0);
        const CDataSourceList list = CDataSourceList::Build(kDefaultTemplate, dataFolder, QDateTime(QDate(2026, 12, 17), QTime(9, 5, 7)),
                                                            lists, copyPath, "ann", "Ann Analyst");
        CString error;
        ASSERT_TRUE(list.Write(listPath, error)) << error.toStdString();
    }
    // Returns the full path so that a call can stand directly in an OpenTemplate argument. An
    // existing file of the same name is replaced.
    QString writeFile(const QString& relative, const QByteArray& content)
    {
        const QString path = env.path(relative);
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(content);
        return path;
    }
    // The report's steps as the method report runs them; the first failing step's error.
    CString runReport(const QString& templatePath)
    {
        // The || chain stops at the first step that fails, so GetLastError still holds that step's
        // message and no later step runs. PrintWhenResolvingStep stands before CreateDataDoc
        // because printing happens while the report is filled. The list is closed before the
        // template, and an empty string means that each step succeeded.
        if (!driver.OpenTemplate(templatePath, CGRD_WordDriver::StartUpStep)
            || !driver.RunMacro(CGRD_WordDriver::AutoCloseDataDocStep) || !driver.RunMacro(CGRD_WordDriver::PrintWhenResolvingStep)
            || !driver.CreateDataDoc(listPath) || !driver.RunMacro(CGRD_WordDriver::CloseDataSourceListStep)
            || !driver.RunMacro(CGRD_WordDriver::CloseTemplateStep))
            return driver.GetLastError();
        return {};
    }
};

TEST_F(CGRD_WordDriverTest, TheDefaultTemplatePrintsTheWholeMethodToThePdfAndThePrinter)
{
    ASSERT_TRUE(QFileInfo(kDefaultTemplate).isFile()) << "the build copies the shipped template";
    // Two captions ask for a saved PDF and two meanings for a signature section. The second
    // signature has neither note nor signer.
    writeMethodAndList({{{"Analyst", "Reviewer"}, {"Performed by", "Approved by"}, {"Signed on paper"}, {"Ann Analyst"}}});
    QPrinter printer(QPrinter::HighResolution);
    // A QPrinter in PDF format writes its pages to a file, so what was "printed" can be read back
    // without a device.
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString printed = env.path("printer/out.pdf");
    printer.setOutputFileName(printed);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                                      QPageLayout::Millimeter));
    // The driver gets the address of the printer, which therefore has to live until the last
    // report has run.
    driver.SetPrinter(&printer);
    ASSERT_TRUE(driver.Initialize());
    ASSERT_EQ(runReport(kDefaultTemplate), "");

    // The name comes from the default template's file name and the time put into the list by
    // writeMethodAndList.
    const QString saved = dataFolder + "/ProcessingMethod2_261217090507.pdf";
    ASSERT_TRUE(QFileInfo(saved).isFile());
    const QString text = PdfText(saved);
    for (const char* expected :
         {"Processing Method Report", "Caffeine in beverages", "Component: Caffeine", "Component: Caffeine-d9",
          "Component: Theobromine <b>&", "Expected retention time (min)", "4.25", "4.21", "Quadratic", "Ondrel",
          "Cal-Low", "QC-Mid", "194.5", "195.5", "Void time (min)", "0.75", "Dil 1", "Retention time window end (min)",
          "12.5", "mainlib", "limsexport", "/srv/templates/Sample.grd", "Signatures", "Analyst",
          "Approved by", "Signed on paper", "ann (Ann Analyst)"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    EXPECT_EQ(PdfText(printed), text) << "the printer gets the same pages";

    const qint64 size = QFileInfo(saved).size();
    // The list still holds the same time, so the second run arrives at the same PDF name and has
    // to stop there. The unchanged size shows that the first file was not rewritten.
    EXPECT_EQ(runReport(kDefaultTemplate), "The report file " + saved + " already exists.");
    EXPECT_EQ(QFileInfo(saved).size(), size) << "a saved report is never replaced";
}

TEST_F(CGRD_WordDriverTest, WithoutSignaturesNoPdfIsSavedAndNoSignatureSectionPrinted)
{
    writeMethodAndList();
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(env.path("printer/out.pdf"));
    driver.SetPrinter(&printer);
    ASSERT_TRUE(driver.Initialize());
    ASSERT_EQ(runReport(kDefaultTemplate), "");
    EXPECT_TRUE(QDir(dataFolder).entryList(QDir::Files).isEmpty());
    const QString text = PdfText(env.path("printer/out.pdf"));
    // Proves that the report was printed at all; otherwise the absence of "Signatures" below could
    // simply mean an empty page.
    EXPECT_TRUE(text.contains("Component: Caffeine-d9"));
    EXPECT_FALSE(text.contains("Signatures"));
}

TEST_F(CGRD_WordDriverTest, StepsAndTheirErrors)
{
    writeMethodAndList();
    const QString simple = writeFile("t/simple.html", "<p>{{#components}}{{name}} {{/components}}</p>");
    // Still before Initialize, so even a good template is refused.
    EXPECT_FALSE(driver.OpenTemplate(simple, CGRD_WordDriver::StartUpStep));
    EXPECT_EQ(driver.GetLastError(), "The report engine is not initialised.");
    ASSERT_TRUE(driver.Initialize());

    // Initialised but without a template: a step and CreateDataDoc both fail, and the message
    // quotes the step's text "PrintWhenResolvingData".
    EXPECT_FALSE(driver.RunMacro(CGRD_WordDriver::PrintWhenResolvingStep));
    EXPECT_EQ(driver.GetLastError(), "The step \"PrintWhenResolvingData\" needs an open template.");
    EXPECT_FALSE(driver.CreateDataDoc(listPath));
    EXPECT_FALSE(driver.OpenTemplate(env.path("t/missing.html"), CGRD_WordDriver::StartUpStep));
    EXPECT_TRUE(driver.GetLastError().contains("does not exist"));
    // The unclosed section is found on opening, before there are any method values.
    const QString broken = writeFile("t/broken.html", "<p>{{#components}}</p>");
    EXPECT_FALSE(driver.OpenTemplate(broken, CGRD_WordDriver::StartUpStep));
    EXPECT_TRUE(driver.GetLastError().contains("the section \"components\" is not closed"));

    EXPECT_FALSE(driver.OpenTemplate(simple, "AutoOpen")) << "a start-up step that does not exist";
    EXPECT_EQ(driver.GetLastError(), "The report engine has no step \"AutoOpen\".");
    EXPECT_FALSE(driver.RunMacro("FileSaveAs"));
    EXPECT_FALSE(driver.RunMacro("onstartup")) << "step names are exact";

    // With a template open, closing the list is still refused, because CreateDataDoc has not
    // opened one yet.
    ASSERT_TRUE(driver.OpenTemplate(simple, CGRD_WordDriver::StartUpStep));
    EXPECT_FALSE(driver.RunMacro(CGRD_WordDriver::CloseDataSourceListStep));
    EXPECT_EQ(driver.GetLastError(), "The step \"CloseDSLDoc\" needs an open data-source list.");

    // An unreadable data document, a method copy that is not there, a template naming a field
    // the method lacks: each refused, nothing left open.
    const QString garbage = writeFile("tmp/garbage.txt", "SaveAs=/etc/passwd\r\n");
    EXPECT_FALSE(driver.CreateDataDoc(garbage));
    EXPECT_TRUE(driver.GetLastError().contains("is damaged: line 1")) << driver.GetLastError().toStdString();
    EXPECT_FALSE(driver.CreateDataDoc(env.path("tmp/none.txt")));
    // The list stays intact while the file it names goes away. The error now concerns the method
    // copy rather than an open template, so the two refusals before it left the template open.
    QFile::remove(copyPath);
    EXPECT_FALSE(driver.CreateDataDoc(listPath));
    EXPECT_TRUE(driver.GetLastError().contains("The method copy")) << driver.GetLastError().toStdString();
    EXPECT_EQ(driver.DataDoc(), nullptr);
    // Puts the method copy back, so the next failure can come only from the template.
    writeMethodAndList();
    // Opening succeeds because the misspelt field is well formed. That it names nothing shows only
    // when CreateDataDoc has the method's values to look in.
    ASSERT_TRUE(driver.OpenTemplate(writeFile("t/typo.html", "{{method.descripton}}"), CGRD_WordDriver::StartUpStep));
    EXPECT_FALSE(driver.CreateDataDoc(listPath));
    EXPECT_TRUE(driver.GetLastError().contains("there is no field \"method.descripton\""));

    // Without PrintWhenResolvingData nothing is printed; the filled report stays open until
    // the data-source list is closed.
    ASSERT_TRUE(driver.OpenTemplate(simple, CGRD_WordDriver::StartUpStep));
    ASSERT_TRUE(driver.CreateDataDoc(listPath)) << driver.GetLastError().toStdString();
    ASSERT_NE(driver.DataDoc(), nullptr);
    // Each of the three components adds its name and a space, hence the space at the end. "<b>&"
    // appears as typed, so it went into the document as text and not as markup.
    EXPECT_EQ(driver.DataDoc()->toPlainText(), "Caffeine Caffeine-d9 Theobromine <b>& ");
    ASSERT_TRUE(driver.RunMacro(CGRD_WordDriver::CloseDataSourceListStep));
    EXPECT_EQ(driver.DataDoc(), nullptr);
    ASSERT_TRUE(driver.RunMacro(CGRD_WordDriver::CloseTemplateStep));
    // The first close left no template open, so the same step now fails.
    EXPECT_FALSE(driver.RunMacro(CGRD_WordDriver::CloseTemplateStep));
    driver.Cleanup();
    EXPECT_FALSE(driver.OpenTemplate(simple, CGRD_WordDriver::StartUpStep)) << "cleaned up: initialise again";
}

TEST_F(CGRD_WordDriverTest, APrinterThatCannotPrintFailsTheReport)
{
    writeMethodAndList();
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    // "plain" becomes an ordinary file two lines below, so no folder can be made beneath it and
    // the printer cannot create its output.
    printer.setOutputFileName(env.path("plain") + "/cannot/be/made.pdf");
    writeFile("plain", "a file where the printer's folder would be");
    driver.SetPrinter(&printer);
    ASSERT_TRUE(driver.Initialize());
    EXPECT_TRUE(runReport(kDefaultTemplate).contains("printer")) << driver.GetLastError().toStdString();
    // A failed print must not leave the filled report open.
    EXPECT_EQ(driver.DataDoc(), nullptr);

    // PDF format with no output file name has to count as having no printer. The new printer takes
    // effect without another Initialize.
    QPrinter nowhere;
    nowhere.setOutputFormat(QPrinter::PdfFormat);
    driver.SetPrinter(&nowhere);
    EXPECT_EQ(runReport(kDefaultTemplate), "No printer is available: choose one in Print Setup.");
}

}
