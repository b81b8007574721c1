#pragma once

#include "framework/Types.h"

#include <QDateTime>

// The decimals of the masses of one detector's data in the raw file a method names, while no
// raw file is attached: the file is opened for its run header once per file version and
// detector, not at every load of a page. Only a plain file is read (a path that names a pipe or
// a device is not opened).
class CMethodRawPrecision
{
public:
    // -1 when the path names no plain file, the file cannot be read or has no such data.
    int Get(const CString& path, int deviceType);

private:
    QString m_path;
    QDateTime m_modified;
    int m_nDeviceType = -1;
    int m_nPrecision = -1;
};
