/*
 * Reads a file's document, takes the header member from it and checks that header, storing it only
 * when all three steps succeed. After a failure the default header stays, and the error code and
 * detail tell why.
 */
#include "suite/methodmodel/CHeaderFile.h"

#include "suite/methodmodel/CProcMethod.h"
#include "suite/methodmodel/MethodDocument.h"
#include "suite/methodmodel/MethodFile.h"
#include "suite/methodmodel/MethodJson.h"

using namespace methodmodel;

CHeaderFile::CHeaderFile(const CString& path)
{
    FileName(path);
    json::Document document;
    CString detail;
    int error = readDocument(path, false, document, detail, true);
    if (error == FILE_ERROR_NONE) {
        CHeader header;
        if (!MethodJson::read(document.root().member("header"), header, detail)) {
            // The prefix makes the reader's detail a path from the document root.
            detail = QStringLiteral("header.") + detail;
            error = FILE_ERROR_DAMAGED;
        } else {
            // Method and result files share one format version.
            error = checkHeader(header, -1, CProcMethod::CurrentFormatVersion, detail);
            if (error == FILE_ERROR_NONE)
                m_header = header;
        }
    }
    SetError(error, detail);
}
