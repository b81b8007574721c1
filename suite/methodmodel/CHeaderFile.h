#pragma once

#include "suite/methodmodel/CBaseIO.h"
#include "suite/methodmodel/CHeader.h"

// The header of a method or result file, read without taking in the rest of the file. The error
// code tells why a header could not be read (2 no file, 4 not readable, 11 not one of our
// files, 13 damaged header or too large, 50 newer format version); the file type is the
// caller's to test (FILE_TYPE_PROCESSING_METHOD for a method).
class CHeaderFile : public CBaseIO
{
public:
    explicit CHeaderFile(const CString& path);

    const CHeader& Header() const { return m_header; }
    int FileType() const { return m_header.FileType(); }

    // Whether callers may skip the file-type test: never for our files, which always carry
    // their type.
    BOOL SkipFileTypeCheck() const { return false; }

private:
    CHeader m_header;
};
