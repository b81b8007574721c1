/*
 * Checks the text file that tells the report driver which method copy to print, where to save a
 * PDF and who signed. Build turns paths, a clock value and four parallel signature lists into a
 * CDataSourceList; Lines shows its text, Write stores it and Read parses it back. The tests
 * compare the lines with literal expectations, send a list through Write and Read, and give Read
 * damaged texts that it must refuse by line number.
 */
#include "suite/reportdriver/CDataSourceList.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

// A fixed clock makes the names predictable. Hour, minute and second have one digit each, so the
// stamp 261217090507 also shows the zero padding.
const QDateTime kNow(QDate(2026, 12, 17), QTime(9, 5, 7));
const QString kTemplate = "/srv/templates/Method.grd";
const QString kCopy = "/tmp/r/TempProc.pmd";

QStringList lines(const CDataSourceList::SignatureLists& lists, const QString& user = "ann",
                  const QString& fullName = "Ann Analyst")
{
    return CDataSourceList::Build(kTemplate, "/data", kNow, lists, kCopy, user, fullName).Lines();
}

// Builds the expected creation line: user, full name and time, each closed by ';'. The time text
// is taken from Build itself, so its format is not pinned here. Nothing is escaped, so this suits
// only names without ';', backslash or line breaks.
QString created(const QString& user = "ann", const QString& fullName = "Ann Analyst")
{
    return user + ";" + fullName + ";" + CDataSourceList::Build(kTemplate, "/data", kNow, {}, kCopy, user, fullName).CreatedOn
         + ";";
}

const QString kHead = "<REM  Start of Brennock Data Sample List file>";

TEST(CDataSourceListTest, LinesFollowTheSignatureLists)
{
    struct Case
    {
        const char* what;
        // The order here differs from the order in a written line, which is
        // caption;meaning;signer;note. With note "note 1" and signer "Ann" the first line ends in
        // "Ann;note 1".
        CDataSourceList::SignatureLists lists;   // captions, meanings, notes, signers
        QStringList expected;
    };
    const QString saveAs = "SaveAs=/data/Method_261217090507.pdf";
    // Captions decide whether there is a SaveAs line, and meanings decide whether there is a
    // signature section. Inside the section the captions set the number of lines: two captions
    // with one note and one signer give "Reviewer;Approved;;" as the second line. The backslash is
    // doubled as well, so an escaped character can be told from a backslash in the text.
    const Case cases[] = {
        {"no signature: exactly seven lines", {},
         {kHead, "<REPORT_FILES>", kCopy, "</REPORT_FILES>", "<CREATEDBY>", created(), "</CREATEDBY>"}},
        {"captions without meanings: a PDF but no signature section", {{{"Analyst"}, {}, {}, {}}},
         {kHead, "<REPORT_FILES>", saveAs, kCopy, "</REPORT_FILES>", "<CREATEDBY>", created(), "</CREATEDBY>"}},
        {"meanings without captions: an empty section and no PDF", {{{}, {"Reviewed"}, {}, {}}},
         {kHead, "<REPORT_FILES>", kCopy, "</REPORT_FILES>", "<SIGNATURES>", "</SIGNATURES>", "<CREATEDBY>", created(),
          "</CREATEDBY>"}},
        {"shorter lists end their lines with empty fields",
         {{{"Analyst", "Reviewer"}, {"Performed", "Approved"}, {"note 1"}, {"Ann"}}},
         {kHead, "<REPORT_FILES>", saveAs, kCopy, "</REPORT_FILES>", "<SIGNATURES>", "Analyst;Performed;Ann;note 1",
          "Reviewer;Approved;;", "</SIGNATURES>", "<CREATEDBY>", created(), "</CREATEDBY>"}},
        {"more meanings than captions: one line per caption", {{{"Analyst"}, {"Performed", "Approved", "Extra"}, {}, {}}},
         {kHead, "<REPORT_FILES>", saveAs, kCopy, "</REPORT_FILES>", "<SIGNATURES>", "Analyst;Performed;;",
          "</SIGNATURES>", "<CREATEDBY>", created(), "</CREATEDBY>"}},
        {"a ';' or a line break cannot add a field or a line",
         {{{"A;B"}, {"line\r\nbreak"}, {"back\\slash"}, {"x"}}},
         {kHead, "<REPORT_FILES>", saveAs, kCopy, "</REPORT_FILES>", "<SIGNATURES>", "A\\;B;line\\r\\nbreak;x;back\\\\slash",
          "</SIGNATURES>", "<CREATEDBY>", created(), "</CREATEDBY>"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lines(c.lists), c.expected) << c.what;

    // The same escaping has to cover the creation line. A full name holding section tags on lines
    // of its own still gives seven lines, with the name kept on index 5.
    const QStringList hostile = lines({}, "eve;x", "Eve\n</CREATEDBY>\n<SIGNATURES>");
    ASSERT_EQ(hostile.size(), 7);
    EXPECT_TRUE(hostile[5].startsWith("eve\\;x;Eve\\n</CREATEDBY>\\n<SIGNATURES>;")) << hostile[5].toStdString();
}

TEST(CDataSourceListTest, PdfPathFromTheDataFolderTheTemplateAndTheClock)
{
    // The name is the template's file name without folder and last extension, then '_' and
    // yyMMddhhmmss. "My.Method.html" keeps "My.Method", a closing slash on the folder is not
    // doubled, and the year 2001 shortens to 01.
    EXPECT_EQ(CDataSourceList::PdfPath("/d/Data", "/t/Method.grd", kNow), "/d/Data/Method_261217090507.pdf");
    EXPECT_EQ(CDataSourceList::PdfPath("/d/Data/", "/t/My.Method.html", kNow), "/d/Data/My.Method_261217090507.pdf");
    EXPECT_EQ(CDataSourceList::PdfPath("/d", "Plain", QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6))),
              "/d/Plain_010203040506.pdf");
}

