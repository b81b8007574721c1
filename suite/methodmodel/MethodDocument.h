#pragma once

// Loading and saving the header-plus-body documents of the method and result files:
// { "header": {...}, "<body>": {...} }, the header first so that it is read first.
#include "framework/Types.h"
#include "suite/methodmodel/JsonText.h"

#include <functional>

class CHeader;

namespace methodmodel {

// Reads the file into `document`, checks its header (file type `expectedType`, format version
// at most `currentVersion`) and gives the body member `bodyKey`. Returns a MethodFileError.
int loadDocument(const CString& path, bool mustBeWritable, int expectedType, int currentVersion,
                 const char* bodyKey, json::Document& document, CHeader& header, json::Value& body,
                 CString& detail);

// Writes the header (with the given type and version) and the body that `writeBody` writes as
// the member `bodyKey`, atomically.
int saveDocument(const CString& path, const CHeader& header, int fileType, int version, const char* bodyKey,
                 const std::function<void(json::Writer&)>& writeBody, CString& detail);

// Checks a header read from a file: type `expectedType` (any type when negative) and version.
int checkHeader(const CHeader& header, int expectedType, int currentVersion, CString& detail);

// The logon name of the user running the program (empty when the environment names none).
CString currentLogonName();

}
