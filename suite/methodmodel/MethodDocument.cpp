/*
 * Adds the header-plus-body layout to the plain JSON file functions. Loading parses the file,
 * reads and checks the header, and gives out the body only when the header passed. Saving stamps
 * type and version into the header and writes it ahead of the body. Failures come back as codes,
 * with the reason in `detail`.
 */
#include "suite/methodmodel/MethodDocument.h"

#include "suite/methodmodel/CHeader.h"
#include "suite/methodmodel/MethodFile.h"
#include "suite/methodmodel/MethodJson.h"
#include "suite/methodmodel/MethodTypes.h"

namespace methodmodel {

CString currentLogonName()
{
    // The first variable with a non-empty value wins, so an empty USER still falls through to
    // LOGNAME.
    for (const char* variable : {"USER", "LOGNAME", "USERNAME"}) {
        const QString name = qEnvironmentVariable(variable);
        if (!name.isEmpty())
            return name;
    }
    return CString();
}

int checkHeader(const CHeader& header, int expectedType, int currentVersion, CString& detail)
{
    if (expectedType >= 0 && header.FileType() != expectedType) {
        detail = QStringLiteral("file type %1, expected %2").arg(header.FileType()).arg(expectedType);
        return FILE_ERROR_NOT_METHOD_FILE;
    }
    if (header.FormatVersion() > currentVersion) {
        detail = QStringLiteral("format version %1, this reader knows up to %2").arg(header.FormatVersion()).arg(currentVersion);
        return FILE_ERROR_NEWER_VERSION;
    }
    // Versions start at 1: with currentVersion 3, versions 1 to 3 pass, 4 is newer and 0 is
    // damaged.
    if (header.FormatVersion() < 1) {
        detail = QStringLiteral("format version %1").arg(header.FormatVersion());
        return FILE_ERROR_DAMAGED;
    }
    return FILE_ERROR_NONE;
}

int loadDocument(const CString& path, bool mustBeWritable, int expectedType, int currentVersion,
                 const char* bodyKey, json::Document& document, CHeader& header, json::Value& body,
                 CString& detail)
{
    int error = readDocument(path, mustBeWritable, document, detail);
    if (error != FILE_ERROR_NONE)
        return error;
    const json::Value root = document.root();
    if (!MethodJson::read(root.member("header"), header, detail)) {
        // The reader's path starts inside the header, so "fileType: missing" becomes
        // "header.fileType: missing".
        detail = QStringLiteral("header.") + detail;
        return FILE_ERROR_DAMAGED;
    }
    error = checkHeader(header, expectedType, currentVersion, detail);
    if (error != FILE_ERROR_NONE)
        return error;
    body = root.member(bodyKey);
    if (!body.isObject()) {
        detail = QStringLiteral("%1: missing or not an object").arg(QLatin1String(bodyKey));
        return FILE_ERROR_DAMAGED;
    }
    return FILE_ERROR_NONE;
}

int saveDocument(const CString& path, const CHeader& header, int fileType, int version, const char* bodyKey,
                 const std::function<void(json::Writer&)>& writeBody, CString& detail)
{
    // Type and version are set on a copy, so the caller's header stays unchanged, also when
    // writing fails.
    CHeader written = header;
    written.FileType(fileType);
    written.FormatVersion(version);
    return writeDocument(path, [&](json::Writer& out) {
        out.beginObject();
        out.key("header");
        MethodJson::write(out, written);
        out.key(bodyKey);
        writeBody(out);
        out.endObject();
    }, detail);
}

}
