/*
 * Fills the creator fields only while there is no valid creation date, keeping a logon or id
 * already set, and overwrites the change fields every time.
 */
#include "suite/methodmodel/CHeader.h"

void CHeader::StampChange(const CString& logon, const CString& id)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    if (!m_created.isValid()) {
        m_created = now;
        if (m_createdLogon.isEmpty())
            m_createdLogon = logon;
        if (m_createdId.isEmpty())
            m_createdId = id;
    }
    m_changed = now;
    m_changedLogon = logon;
    m_changedId = id;
}
