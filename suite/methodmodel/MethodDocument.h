#pragma once

// Loading and saving the header-plus-body documents of the method and result files.
#include "framework/Types.h"

#include <QJsonObject>

class CHeader;

namespace methodmodel {

// Reads the file, checks its header (file type `expectedType`, format version at most
// `currentVersion`) and hands the body member `bodyKey` to the caller. Returns a MethodFileError.
int loadDocument(const CString& path, bool mustBeWritable, int expectedType, int currentVersion,
                 const char* bodyKey, CHeader& header, QJsonObject& body, CString& detail);

// Writes the header (with the given type and version) and the body member atomically.
int saveDocument(const CString& path, const CHeader& header, int fileType, int version,
                 const char* bodyKey, const QJsonObject& body, CString& detail);

// The logon name of the user running the program (empty when the environment names none).
CString currentLogonName();

// Checks a header read from a file: type `expectedType` (any type when negative) and version.
int checkHeader(const CHeader& header, int expectedType, int currentVersion, CString& detail);

}
