/*
 * Tells connection URLs from file paths, turns a URL into the settings of a Qt PostgreSQL
 * connection, and masks passwords for display. Configure reads the URL's own parts first and then
 * its query, so a query parameter replaces the part it names. It touches the connection only after
 * every check has passed; a refused URL leaves it as it was.
 */
#include "suite/compliance/CAuditServerUrl.h"

#include <QStringList>
#include <QUrl>
#include <QUrlQuery>

namespace {
// The libpq connection parameters that the URL may set beside host, port and user; none of
// them can name a password or change what the session runs.
const QStringList kOptions = {"sslmode", "sslrootcert", "sslcert", "sslkey", "sslcrl", "connect_timeout",
                              "application_name"};

// A value in libpq's connection string, quoted; Qt joins the options with blanks and turns
// every ';' into one, so a value cannot hold it.
QString quoted(QString value)
{
    // Backslashes are doubled first; done second, this would also double those put before the
    // quotes. The value it's becomes 'it\'s'.
    value.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    value.replace(QLatin1Char('\''), QLatin1String("\\'"));
    return QLatin1Char('\'') + value + QLatin1Char('\'');
}
}

bool CAuditServerUrl::IsServerUrl(const QString& location)
{
    const QString s = location.trimmed();
    return s.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive)
           || s.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive);
}

QString CAuditServerUrl::Configure(QSqlDatabase& db, const QString& location)
{
    const QUrl url(location.trimmed(), QUrl::StrictMode);
    if (!url.isValid())   // Qt's reason would quote the URL, and with it a password it might hold
        return QStringLiteral("the connection URL cannot be read as a URL");
    const QString passwordRefused = QStringLiteral(
        "the connection URL holds a password, which the settings must never hold: remove it and give it to "
        "PostgreSQL's password file (~/.pgpass) or PGPASSWORD");
    if (!url.password().isEmpty())
        return passwordRefused;
    QString host = url.host();
    // This is -1 when the URL gives no port, which QSqlDatabase also uses for a port not set.
    int port = url.port();
    QString user = url.userName();
    QStringList options;
    bool timeoutGiven = false, nameGiven = false;
    const QUrlQuery query(url);
    // Items are taken in the order of the URL, so of two host parameters the last one counts.
    // Values are decoded before they are tested, so an encoded ';' is found as well.
    for (const auto& [key, value] : query.queryItems(QUrl::FullyDecoded)) {
        if (key == QLatin1String("password"))
            return passwordRefused;
        if (key == QLatin1String("host")) {
            host = value;
        } else if (key == QLatin1String("port")) {
            bool ok = false;
            port = value.toInt(&ok);
            if (!ok || port <= 0 || port > 65535)
                return QStringLiteral("the port \"%1\" of the connection URL is no port number").arg(value);
        } else if (key == QLatin1String("user")) {
            user = value;
        } else if (kOptions.contains(key)) {
            if (value.contains(QLatin1Char(';')))
                return QStringLiteral("the value of %1 in the connection URL holds a ';'").arg(key);
            options << key + QLatin1Char('=') + quoted(value);
            // Remembered so that the default is not added beside a value the URL has given.
            timeoutGiven = timeoutGiven || key == QLatin1String("connect_timeout");
            nameGiven = nameGiven || key == QLatin1String("application_name");
        } else {
            return QStringLiteral("the connection URL has the parameter \"%1\", which the service does not take "
                                  "(it takes host, port, user, %2)")
                .arg(key, kOptions.join(QStringLiteral(", ")));
        }
    }
    // The path starts with a slash, which is cut: "/audit" gives "audit". An empty path or "/"
    // leaves nothing, and "/a/b" leaves a slash inside; both are refused.
    const QString database = url.path(QUrl::FullyDecoded).mid(1);
    if (database.isEmpty() || database.contains(QLatin1Char('/')))
        return QStringLiteral("the connection URL names no database (postgresql://host/database)");
    if (!timeoutGiven)
        options << QStringLiteral("connect_timeout=10");
    if (!nameGiven)
        options << QStringLiteral("application_name=Mevrick");
    db.setHostName(host);
    db.setPort(port);
    db.setDatabaseName(database);
    db.setUserName(user);
    db.setPassword(QString());
    // A URL with only sslmode=require gives
    // sslmode='require';connect_timeout=10;application_name=Mevrick.
    db.setConnectOptions(options.join(QLatin1Char(';')));
    return {};
}

QString CAuditServerUrl::Display(const QString& location)
{
    if (!IsServerUrl(location))
        return location;
    QUrl url(location.trimmed());
    if (!url.isValid())
        return QStringLiteral("(a connection URL that cannot be read)");
    // Without a password the text goes back exactly as configured, not as QUrl would write it.
    if (url.password().isEmpty() && !QUrlQuery(url).hasQueryItem(QStringLiteral("password")))
        return location;
    if (!url.password().isEmpty())
        url.setPassword(QStringLiteral("***"));
    QUrlQuery query(url);
    if (query.hasQueryItem(QStringLiteral("password"))) {
        // Every password parameter is removed before one masked one is added, so a repeated
        // parameter leaves no second value behind.
        query.removeAllQueryItems(QStringLiteral("password"));
        query.addQueryItem(QStringLiteral("password"), QStringLiteral("***"));
        url.setQuery(query);
    }
    return url.toString();
}
