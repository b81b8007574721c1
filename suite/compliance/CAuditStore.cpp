/*
 * Chooses the store class and the Qt driver name by the same test of the location, so the two
 * always fit together; an empty location counts as a file.
 */
#include "suite/compliance/CAuditStore.h"

#include "suite/compliance/CAuditServerUrl.h"
#include "suite/compliance/CPostgresAuditStore.h"
#include "suite/compliance/CSqliteAuditStore.h"

std::unique_ptr<CAuditStore> CAuditStore::ForLocation(const QString& location)
{
    if (CAuditServerUrl::IsServerUrl(location))
        return std::make_unique<CPostgresAuditStore>();
    return std::make_unique<CSqliteAuditStore>();
}

QString CAuditStore::DriverFor(const QString& location)
{
    return CAuditServerUrl::IsServerUrl(location) ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE");
}
