/*
 * Builds, writes and reads back the text list that carries a report's files, signature lines and
 * creator. Build() fills the object, Lines() turns it into text, Write() stores that text and
 * Read() takes it apart again. Lines() and Read() share the constants for the fixed lines and must
 * agree on their order. Values are escaped on the way out and unescaped on the way in, so the
 * separators found in the file are those that Lines() put there.
 */
#include "suite/reportdriver/CDataSourceList.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSaveFile>

namespace {
const QString kFirstLine = QStringLiteral("<REM  Start of Brennock Data Sample List file>");
const QString kFilesOpen = QStringLiteral("<REPORT_FILES>");
const QString kFilesClose = QStringLiteral("</REPORT_FILES>");
const QString kSaveAs = QStringLiteral("SaveAs=");
const QString kSignaturesOpen = QStringLiteral("<SIGNATURES>");
const QString kSignaturesClose = QStringLiteral("</SIGNATURES>");
const QString kCreatedOpen = QStringLiteral("<CREATEDBY>");
const QString kCreatedClose = QStringLiteral("</CREATEDBY>");
constexpr qint64 kMaxListBytes = 4 * 1024 * 1024;

CString entry(const CStringArray& list, qsizetype i) { return i < list.size() ? list.at(i) : CString(); }

// The fields of a ";"-separated line; an escaped ";" stays inside its field.
CStringArray splitFields(const QString& line)
{
    // Starting with one empty field means that an empty line yields one field, and "a;b;" yields
    // three, the last one empty.
    CStringArray fields {QString()};
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        // The pair is copied with its backslash, because unescaping before the split would turn an
        // escaped ";" into a separator. The line a\;b;c is first cut into a\;b and c, and only
        // then does the first field become a;b.
        if (c == u'\\' && i + 1 < line.size()) {
            fields.back() += c;
            fields.back() += line.at(++i);
        } else if (c == u';') {
            fields << QString();
        } else {
            fields.back() += c;
        }
    }
    for (QString& f : fields)
        f = CDataSourceList::Unescape(f);
    return fields;
}

// The date and time as the user's locale writes them, to the second.
QString localeDateTime(const QDateTime& now)
{
    const QLocale locale = QLocale::system();
    QString time = locale.timeFormat(QLocale::LongFormat);
    // The long format is used for its seconds, but it can also carry the zone as a run of "t":
    // "HH:mm:ss t" becomes "HH:mm:ss".
    time.remove(QRegularExpression(QStringLiteral("\\s*\\bt+\\b\\s*")));   // no time zone
    return locale.toString(now.date(), QLocale::ShortFormat) + QLatin1Char(' ') + locale.toString(now.time(), time.trimmed());
}
}

// The backslash has to be escaped as well: C:\new is written as C:\\new, since otherwise
// Unescape() would read its \n as a line feed.
CString CDataSourceList::Escape(const CString& field)
{
    QString out;
    out.reserve(field.size());
    for (const QChar c : field) {
        switch (c.unicode()) {
        case '\\': out += QLatin1String("\\\\"); break;
        case ';': out += QLatin1String("\\;"); break;
        case '\r': out += QLatin1String("\\r"); break;
        case '\n': out += QLatin1String("\\n"); break;
        default: out += c;
        }
    }
    return out;
}

CString CDataSourceList::Unescape(const CString& field)
{
    QString out;
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        const QChar c = field.at(i);
        // A backslash with nothing after it is kept as it is. Before a character other than "r" or
        // "n" it is dropped and the character stays, which covers both "\\" and "\;".
        if (c != u'\\' || i + 1 == field.size()) {
            out += c;
            continue;
        }
        const QChar next = field.at(++i);
        out += next == u'r' ? QChar(u'\r') : next == u'n' ? QChar(u'\n') : next;
    }
    return out;
}

// Only the last extension is removed, so "Assay.v2.grd" gives a name starting with "Assay.v2_".
// The time goes down to the second: two calls for the same template within one second give the
// same path.
CString CDataSourceList::PdfPath(const CString& dataFolder, const CString& templatePath, const QDateTime& now)
{
    QString folder = dataFolder;
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder + QFileInfo(templatePath).completeBaseName() + QLatin1Char('_')
         + now.toString(QStringLiteral("yyMMddHHmmss")) + QStringLiteral(".pdf");
}

CDataSourceList CDataSourceList::Build(const CString& templatePath, const CString& dataFolder, const QDateTime& now,
                                       const SignatureLists& lists, const CString& methodCopyPath,
                                       const CString& logonUser, const CString& fullName)
{
    // The lists arrive with notes before signers, while Signature holds the signer before the
    // note. The names bound here keep the two apart; a change to either order must be matched in
    // the loop below.
    const auto& [captions, meanings, notes, signers] = lists;
    CDataSourceList list;
    if (!captions.isEmpty())
        list.SaveAs = PdfPath(dataFolder, templatePath, now);
    list.MethodCopy = methodCopyPath;
    // Captions decide on the PDF path and the number of lines, meanings on the section itself.
    // Three captions and one meaning give three lines, two of them without a meaning; captions
    // without meanings give a PDF path but no section; meanings without captions give an empty
    // section.
    list.HasSignatureSection = !meanings.isEmpty();
    if (list.HasSignatureSection) {
        for (qsizetype i = 0; i < captions.size(); ++i)
            list.Signatures << Signature {captions.at(i), entry(meanings, i), entry(signers, i), entry(notes, i)};
    }
    list.LogonUser = logonUser;
    list.FullName = fullName;
    list.CreatedOn = localeDateTime(now);
    return list;
}

