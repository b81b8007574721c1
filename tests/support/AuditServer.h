#pragma once

#include <QString>

class TemporaryPostgres;

// The PostgreSQL server that the tests of one process share: a TemporaryPostgres started at its
// first use and stopped when the application object goes, with a template database made by the
// administrator's schema file, the login "workstation" (a member of mevrick_writer, as a lab
// makes each workstation's) and the login "auditor" (mevrick_auditor). Each test takes a new
// database of its own.
class AuditServer
{
public:
    // The shared server; null when it cannot be had here, and then SkipReason says why
    // (PostgreSQL or Qt's driver for it is not installed, or the server did not start).
    static AuditServer* Get();
    static QString SkipReason();

    static QString SchemaFile();   // the administrator's schema file in the source tree

    // A new database with the audit trail's schema; its name.
    QString NewDatabase();
    QString Url(const QString& database, const QString& login = QStringLiteral("workstation")) const;
    TemporaryPostgres& Server() { return *m_server; }

private:
    explicit AuditServer(TemporaryPostgres* server) : m_server(server) {}
    TemporaryPostgres* m_server;
    int m_databases = 0;
};
