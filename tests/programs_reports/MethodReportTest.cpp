// File > Print: the method report dialog, its two engines, the audit trail and the private
// temporary folder, driven as a user does (the menu command, the dialog's controls by id).
#include "app/CMevrickApp.h"
#include "document/CMevrickDoc.h"
#include "frame/CMainFrame.h"
#include "framework/CDialog.h"
#include "framework/CStringTable.h"
#include "framework/CWinApp.h"
#include "framework/CWndHelpers.h"
#include "resources/CommandIds.h"
#include "resources/MethodReportTemplates.h"
#include "resources/ResourceIds.h"
#include "suite/methodmodel/CProcMethod.h"
#include "support/PdfText.h"
#include "support/program/ProgramFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QRegularExpression>

#include <functional>

#include <pwd.h>
#include <unistd.h>

namespace {

const QString kSuiteFolder = QStringLiteral(MEVRICK_SUITE_FOLDER);
const QString kDefaultTemplate = kSuiteFolder + "/Templates/ProcessingMethod2.html";

// A missing or unreadable file gives an empty array, so a caller cannot tell it from an empty
// file.
QByteArray ReadBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QJsonArray Texts(const QStringList& texts) { return QJsonArray::fromStringList(texts); }

// Sets the suite's settings and a temporary folder of its own before the program starts. A test
// then writes its policy or the report program's path, calls StartOnMethod, and prints through
// Print, or through RunPrint when it queues its own prompts. What happened is read from the
// printed PDF, the data folder, the audit trail and whatever is left in the temporary folder.
class MethodReportTest : public ProgramFixture
{
public:
    void SetUp() override
    {
        // Every report attempt makes its private folder under here, so the tests see what is left.
        QDir().mkpath(tmp);
        // The variable belongs to the whole process, so the old value is kept for TearDown to put
        // back for later tests.
        m_oldTmp = qgetenv("TMPDIR");
        qputenv("TMPDIR", tmp.toLocal8Bit());
        SetMachineSetting("Korvane/InstallPath", kSuiteFolder);
        SetUserSetting("Korvane/DataPath", dataFolder);
        // The help file needs to exist but not to be real help; the tests look at what was asked
        // for, not at its content.
        SetUserSetting("Korvane/HTMLHelpFile", WriteFile("help/korvane.html", "help"));
    }
    void TearDown() override { qputenv("TMPDIR", m_oldTmp); }

    // The rights policy's signature lists of the print right (authorisation off).
    void UseSignatures(const QStringList& captions, const QStringList& meanings, const QStringList& notes = {},
                       const QStringList& signers = {})
    {
        // A list left out by the caller is written as an empty array, so the policy has all four
        // lists in any case.
        WritePolicy({{"authorization", false},
                     {"signatures", QJsonObject{{"57607", QJsonObject{{"captions", Texts(captions)},
                                                                     {"meanings", Texts(meanings)},
                                                                     {"notes", Texts(notes)},
                                                                     {"signers", Texts(signers)}}}}}});
    }