CStringArray CDataSourceList::Lines() const
{
    CStringArray lines {kFirstLine, kFilesOpen};
    if (!SaveAs.isEmpty())
        lines << kSaveAs + Escape(SaveAs);
    // The path must be set beforehand: its line is written even when empty, and Read() refuses an
    // empty line in this place.
    lines << Escape(MethodCopy) << kFilesClose;
    if (HasSignatureSection) {
        lines << kSignaturesOpen;
        for (const Signature& s : Signatures)
            lines << QStringList {Escape(s.caption), Escape(s.meaning), Escape(s.signer), Escape(s.note)}.join(u';');
        lines << kSignaturesClose;
    }
    // The empty fourth text produces the closing ";", which Read() checks as a fourth, empty
    // field.
    lines << kCreatedOpen << QStringList {Escape(LogonUser), Escape(FullName), Escape(CreatedOn), QString()}.join(u';')
          << kCreatedClose;
    return lines;
}

BOOL CDataSourceList::Write(const CString& path, CString& error) const
{
    // QSaveFile writes to a temporary file and puts it in place on commit(), so a failure leaves
    // an existing list untouched. An error during a write makes commit() fail, which is why the
    // loop does not check each one.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        error = file.errorString();
        return false;
    }
    for (const QString& line : Lines())
        file.write(line.toUtf8() + "\r\n");
    if (!file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}

BOOL CDataSourceList::Read(const CString& path, CDataSourceList& out, CString& error)
{
    QFile file(path);
    if (!QFileInfo(path).isFile()) {
        error = QStringLiteral("The data-source list %1 does not exist.").arg(path);
        return false;
    }
    if (file.size() > kMaxListBytes || !file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("The data-source list %1 cannot be read.").arg(path);
        return false;
    }
    QString text = QString::fromUtf8(file.read(kMaxListBytes));
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    CStringArray lines = text.split(QLatin1Char('\n'));
    // The final line end leaves one empty piece after the split. Just that one is removed, so a
    // further blank line at the end is reported as damage.
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    for (QString& line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }

    // Index of the line being looked at, counted from 0, while messages count from 1. expect()
    // moves it only on a match, so a failure names the offending line. Past the end, next() gives
    // an empty text.
    qsizetype at = 0;
    auto fail = [&](const QString& expected) {
        error = QStringLiteral("The data-source list %1 is damaged: line %2 should be %3.").arg(path).arg(at + 1).arg(expected);
        return false;
    };
    auto next = [&]() { return at < lines.size() ? lines.at(at) : QString(); };
    auto expect = [&](const QString& line) {
        if (at >= lines.size() || lines.at(at) != line)
            return fail(QLatin1Char('"') + line + QLatin1Char('"'));
        ++at;
        return true;
    };

    CDataSourceList list;
    if (!expect(kFirstLine) || !expect(kFilesOpen))
        return false;
    if (next().startsWith(kSaveAs)) {
        list.SaveAs = Unescape(next().mid(kSaveAs.size()));
        ++at;
    }
    if (at >= lines.size() || next().isEmpty() || next() == kFilesClose)
        return fail(QStringLiteral("the path of the method copy"));
    list.MethodCopy = Unescape(lines.at(at++));
    if (!expect(kFilesClose))
        return false;
    if (next() == kSignaturesOpen) {
        ++at;
        list.HasSignatureSection = true;
        // The bound is needed because next() keeps giving empty texts past the end; a section that
        // is never closed then fails in expect() below.
        while (at < lines.size() && next() != kSignaturesClose) {
            const CStringArray f = splitFields(lines.at(at));
            if (f.size() != 4)
                return fail(QStringLiteral("a signature line of four fields"));
            list.Signatures << Signature {f[0], f[1], f[2], f[3]};
            ++at;
        }
        if (!expect(kSignaturesClose))
            return false;
    }
    if (!expect(kCreatedOpen))
        return false;
    const CStringArray created = splitFields(next());
    // When the file ends early, splitFields() gets an empty text and returns one field, so the
    // size test fails before created[3] is touched.
    if (created.size() != 4 || !created[3].isEmpty())
        return fail(QStringLiteral("the creation line \"user;full name;date and time;\""));
    ++at;
    list.LogonUser = created[0];
    list.FullName = created[1];
    list.CreatedOn = created[2];
    if (!expect(kCreatedClose))
        return false;
    if (at != lines.size())
        return fail(QStringLiteral("the end of the file"));
    out = list;
    return true;
}
