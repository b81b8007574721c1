/*
 * Answers from the last result while path, modification time and detector are the same, and
 * otherwise reads the raw file's run header again.
 */
#include "document/CMethodRawPrecision.h"

#include "suite/rawfile/CRawfile.h"

#include <QFileInfo>

int CMethodRawPrecision::Get(const CString& path, int deviceType)
{
    const QFileInfo file(path);
    if (path.isEmpty() || !file.isFile())
        return -1;
    if (m_path != file.absoluteFilePath() || m_modified != file.lastModified() || m_nDeviceType != deviceType) {
        m_path = file.absoluteFilePath();
        m_modified = file.lastModified();
        m_nDeviceType = deviceType;
        // A failed read is remembered as -1 too, so a bad file is not reopened at each call.
        m_nPrecision = -1;
        const CRawfile raw(m_path);
        if (!raw.IsError())
            if (const CRawDataObject* object = raw.GetVirtualDataObject(deviceType))
                m_nPrecision = object->GetRunHeader().MassPrecision();
    }
    return m_nPrecision;
}
