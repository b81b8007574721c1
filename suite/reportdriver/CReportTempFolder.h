#pragma once

#include "framework/Types.h"

#include <QTemporaryDir>

// The private folder of one method report attempt: made anew under the user's temporary folder
// with access for the owner only, so that no other account can read the method copy or swap
// the data-source list; removed, with everything in it, when the object goes (after a failed
// attempt too) or at Remove().
class CReportTempFolder
{
public:
    CReportTempFolder();
    ~CReportTempFolder() = default;
    CReportTempFolder(const CReportTempFolder&) = delete;
    CReportTempFolder& operator=(const CReportTempFolder&) = delete;

    BOOL IsValid() const { return m_dir.isValid(); }
    CString ErrorText() const { return m_dir.errorString(); }
    CString Path() const { return m_dir.path(); }

    CString MethodCopyPath() const { return m_dir.filePath(QStringLiteral("TempProc.pmd")); }
    CString DataSourceListPath() const { return m_dir.filePath(QStringLiteral("DSList.txt")); }

    // Removes the folder and its files now; TRUE when nothing is left.
    BOOL Remove() { return !m_dir.isValid() || m_dir.remove(); }

private:
    QTemporaryDir m_dir;
};
