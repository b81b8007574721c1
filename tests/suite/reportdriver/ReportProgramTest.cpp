/*
 * Exercises how report templates are recognised, how the report program is launched and how long
 * its temporary folder lives. The launch tests run a small shell script that appends its arguments
 * and the content of the data-source list to a record file, which is then read back. Folder
 * objects live in inner blocks, so the checks after a block see what the destructor left on disk.
 * The list path handed to the program points into that folder, so the folder object must outlive
 * the run.
 */
#include "suite/reportdriver/CReportTempFolder.h"
#include "suite/reportdriver/ReportProgram.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

TEST(ReportProgramTest, TemplatesOfTheReportProgramByTheirExactExtension)
{
    struct Case { const char* path; bool expected; };
    // The extension is compared with its case and only at the end of the path: a folder called
    // a.grd lends nothing to the file Method in it, and x.y.grd counts by its last suffix. A bare
    // "grd" without a dot is accepted too.
    const Case cases[] = {
        {"/srv/templates/Method.grd", true}, {"Method.GRD", false}, {"Method.Grd", false},
        {"/srv/templates/Method.html", false}, {"/a.grd/Method", false}, {"x.y.grd", true}, {"grd", true},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bool(IsReportProgramTemplate(c.path)), c.expected) << c.path;
}

class ReportProgramRunTest : public ::testing::Test
{
protected:
    // Must stay declared before record, whose initialiser calls it: members are initialised in
    // declaration order.
    TestEnvironment env;
    QString record = env.path("stub/record.txt");

    // A stand-in report program: records each argument on a line, and what the data-source
    // list held while it ran, then ends with the given code.
    QString stub(int exitCode)
    {
        const QString path = env.path("stub/report-program");
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        // The quoted "$@" keeps an argument with spaces whole, and "$2" is the list path, so the
        // script relies on the order template, then list. The first arg() fills both places of %1,
        // the second fills %2.
        f.write(QString("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '%1'; done\n"
                        "cat \"$2\" >> '%1'\nexit %2\n")
                    .arg(record)
                    .arg(exitCode)
                    .toUtf8());
        // Closed before the launch so that the script is written out and the system does not
        // refuse to run a file still open for writing.
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        return path;
    }
    // Empty lines are dropped, so an empty argument would not show here. The script only appends:
    // a second run in one test would add to the lines of the first.
    QStringList recorded()
    {
        QFile f(record);
        f.open(QIODevice::ReadOnly);
        return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    }
};

TEST_F(ReportProgramRunTest, StartedWithAnArgumentListAndAwaitedTheFilesGoneAfterwards)
{
    QString folderPath, listPath, copyPath;
    {
        CReportTempFolder folder;
        ASSERT_TRUE(folder.IsValid()) << folder.ErrorText().toStdString();
        folderPath = folder.Path();
        listPath = folder.DataSourceListPath();
        copyPath = folder.MethodCopyPath();
        EXPECT_EQ(QFileInfo(listPath).fileName(), "DSList.txt");
        EXPECT_EQ(QFileInfo(copyPath).fileName(), "TempProc.pmd");
        const QFileDevice::Permissions access = QFileInfo(folderPath).permissions();
        EXPECT_TRUE(access.testFlags(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        // Qt keeps the group's rights in 0x0070 and those of all others in 0x0007, so the masked
        // value must be zero.
        EXPECT_EQ(access & 0x0077, 0) << "no access for the group or others";
        CReportTempFolder other;
        EXPECT_NE(other.Path(), folderPath) << "every attempt has its own folder";

        QFile list(listPath);
        ASSERT_TRUE(list.open(QIODevice::WriteOnly));
        list.write("the list\r\n");
        list.close();
        QFile(listPath).copy(copyPath);

        // A template whose name a shell would take apart runs as one argument.
        const QString templatePath = "/srv/My Templates/$(touch pwned); Method.grd";
        CString error;
        ASSERT_TRUE(RunReportProgram(stub(0), templatePath, listPath, error)) << error.toStdString();
        // The list was written with "\r\n"; splitting at "\n" leaves the "\r" on its line.
        EXPECT_EQ(recorded(), (QStringList {templatePath, listPath, "the list\r"})) << "the list was there while it ran";
        EXPECT_FALSE(QFileInfo::exists("pwned"));
    }
    EXPECT_FALSE(QFileInfo::exists(folderPath));
    EXPECT_FALSE(QFileInfo::exists(listPath));
    EXPECT_FALSE(QFileInfo::exists(copyPath));
}

TEST_F(ReportProgramRunTest, AFailingOrMissingProgramIsReportedAndTheFolderStillGoes)
{
    QString folderPath;
    {
        CReportTempFolder folder;
        folderPath = folder.Path();
        // The temporary QFile closes at the end of the statement and leaves an empty list, which
        // is enough for the script's cat to succeed.
        QFile(folder.DataSourceListPath()).open(QIODevice::WriteOnly);
        CString error;
        EXPECT_FALSE(RunReportProgram(stub(3), "t.grd", folder.DataSourceListPath(), error));
        EXPECT_TRUE(error.endsWith("ended with exit code 3.")) << error.toStdString();
        EXPECT_FALSE(RunReportProgram(env.path("stub/missing-program"), "t.grd", folder.DataSourceListPath(), error));
        EXPECT_TRUE(error.contains("could not be started")) << error.toStdString();
        EXPECT_FALSE(RunReportProgram("", "t.grd", folder.DataSourceListPath(), error));
        EXPECT_EQ(error, "The report program is not installed.");
        // Removes the folder ahead of the destructor, which then meets a folder that is already
        // gone.
        ASSERT_TRUE(folder.Remove());
        EXPECT_FALSE(QFileInfo::exists(folderPath)) << "removed at once when asked";
        EXPECT_TRUE(folder.Remove()) << "a second removal has nothing to do";
    }
    EXPECT_FALSE(QFileInfo::exists(folderPath));
}

}
