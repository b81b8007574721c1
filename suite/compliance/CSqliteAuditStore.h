#pragma once

#include "suite/compliance/CSqlAuditStore.h"

// The trail in an SQLite database file (the embedded form): WAL journal, synchronous=FULL, a
// busy timeout of five seconds; the tables of CAuditSchema, chained by CAuditChain. A file that
// holds anything but an audit trail of this version is left exactly as it is.
class CSqliteAuditStore : public CSqlAuditStore
{
public:
    CSqliteAuditStore() = default;
    ~CSqliteAuditStore() override;

    QString Open(const QString& location, std::optional<CFRChainBreak>& broken) override;
    void Close() override;
    bool IsOpen() const override { return m_open; }
    bool StillOpened(QString& cause) const override;
    QString Identity() const override;

    bool Begin(QString& error) override;
    bool Append(const AuditTable& table, const QVariantList& values, QString& error, qint64* id = nullptr) override;
    bool Commit(QString& error) override;

private:
    QString TryOpen(std::optional<CFRChainBreak>& broken);

    QString m_path;
    bool m_open = false;
    quint64 m_device = 0;
    quint64 m_inode = 0;
    bool m_walKnown = false;
    quint64 m_walDevice = 0;
    quint64 m_walInode = 0;
};
