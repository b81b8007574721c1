#include "suite/reportdriver/CReportTempFolder.h"

#include <QDir>

// QTemporaryDir makes the folder with a unique name and owner-only access (mode 0700).
CReportTempFolder::CReportTempFolder() : m_dir(QDir::tempPath() + QStringLiteral("/mevrick-report-XXXXXX")) {}
