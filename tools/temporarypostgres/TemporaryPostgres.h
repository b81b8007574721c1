#pragma once

#include <QHash>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

// A PostgreSQL server of its own for tests and measurements: a new cluster (initdb) in a
// temporary folder, listening only on a Unix socket in that folder, stopped and removed with
// the object. The server's programs are Debian's (/usr/lib/postgresql/<version>/bin). The
// server refuses to run as the superuser; under root it runs as the system user "postgres"
// (made by Debian's package), else as "nobody". The server gets SIGQUIT when the process that
// started it dies, so a crashed test leaves no server behind.
//
// Logins use passwords (scram-sha-256), which the clients of this process find in a password
// file of the folder (PGPASSFILE is set while the object lives): the administrator "admin" and
// each login made by AddLogin.
class TemporaryPostgres
{
public:
    // `settings` are extra server settings ("fsync=off").
    explicit TemporaryPostgres(const QStringList& settings = {});
    ~TemporaryPostgres();
    TemporaryPostgres(const TemporaryPostgres&) = delete;
    TemporaryPostgres& operator=(const TemporaryPostgres&) = delete;

    // The folder of the server's programs; empty when PostgreSQL is not installed.
    static QString BinDir();

    bool IsRunning() const;
    QString Error() const { return m_error; }   // why it did not start, with the end of its log

    bool Stop();
    bool Start();

    QString SocketDir() const;
    int Port() const { return 5432; }   // the socket folder is private, so the port is free
    static QString AdminUser() { return QStringLiteral("admin"); }

    // Runs SQL (a command, or a file with `isFile`) through psql as the administrator in a
    // database; empty when it went well, else psql's messages.
    QString Psql(const QString& database, const QString& sqlOrFile, bool isFile = false) const;

    // A login role with a password in the password file, member of `memberOf` (may be empty).
    QString AddLogin(const QString& name, const QString& memberOf, bool inPasswordFile = true);
    QString Password(const QString& login) const;

    // "postgresql:///<database>?host=<socket folder>&user=<login>"
    QString Url(const QString& database, const QString& login) const;

private:
    bool InitCluster(const QStringList& settings);
    bool Launch();
    bool WaitUntilReady();
    QString LogTail() const;
    void SetUpProcess(QProcess& p) const;

    QTemporaryDir m_dir;
    QHash<QString, QString> m_passwords;
    QString m_bin;
    QString m_error;
    std::unique_ptr<QProcess> m_server;
    unsigned m_uid = 0, m_gid = 0;   // whom the server runs as when started by root; 0: as is
    QByteArray m_oldPassFile;
};
