#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// Reads the audit database as an auditor would: every row of a table, oldest first.
class AuditReader
{
public:
    explicit AuditReader(const QString& databasePath);
    ~AuditReader();

    QList<QVariantMap> Rows(const QString& table) const;
    // The descriptions of the committed events, oldest first.
    QStringList EventDescriptions() const;
    // "item|old|new" of the committed history records, oldest first.
    QStringList HistoryChanges() const;
    int Count(const QString& table) const;

private:
    QString m_path;
    QString m_connection;
};
