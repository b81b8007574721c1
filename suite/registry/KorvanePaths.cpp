/*
 * Finds the suite's folders and files by asking the settings first and the disk second.
 * configured() picks the setting, folder() adds a default under Documents and creates what is
 * missing, and existingFile() has no default and creates nothing. The install and lab library
 * folders are checked in their own getters because folder() would create them. A getter writes
 * `out` just before it answers true, so a failure leaves the caller's value alone, and nothing is
 * kept here between calls.
 */
#include "suite/registry/KorvanePaths.h"

#include "suite/registry/CKRegKey.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
// The user's setting wins over the machine's; empty counts as not set.
QString configured(const QString& name, std::initializer_list<HKEY> hives = {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE})
{
    // The order of the list is the precedence: a key that does not open, a missing value or a
    // blank one passes the question to the next hive. The text is trimmed and normalised, so "
    // /data/x/ " comes back as "/data/x".
    for (HKEY hive : hives) {
        CKRegKey key;
        QString value;
        if (key.Open(hive, QStringLiteral("Korvane")) && key.QueryString(name, value) && !value.trimmed().isEmpty())
            return QDir::cleanPath(value.trimmed());
    }
    return {};
}

bool folder(const QString& setting, const QString& defaultName, CString& out,
            std::initializer_list<HKEY> hives = {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE})
{
    QString path = configured(setting, hives);
    if (path.isEmpty()) {
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (documents.isEmpty())
            return false;
        path = documents + QStringLiteral("/Korvane/") + defaultName;
    }
    // mkpath() also succeeds for a folder that is already there, so this one call covers both
    // cases.
    if (!QDir().mkpath(path) || !QFileInfo(path).isDir())
        return false;
    out = path;
    return true;
}

bool existingFile(const QString& setting, CString& out)
{
    const QString path = configured(setting);
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return false;
    out = path;
    return true;
}
}

bool GetKorvaneDataPath(CString& out) { return folder(QStringLiteral("DataPath"), QStringLiteral("Data"), out); }
bool GetKorvaneMethodPath(CString& out) { return folder(QStringLiteral("MethodPath"), QStringLiteral("Methods"), out); }
bool GetKorvaneTemplatesPath(CString& out)
{
    return folder(QStringLiteral("TemplatesPath"), QStringLiteral("Templates"), out);
}
bool GetZorbelReportProgramPathName(CString& out) { return existingFile(QStringLiteral("ReportProgramPath"), out); }
bool GetKorvaneHTMLHelpFile(CString& out) { return existingFile(QStringLiteral("HTMLHelpFile"), out); }

bool GetKorvanePath(CString& out)
{
    QString path = configured(QStringLiteral("InstallPath"));
    if (path.isEmpty()) {
        QStringList candidates;
        // The program folder is known only once the application object exists. A program in
        // /opt/k/bin gives the candidate /opt/k/share/korvane.
        if (QCoreApplication::instance())
            candidates << QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/korvane"));
        candidates << QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("korvane"),
                                                QStandardPaths::LocateDirectory);
        for (const QString& candidate : candidates) {
            if (QFileInfo(candidate).isDir()) {
                path = candidate;
                break;
            }
        }
    }
    // A configured path that is not a folder fails here; the candidates are tried only when the
    // setting is empty.
    if (path.isEmpty() || !QFileInfo(path).isDir())
        return false;
    out = path;
    return true;
}

// With the user hive alone in the list, a machine value under this name is ignored and the default
// under Documents applies.
bool GetKorvaneUserLibraryPath(CString& out)
{
    return folder(QStringLiteral("UserLibraryPath"), QStringLiteral("UserLibraries"), out, {HKEY_CURRENT_USER});
}

bool GetKorvaneLibraryPath(CString& out)
{
    const QString path = configured(QStringLiteral("LibraryPath"), {HKEY_LOCAL_MACHINE});
    if (path.isEmpty() || !QFileInfo(path).isDir())
        return false;
    out = path;
    return true;
}

bool GetZorbelReportTemplateExtension(CString& out)
{
    out = QStringLiteral("*.grd");
    return true;
}

bool GetZorbelReportTemplateFilter(CString& out)
{
    out = QStringLiteral("Report Templates (*.grd)|*.grd|");
    return true;
}