    // Starts the program on a method of several components with both views filled in; the
    // report's printer writes a PDF file.
    void StartOnMethod()
    {
        // The method is built and saved before the program starts, then opened from disk as any
        // other file. An ASSERT that fails in here leaves this helper alone, not the test that
        // called it.
        CProcMethod m;
        m.Header().WriteDesc("Caffeine in beverages");
        m.GetOptions()->Record().CalibrationMode = 1;
        // Values such as 0.75, 4.25, 3.5 and 12.5 are looked for as plain text in the printed
        // report, so changing one here means changing the list in the first test too.
        m.GetOptions()->Record().VoidTime = 0.75;
        auto caffeine = std::make_unique<CComponentIO>("Caffeine");
        caffeine->Record().ComponentType = COMPONENT_TARGET;
        caffeine->Record().ExpectedRT = 4.25;
        caffeine->NumMassRanges(1);
        (*caffeine)[0] = {194.5, 195.5};
        *caffeine->InsertCalLevel(0) = CLevel("Cal-Low", 0.5);
        // The pointer is moved into the method and is empty afterwards, so the component has to be
        // complete by now.
        m.AddOrReplaceComponent(std::move(caffeine));
        auto theobromine = std::make_unique<CComponentIO>("Theobromine");
        theobromine->Record().ComponentType = COMPONENT_TARGET;
        theobromine->Record().ExpectedRT = 3.5;
        theobromine->Record().PeakDetectionAlgorithm = PEAK_DETECTION_ONDREL;
        m.AddOrReplaceComponent(std::move(theobromine));
        m.GetPeakDetection()->Record().RTWindowEnd = 12.5;
        m.GetLibrarySearchOptions()->Record().MaxHits = 7;
        m.InsertProgram(0)->ProgramName("limsexport");
        m.FileName(env.path("methods/caffeine.pmd"));
        // SaveToDisk returns 0 on failure; stopping here keeps a failed save from looking like a
        // failed open.
        ASSERT_NE(m.SaveToDisk(), 0);
        ASSERT_TRUE(Start());
        // Set before the document is opened, since an unexpected warning would come up while it
        // loads.
        CMevrickDoc::SetWarningBits(0x8000);   // the method has too few calibration levels
        ASSERT_NE(app->OpenDocumentFile(m.FileName()), nullptr);
        AfxPumpMessages();
        // The printer is the application's, so its output can be sent to a file only once the
        // program runs.
        app->GetPrinter()->setOutputFileName(printed);
    }

    // File > Print from the menu; `work` handles the report dialog as the user does, and the
    // messages it brings up are answered OK (a null text: any text).
    void Print(std::function<void(CDialog&)> work, const QStringList& messages = {})
    {
        // The dialog and its messages are queued first, because they come up while RunPrint is
        // still inside the command.
        prompts->ExpectDialog(IDD_METHOD_REPORT, std::move(work));
        for (const QString& text : messages)
            prompts->ExpectMessage(IDOK, text);
        RunPrint();
    }
    void RunPrint()
    {
        Frame()->RouteCommand(ID_FILE_PRINT);
        AfxPumpMessages();
    }
    static QString TemplateField(const CDialog& d) { return GetDlgItemText(&d, IDC_METHOD_REPORT_TEMPLATE); }
    // The report is made during the click itself. Afterwards the dialog has ended if the report
    // succeeded, and stays open if, for example, the template field was empty.
    static void Ok(CDialog& d) { ASSERT_TRUE(ClickDlgButton(&d, IDC_GENERATE_METHOD_REPORT)); }
    static std::function<void(CDialog&)> OkWith(const QString& templatePath)
    {
        // The path is captured by value, because the handler runs after this function has
        // returned.
        return [templatePath](CDialog& d) {
            SetDlgItemText(&d, IDC_METHOD_REPORT_TEMPLATE, templatePath);
            Ok(d);
        };
    }

    // "description|detail|text3" of the committed events, oldest first.
    QStringList Events() const
    {
        QStringList out;
        for (const QVariantMap& r : Audit().Rows("events"))
            out << QStringList{r.value("description").toString(), r.value("detail").toString(),
                               r.value("text3").toString()}.join('|');
        return out;
    }
    QStringList EventsNamed(const QString& description) const
    {
        // The bar after the name makes the match cover the whole description: "Word failed" would
        // not find "Word failed to generate Method report.|...". The name is escaped because such
        // descriptions contain full stops.
        return Events().filter(QRegularExpression("^" + QRegularExpression::escape(description) + "\\|"));
    }
    // Hidden entries are listed too, so a leftover whose name starts with a dot is also noticed.
    QStringList LeftInTmp() const { return QDir(tmp).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden); }

    QString WriteFile(const QString& relative, const QByteArray& content)
    {
        const QString path = env.path(relative);
        QFile f(path);
        // An existing file of the same name is replaced. The file is closed as the function
        // returns, so the program can read the full content at once.
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(content);
        return path;
    }