TEST(CDataSourceListTest, WrittenAsUtf8WithCrLfAndReadBackWhole)
{
    TestEnvironment env;
    // The texts hold a separator, a line break, a backslash and non-ASCII letters, so reading back
    // equal depends on both the escaping and the encoding.
    const CDataSourceList list = CDataSourceList::Build(
        kTemplate, "/data", kNow, {{{"Analyst;1", "Prüfer"}, {"Performed\nby", "Geprüft"}, {}, {"Ann"}}},
        env.path("tmp/TempProc.pmd"), "änn", "Ann \\ Analyst");
    const QString path = env.path("tmp/DSList.txt");
    CString error;
    ASSERT_TRUE(list.Write(path, error)) << error.toStdString();

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Both counts must equal the number of lines: the first shows a CRLF for every line, the
    // second that no other line feed slipped in, such as the one inside "Performed\nby".
    EXPECT_EQ(bytes.count("\r\n"), list.Lines().size());
    EXPECT_EQ(bytes.count('\n'), list.Lines().size()) << "no bare line feed";
    EXPECT_TRUE(bytes.endsWith("</CREATEDBY>\r\n"));
    // The literal is split because 'f' is a hex digit and would be taken into the escape before
    // it.
    EXPECT_TRUE(bytes.contains("Pr\xc3\xbc" "fer")) << "UTF-8";

    CDataSourceList back;
    ASSERT_TRUE(CDataSourceList::Read(path, back, error)) << error.toStdString();
    EXPECT_EQ(back, list);
    EXPECT_EQ(back.Signatures[0].caption, "Analyst;1");
    EXPECT_EQ(back.Signatures[0].meaning, "Performed\nby");
}

TEST(CDataSourceListTest, ADamagedListIsRefusedNamingTheLine)
{
    TestEnvironment env;
    const QString good = kHead + "\r\n<REPORT_FILES>\r\n/m.pmd\r\n</REPORT_FILES>\r\n<CREATEDBY>\r\nann;Ann;today;\r\n</CREATEDBY>\r\n";
    struct Case { const char* what; QString text; const char* line; };
    const Case cases[] = {
        {"another first line", QString(good).replace("Brennock", "Other"), "line 1"},
        {"no method copy", QString(good).replace("/m.pmd\r\n", ""), "line 3"},
        {"a signature line of three fields",
         QString(good).replace("<CREATEDBY>", "<SIGNATURES>\r\na;b;c\r\n</SIGNATURES>\r\n<CREATEDBY>"), "line 6"},
        {"an unclosed signature section", QString(good).replace("<CREATEDBY>", "<SIGNATURES>\r\n<CREATEDBY>"), "line 6"},
        {"a creation line with more fields", QString(good).replace("ann;Ann;today;", "ann;Ann;today;x;"), "line 6"},
        {"a line after the end", good + "more\r\n", "line 8"},
        {"cut short", good.left(good.indexOf("<CREATEDBY>")), "line 5"},
    };
    for (const Case& c : cases) {
        const QString path = env.path("DSList.txt");
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.text.toUtf8());
        f.close();
        CDataSourceList out;
        // A marker that must survive: a refused file may not leave the caller's list partly
        // filled.
        out.LogonUser = "untouched";
        CString error;
        EXPECT_FALSE(CDataSourceList::Read(path, out, error)) << c.what;
        EXPECT_TRUE(error.contains(c.line)) << c.what << ": " << error.toStdString();
        EXPECT_EQ(out.LogonUser, "untouched") << c.what;
    }
    // The good text itself reads, with LF line ends too.
    CDataSourceList out;
    CString error;
    QFile f(env.path("lf.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QString(good).replace("\r\n", "\n").toUtf8());
    f.close();
    EXPECT_TRUE(CDataSourceList::Read(env.path("lf.txt"), out, error)) << error.toStdString();
    EXPECT_EQ(out.MethodCopy, "/m.pmd");
    EXPECT_FALSE(CDataSourceList::Read(env.path("missing.txt"), out, error));
    EXPECT_TRUE(error.contains("does not exist"));
}

}
