#pragma once

#include <QSqlDatabase>
#include <QString>

// Where a trail on a PostgreSQL server is, as the machine setting Compliance/Database names it:
//
//     postgresql://[user@][host][:port]/database[?parameter=value&...]      (or postgres://)
//
// Parameters: host (a host name, or the folder of the server's Unix socket), port, user,
// sslmode, sslrootcert, sslcert, sslkey, sslcrl, connect_timeout (default 10 seconds),
// application_name (default "Mevrick"). Without a user, libpq takes PGUSER or the login name.
// A password is refused wherever it stands in the URL: the settings file is readable by every
// user of the machine, so libpq takes the password from PostgreSQL's password file
// (~/.pgpass, PGPASSFILE) or from PGPASSWORD.
class CAuditServerUrl
{
public:
    static bool IsServerUrl(const QString& location);

    // Sets the connection's host, port, database, user and options from the URL; empty, else
    // why the URL cannot be used.
    static QString Configure(QSqlDatabase& db, const QString& url);

    // The URL as messages and logs show it: a password, had it one, replaced by "***".
    static QString Display(const QString& location);
};