    // A stand-in report program: records its arguments, one a line, then the data-source list
    // it was given as it was while the program ran, and ends with the exit code.
    QString ReportProgramStub(int exitCode)
    {
        // The second argument is the data-source list, which is gone after the report, so the
        // script has to copy it while it runs. Carriage returns are stripped so that the lines
        // compare as plain text. The script appends to the record, so a second run would show as
        // extra lines.
        const QString path = WriteFile("bin/report-program",
                                       QString("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '%1'; done\n"
                                               "tr -d '\\r' < \"$2\" >> '%1'\nexit %2\n")
                                           .arg(record)
                                           .arg(exitCode)
                                           .toUtf8());
        // Without the owner's execute permission the script could not be started as a program.
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        return path;
    }
    QStringList Recorded() const
    {
        QFile f(record);
        f.open(QIODevice::ReadOnly);
        // Empty parts are skipped, so the line break at the end adds no entry to the count.
        return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    }

    // These paths use env from the base class, which is constructed before them, so they are ready
    // when SetUp runs.
    QString tmp = env.path("tmp");
    QString dataFolder = env.path("data");
    QString printed = env.path("printer/out.pdf");
    QString record = env.path("bin/record.txt");

private:
    QByteArray m_oldTmp;
};

TEST_F(MethodReportTest, TheDefaultTemplatePrintsTheWholeMethodWithItsSignaturesToAPdfTheTrailTracks)
{
    // The signature lists make this a signed print, which is what puts a copy of the report into
    // the data folder.
    UseSignatures({"Analyst", "Reviewer"}, {"Performed by", "Approved by"}, {"Signed on paper"}, {"Ann Analyst"});
    StartOnMethod();
    // The times before and after the print enclose the one in the file name. All three run from
    // year to second with a fixed width, so comparing them as text compares them as times.
    const QString before = QDateTime::currentDateTime().toString("yyMMddHHmmss");
    Print([](CDialog& d) {
        EXPECT_EQ(TemplateField(d), kDefaultTemplate) << "the shipped template before any other was used";
        Ok(d);
        EXPECT_TRUE(d.HasEnded());
    });
    const QString after = QDateTime::currentDateTime().toString("yyMMddHHmmss");

    const QStringList saved = QDir(dataFolder).entryList({"*.pdf"});
    ASSERT_EQ(saved.size(), 1);
    // The name is the template's base name, an underscore and twelve digits; the anchors at both
    // ends rule out anything else around them.
    const QRegularExpressionMatch name = QRegularExpression("^ProcessingMethod2_(\\d{12})\\.pdf$").match(saved[0]);
    ASSERT_TRUE(name.hasMatch()) << saved[0].toStdString();
    EXPECT_TRUE(name.captured(1) >= before && name.captured(1) <= after) << "named by the time of the print";
    const QString pdf = dataFolder + "/" + saved[0];
    const QString text = PdfText(pdf);
    for (const char* expected :
         {"Caffeine in beverages", "Component: Caffeine", "Component: Theobromine", "4.25", "3.5", "194.5", "195.5",
          "Cal-Low", "Ondrel", "Void time (min)", "0.75", "12.5", "limsexport", "Signatures", "Analyst", "Reviewer",
          "Approved by", "Signed on paper", "Ann Analyst"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    EXPECT_EQ(PdfText(printed).toStdString(), text.toStdString()) << "the printer gets the same pages";

    EXPECT_EQ(EventsNamed("Method report generated by WORD").size(), 1);
    // The path stands in quotes and the third field is empty, which gives the closing bar.
    EXPECT_EQ(EventsNamed("Saved Report file"), QStringList{"Saved Report file|\"" + pdf + "\"|"});
    const QList<QVariantMap> tracked = Audit().Rows("file_tracking");
    ASSERT_EQ(tracked.size(), 1);
    // The tracking table holds the file name without its folder, unlike the event above, which has
    // the full path.
    EXPECT_EQ(tracked[0].value("file_name"), saved[0]);
    // The private folder with the method copy must be removed after a successful print as well as
    // after a failed one.
    EXPECT_TRUE(LeftInTmp().isEmpty()) << LeftInTmp().join(", ").toStdString();
    EXPECT_FALSE(Doc()->IsModified());
}

TEST_F(MethodReportTest, WithoutSignaturesOnlyThePrinterGetsTheReport)
{
    // No policy is written here, so nothing asks for a signature and no copy is kept or tracked,
    // while the report itself is still audited.
    StartOnMethod();
    Print(Ok);
    EXPECT_TRUE(PdfText(printed).contains("Component: Caffeine"));
    EXPECT_FALSE(PdfText(printed).contains("Signatures"));
    EXPECT_TRUE(QDir(dataFolder).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(EventsNamed("Saved Report file").isEmpty());
    EXPECT_EQ(Audit().Count("file_tracking"), 0);
    EXPECT_EQ(EventsNamed("Method report generated by WORD").size(), 1);
}

TEST_F(MethodReportTest, TheTemplateFieldAndFolderAreRememberedAcrossRunsAlsoWhenEmpty)
{
    StartOnMethod();
    // The template prints just the component names, so finding them side by side in the PDF shows
    // that this template was used. The folder's name has a space to test that too.
    const QString mine = WriteFile("my templates/Mine.html", "<p>{{#components}}{{name}} {{/components}}</p>");
    // Read before browsing, because the choice of a file changes it.
    const QString templatesFolder = app->GetTemplatesPath();
    // The handler may capture by reference, as it runs inside RunPrint below, while these
    // variables still exist.
    prompts->ExpectDialog(IDD_METHOD_REPORT, [&](CDialog& d) {
        ASSERT_TRUE(ClickDlgButton(&d, IDC_BROWSE_REPORT_TEMPLATE));
        EXPECT_EQ(TemplateField(d), mine);
        Ok(d);
    });
    // This answers the Browse button, which is pressed inside the dialog, so it has to be queued
    // before RunPrint as well.
    prompts->ExpectFile(mine);
    RunPrint();
    const ScriptedPrompts::FileRequest browse = prompts->FileRequests().value(0);
    EXPECT_EQ(browse.title, "Open Report Template");
    EXPECT_EQ(browse.filter, "Template (*.html);;All Files (*.*)") << "no report program installed";
    EXPECT_EQ(browse.fileName, "*.html");
    EXPECT_EQ(browse.folder, templatesFolder);
    EXPECT_EQ(app->GetTemplatesPath(), env.path("my templates"));
    EXPECT_TRUE(PdfText(printed).contains("Caffeine Theobromine"));

    // The program is stopped and started again so that the remembered values have to come from the
    // stored settings and not from memory.
    Stop();
    StartOnMethod();
    Print(
        [&](CDialog& d) {
            EXPECT_EQ(TemplateField(d), mine) << "the template last used";
            SetDlgItemText(&d, IDC_METHOD_REPORT_TEMPLATE, "");
            Ok(d);
            EXPECT_FALSE(d.HasEnded()) << "the dialog stays open";
            // The dialog stays open after the message, so the handler has to close it, or the
            // print command would not return.
            d.reject();
        },
        {"No Template name entered. Unable to continue."});
    // An empty template field empties the remembered folder too.
    EXPECT_EQ(app->GetTemplatesPath(), "");
    EXPECT_TRUE(EventsNamed("Method report generated by WORD").size() == 1) << "only the first run's";

    Stop();
    StartOnMethod();
    // The third start tells a remembered empty field from one that was not set before, which would
    // show the shipped template.
    Print([](CDialog& d) {
        EXPECT_EQ(TemplateField(d), "") << "an empty field, not the default";
        ASSERT_TRUE(ClickDlgButton(&d, IDC_HELP_BUTTON));
        d.reject();
    });
    // If no help was shown, value(0) gives a default pair and the check fails without reading past
    // the end of the list.
    EXPECT_EQ(helpShown.value(0).second, int(IDD_METHOD_REPORT));
}

TEST_F(MethodReportTest, AReportProgramTemplateGoesToTheProgramWithAnArgumentList)
{
    // This setting, made before the start, switches the default template and the file filters to
    // the report program's kind.
    SetMachineSetting("Korvane/ReportProgramPath", ReportProgramStub(0));
    StartOnMethod();
    // A name that a shell would take apart; the same name with the extension in capitals is
    // not the program's and goes to the word-processor engine.
    const QString program = WriteFile("t/$(touch pwned); Method.grd", "report program template");
    const QString word = WriteFile("t/Method.GRD", "<p>{{#components}}{{name}} {{/components}}</p>");
    prompts->ExpectDialog(IDD_METHOD_REPORT, [&](CDialog& d) {
        EXPECT_EQ(TemplateField(d), kSuiteFolder + "/Templates/ProcessingMethod2.grd");
        ASSERT_TRUE(ClickDlgButton(&d, IDC_BROWSE_REPORT_TEMPLATE));
        // OkWith only builds a handler, so it is called at once with the dialog that is open.
        OkWith(program)(d);
    });
    // The empty answer picks no file; the browse is made for its titles and filters, and the path
    // comes from OkWith.
    prompts->ExpectFile(QString());
    RunPrint();
    const ScriptedPrompts::FileRequest browse = prompts->FileRequests().value(0);
    EXPECT_EQ(browse.filter, "Report Templates (*.grd);;Template (*.html);;All Files (*.*)");
    EXPECT_EQ(browse.fileName, "*.grd;*.html");

    const QStringList recorded = Recorded();
    // Nine lines are two arguments, the template and the list, followed by the seven lines of the
    // list itself.
    ASSERT_EQ(recorded.size(), 9);
    EXPECT_EQ(recorded[0], program);
    const QString list = recorded[1];
    EXPECT_EQ(QFileInfo(list).fileName(), "DSList.txt");
    EXPECT_EQ(recorded.mid(2, 4), (QStringList{"<REM  Start of Brennock Data Sample List file>", "<REPORT_FILES>",
                                               QFileInfo(list).absolutePath() + "/TempProc.pmd", "</REPORT_FILES>"}))
        << "no signature: seven lines, the method copy beside the list";
    // The list is gone by now, so its content can be checked only in the stub's record.
    EXPECT_FALSE(QFileInfo::exists(list));
    // A shell would have run the touch command in the template's name and left this file in the
    // working directory.
    EXPECT_FALSE(QFileInfo::exists("pwned"));
    EXPECT_TRUE(LeftInTmp().isEmpty());
    EXPECT_EQ(EventsNamed("Printed report using Zorbel").size(), 1);

    Print(OkWith(word));
    // The record is still nine lines long; as the stub appends, another run would have made it
    // longer.
    EXPECT_EQ(Recorded().size(), 9) << "the program did not run again";
    EXPECT_TRUE(PdfText(printed).contains("Caffeine Theobromine"));
    EXPECT_EQ(EventsNamed("Method report generated by WORD").size(), 1);
}

// A signed print of a changed method saves it first; the right to print does not give the right to
// save, so without it nothing is written and nothing is printed.
TEST_F(MethodReportTest, ASignedPrintDoesNotSaveForAUserWhoMayNotSave)
{
    // The policy names its users by login, so the test looks up the one it runs under.
    const QString login = QString::fromLocal8Bit(getpwuid(geteuid())->pw_name);
    WritePolicy({{"authorization", true},
                 {"users", QJsonObject{{login, QJsonObject{{"allowed", QJsonArray{6982, 57607}}}}}},
                 {"signatures", QJsonObject{{"57607", QJsonObject{{"captions", Texts({"Analyst"})},
                                                                 {"meanings", Texts({"Performed by"})}}}}}});
    StartOnMethod();
    // The bytes are taken from the opened file before the print, so even a save with the same
    // content but another layout would show.
    const QByteArray before = ReadBytes(Doc()->GetPathName());
    // The flag alone makes the document count as changed, which is enough for a signed print to
    // want to save it first. No report dialog is queued, because the refusal comes before it.
    Doc()->SetModifiedFlag(true);
    // Refused as File > Save is: the rights service tells the user when its warnings are on.
    RunPrint();
    EXPECT_EQ(ReadBytes(Doc()->GetPathName()), before);
    EXPECT_FALSE(QFileInfo::exists(printed));
    // A save would have cleared the flag, so this confirms from the document's side that none took
    // place.
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_TRUE(EventsNamed("Method report generated by WORD").isEmpty());
}

TEST_F(MethodReportTest, EachFailureIsToldAndAuditedAndLeavesNothingBehind)
{
    // With a signature asked for, a successful print would leave a PDF in the data folder, so the
    // empty folder checked below means something.
    UseSignatures({"Analyst"}, {});
    // The stub still records its call but ends with 3, which the program has to treat as a
    // failure.
    SetMachineSetting("Korvane/ReportProgramPath", ReportProgramStub(3));
    StartOnMethod();
    const QString missing = env.path("t/missing.html");
    // The section is opened but not closed, so the template exists but cannot be used.
    const QString broken = WriteFile("t/broken.html", "<p>{{#components}}</p>");
    const QString failing = WriteFile("t/Method.grd", "x");
    // The message is compared from its start and the audit detail from its end, because the rest
    // can hold text that varies, such as the path of the temporary folder.
    struct Case
    {
        QString templatePath, message, event, eventDetail;
    };
    const Case cases[] = {
        {missing, "Unable to locate Template file. Unable to continue.",
         "Unable to print report. Could not locate Template file", "\"" + missing + "\""},
        {broken, "Word failed to generate Method report.\n\nThe template " + broken + " cannot be used.",
         "Word failed to generate Method report.", "DSList.txt"},
        {failing, "Zorbel failed to generate Method report.", "Zorbel failed to generate Method report.",
         "\"" + failing + "\""},
    };
    // The null text accepts any message, so a wrong one does not stop the loop; the texts are
    // compared afterwards, in the same order as the cases.
    for (const Case& c : cases)
        Print(OkWith(c.templatePath), {QString()});
    ASSERT_EQ(prompts->Messages().size(), 3);
    for (int i = 0; i < 3; ++i) {
        const Case& c = cases[i];
        EXPECT_TRUE(prompts->Messages()[i].startsWith(c.message)) << prompts->Messages()[i].toStdString();
        const QStringList events = EventsNamed(c.event);
        // Stops the test if the event is missing, because the next line reads the first entry.
        ASSERT_EQ(events.size(), 1) << c.event.toStdString();
        // The fields are joined with bars as description, detail and text3, so index 1 is the
        // detail.
        EXPECT_TRUE(events[0].split('|').value(1).endsWith(c.eventDetail)) << events[0].toStdString();
    }
    // The stub's exit code has to reach the user in the message.
    EXPECT_TRUE(prompts->Messages()[2].endsWith("ended with exit code 3.")) << prompts->Messages()[2].toStdString();
    EXPECT_TRUE(EventsNamed("Method report generated by WORD").isEmpty());
    EXPECT_TRUE(EventsNamed("Printed report using Zorbel").isEmpty());
    EXPECT_TRUE(EventsNamed("Saved Report file").isEmpty()) << "no report file was made";
    EXPECT_TRUE(QDir(dataFolder).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(LeftInTmp().isEmpty()) << LeftInTmp().join(", ").toStdString();

    // No temporary folder can be made: the method copy cannot be written, nothing is printed.
    qputenv("TMPDIR", WriteFile("not-a-folder", "x").toLocal8Bit());
    Print(OkWith(broken), {"An error occured in creating temporary copy of Processing method. Unable to continue."});
    // The broken template was used again on purpose: had the engine run, it would have failed and
    // added a second event. The count stays at the one from the loop.
    EXPECT_EQ(EventsNamed("Word failed to generate Method report.").size(), 1) << "the engine never ran";
}

}
