#include "suite/methodmodel/MethodFile.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>

#include "suite/methodmodel/CBaseIO.h"

namespace methodmodel {

bool isWritableFile(const CString& path)
{
    const QFileInfo info(path);
    constexpr auto anyWrite = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    return info.isWritable() && (info.permissions() & anyWrite);
}

int readDocument(const CString& path, bool mustBeWritable, QJsonObject& root, CString& detail)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists()) {
        detail = QStringLiteral("no file at %1").arg(path);
        return FILE_ERROR_NOT_FOUND;
    }
    if (!info.isFile()) {
        detail = QStringLiteral("not a regular file");
        return FILE_ERROR_NOT_METHOD_FILE;
    }
    if (info.size() > CBaseIO::MaxFileSize) {
        detail = QStringLiteral("file of %1 bytes is larger than %2").arg(info.size()).arg(CBaseIO::MaxFileSize);
        return FILE_ERROR_DAMAGED;
    }
    if (mustBeWritable && !isWritableFile(path)) {
        detail = QStringLiteral("file is read-only");
        return FILE_ERROR_CANNOT_WRITE;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        detail = file.errorString();
        return FILE_ERROR_CANNOT_READ;
    }
    // Never more than the limit, even when the size changed since it was asked.
    const QByteArray bytes = file.read(CBaseIO::MaxFileSize + 1);
    if (bytes.size() > CBaseIO::MaxFileSize) {
        detail = QStringLiteral("file is larger than %1 bytes").arg(CBaseIO::MaxFileSize);
        return FILE_ERROR_DAMAGED;
    }
    if (file.error() != QFileDevice::NoError) {
        detail = file.errorString();
        return FILE_ERROR_CANNOT_READ;
    }

    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
        detail = parseError.error != QJsonParseError::NoError
            ? QStringLiteral("not JSON: %1 at offset %2").arg(parseError.errorString()).arg(parseError.offset)
            : QStringLiteral("not a JSON object");
        return FILE_ERROR_NOT_METHOD_FILE;
    }
    root = document.object();
    if (!root.value(QLatin1String("header")).isObject()) {
        detail = QStringLiteral("no header");
        return FILE_ERROR_NOT_METHOD_FILE;
    }
    return FILE_ERROR_NONE;
}

int writeDocument(const CString& path, const QJsonObject& root, CString& detail)
{
    if (path.isEmpty()) {
        detail = QStringLiteral("no file name");
        return FILE_ERROR_CANNOT_WRITE;
    }
    // QSaveFile replaces the file by renaming, which would get past a read-only file.
    if (QFileInfo::exists(path) && !isWritableFile(path)) {
        detail = QStringLiteral("file is read-only");
        return FILE_ERROR_CANNOT_WRITE;
    }
    const QByteArray bytes = QJsonDocument(root).toJson(QJsonDocument::Compact);
    // A file the reader would refuse is not written at all.
    if (bytes.size() > CBaseIO::MaxFileSize) {
        detail = QStringLiteral("method of %1 bytes is larger than %2").arg(bytes.size()).arg(CBaseIO::MaxFileSize);
        return FILE_ERROR_WRITE_FAILED;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        detail = file.errorString();
        return FILE_ERROR_CANNOT_WRITE;
    }
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        detail = file.errorString();
        file.cancelWriting();
        return FILE_ERROR_WRITE_FAILED;
    }
    return FILE_ERROR_NONE;
}

}
