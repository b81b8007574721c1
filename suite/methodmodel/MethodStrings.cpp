/*
 * Turns numeric string ids and file error codes into fixed English sentences. The two lookups keep
 * no state and do not call each other, so the same cause can be worded differently: error 11 and
 * string 5608 each have their own sentence.
 */
#include "suite/methodmodel/MethodStrings.h"

#include "suite/methodmodel/MethodTypes.h"

CString MethodLibraryString(unsigned int id)
{
    switch (id) {
    case IDS_METHOD_NOT_METHOD_FILE:
        return QStringLiteral("That file is not a processing method file.");
    case IDS_METHOD_FILE_NOT_FOUND:
        return QStringLiteral("That file does not exist.");
    case IDS_METHOD_NEWER_VERSION:
        return QStringLiteral("That processing method was saved by a newer version of the program and cannot be opened with this one.");
    case IDS_METHOD_CANNOT_READ:
        return QStringLiteral("That processing method file cannot be read. It may be damaged.");
    default:
        return CString();
    }
}

// The parameter is a plain int, so a code added to MethodFileError without a case here compiles
// and falls to the default. Unlike an unknown string id, an unknown code still yields a sentence
// that carries the number: 7 gives "The file cannot be used (error 7)."
CString MethodFileErrorText(int errorCode)
{
    switch (errorCode) {
    case FILE_ERROR_NONE: return CString();
    case FILE_ERROR_NOT_FOUND: return QStringLiteral("The file does not exist.");
    case FILE_ERROR_CANNOT_READ: return QStringLiteral("The file cannot be read.");
    case FILE_ERROR_CANNOT_WRITE: return QStringLiteral("The file cannot be opened for writing.");
    case FILE_ERROR_WRITE_FAILED: return QStringLiteral("The file could not be written; the previous file was kept.");
    case FILE_ERROR_DISK_FULL: return QStringLiteral("The disk is full; the file on disk is as it was before.");
    case FILE_ERROR_NOT_METHOD_FILE: return QStringLiteral("The file is not a processing method or result file of this program.");
    case FILE_ERROR_DAMAGED: return QStringLiteral("The content of the file is damaged.");
    case FILE_ERROR_NEWER_VERSION: return QStringLiteral("The file was written by a newer version of the program.");
    default: return QStringLiteral("The file cannot be used (error %1).").arg(errorCode);
    }
}
