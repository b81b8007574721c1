/*
 * Moves whole JSON documents between disk and memory under one size limit, which holds for reading
 * and writing alike. Reading goes from cheap checks on the path to opening, parsing and checking
 * that the root has a header object; each failure has its own code. Writing streams the text
 * through a counting callback into a SaveFile, which is committed only after everything was
 * written.
 */
#include "suite/methodmodel/MethodFile.h"

#include <QFile>
#include <QFileInfo>

#include "suite/methodmodel/CBaseIO.h"
#include "suite/methodmodel/SaveFile.h"

namespace methodmodel {

bool isWritableFile(const CString& path)
{
    // Both tests are needed: isWritable() alone can be true for a privileged user on a file
    // without any write bit.
    const QFileInfo info(path);
    constexpr auto anyWrite = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    return info.isWritable() && (info.permissions() & anyWrite);
}

namespace {

// The header is written first and is small: this much of a file holds it.
constexpr qint64 kHeaderChunk = 64 * 1024;

}

int readDocument(const CString& path, bool mustBeWritable, json::Document& document, CString& detail,
                 bool headerOnly)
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
    QString parseError;
    bool parsed = false;
    if (headerOnly) {
        const QByteArray chunk = file.read(kHeaderChunk);
        if (file.error() != QFileDevice::NoError) {
            detail = file.errorString();
            return FILE_ERROR_CANNOT_READ;
        }
        // A chunk result counts only if the parser stopped after the header or the chunk was the
        // whole file. Otherwise, as with a header longer than 64 KiB, the file is read again from
        // the start.
        parsed = document.parse(chunk, parseError, "header") && (document.stoppedEarly() || file.atEnd());
    }
    if (!parsed) {
        // Never more than the limit, even when the size changed since it was asked.
        file.seek(0);
        // Asking for one byte above the limit tells the two cases apart: a file of exactly
        // MaxFileSize passes, a longer one yields MaxFileSize + 1 bytes and is refused.
        const QByteArray bytes = file.read(CBaseIO::MaxFileSize + 1);
        if (qint64(bytes.size()) > CBaseIO::MaxFileSize) {
            detail = QStringLiteral("file is larger than %1 bytes").arg(CBaseIO::MaxFileSize);
            return FILE_ERROR_DAMAGED;
        }
        if (file.error() != QFileDevice::NoError) {
            detail = file.errorString();
            return FILE_ERROR_CANNOT_READ;
        }
        if (!document.parse(bytes, parseError, headerOnly ? "header" : "")) {
            detail = QStringLiteral("not JSON: ") + parseError;
            return FILE_ERROR_NOT_METHOD_FILE;
        }
    }
    if (!document.root().isObject()) {
        detail = QStringLiteral("not a JSON object");
        return FILE_ERROR_NOT_METHOD_FILE;
    }
    if (!document.root().member("header").isObject()) {
        detail = QStringLiteral("no header");
        return FILE_ERROR_NOT_METHOD_FILE;
    }
    return FILE_ERROR_NONE;
}

int writeDocument(const CString& path, const std::function<void(json::Writer&)>& write, CString& detail)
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
    SaveFile file(path);
    if (!file.open()) {
        detail = file.errorText();
        return file.errorCode();
    }
    bool tooLarge = false;
    qint64 total = 0;
    json::Writer out([&](const char* data, size_t size) {
        total += qint64(size);
        // The size is added before writing, so the block that would cross the limit never reaches
        // the file.
        if (total > CBaseIO::MaxFileSize) {
            tooLarge = true;
            return false;
        }
        return file.write(data, size);
    });
    write(out);
    const bool written = out.finish();
    // Tested before the file's own error, because the size stop happens here and the file knows
    // nothing of it.
    if (tooLarge) {
        detail = QStringLiteral("method of more than %1 bytes").arg(CBaseIO::MaxFileSize);
        return FILE_ERROR_WRITE_FAILED;
    }
    // commit() runs only when finish() succeeded, so an incomplete document never replaces the old
    // file.
    if (!written || !file.commit()) {
        detail = file.errorText();
        return file.errorCode();
    }
    return FILE_ERROR_NONE;
}

}
