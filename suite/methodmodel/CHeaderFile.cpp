#include "suite/methodmodel/CHeaderFile.h"

#include "suite/methodmodel/CProcMethod.h"
#include "suite/methodmodel/MethodDocument.h"
#include "suite/methodmodel/MethodFile.h"
#include "suite/methodmodel/MethodJson.h"

using namespace methodmodel;

CHeaderFile::CHeaderFile(const CString& path)
{
    FileName(path);
    QJsonObject root;
    CString detail;
    int error = readDocument(path, false, root, detail);
    if (error == FILE_ERROR_NONE) {
        CHeader header;
        if (!MethodJson::read(root.value(QLatin1String("header")).toObject(), header, detail)) {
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
