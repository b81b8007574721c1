/*
 * Sets up a throwaway PostgreSQL cluster and runs its server as a child process. Construction
 * finds the programs, picks the user to run as, points PGPASSFILE at a new password file, and then
 * goes through InitCluster, Launch and WaitUntilReady, each needing the one before. Failures are
 * kept as text in m_error, which IsRunning also consults, so a server with an error recorded does
 * not count as running. Stop and Start work on the same data folder, so databases and logins
 * outlast a restart.
 */
#include "TemporaryPostgres.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QThread>
#include <QUrl>

#include <algorithm>
#include <csignal>
#include <grp.h>
#include <pwd.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace {
// Counted in pauses of 100 ms, so at most 600 tries; the time psql itself takes comes on top.
constexpr int kReadyTimeoutMs = 60000;

// Under root the server's user must reach the folder, which TMPDIR may not let it.
QString folderTemplate()
{
    return (geteuid() == 0 ? QStringLiteral("/tmp") : QDir::tempPath()) + QStringLiteral("/mevrick-pg-XXXXXX");
}

// Two 64-bit numbers from the system's generator in base 36, at most 13 characters each. Only
// digits and lower-case letters occur.
QString randomPassword()
{
    return QString::number(QRandomGenerator::system()->generate64(), 36)
           + QString::number(QRandomGenerator::system()->generate64(), 36);
}

// The password file's fields escape ':' and '\'.
QString passFileField(const QString& s)
{
    QString out = s;
    // Backslashes go first; the other way round, those added before colons would be doubled again.
    // a:b\c becomes a\:b\\c.
    out.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    out.replace(QLatin1Char(':'), QLatin1String("\\:"));
    return out;
}

// Doubles single quotes, as both SQL and postgresql.conf accept: it's becomes 'it''s'.
QString quoteLiteral(const QString& s)
{
    QString out = s;
    out.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + out + QLatin1Char('\'');
}
}

QString TemporaryPostgres::BinDir()
{
    QDir versions(QStringLiteral("/usr/lib/postgresql"));
    QStringList found = versions.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // Compared as numbers, so 16 comes before 9, which a text sort would reverse. Names that are
    // not numbers count as 0 and go last. A version lacking one of the three programs is passed
    // over for the next older one.
    std::sort(found.begin(), found.end(), [](const QString& a, const QString& b) { return a.toInt() > b.toInt(); });
    for (const QString& v : found) {
        const QString bin = versions.filePath(v + QStringLiteral("/bin"));
        if (QFile::exists(bin + QStringLiteral("/initdb")) && QFile::exists(bin + QStringLiteral("/postgres"))
            && QFile::exists(bin + QStringLiteral("/psql")))
            return bin;
    }
    return {};
}

TemporaryPostgres::TemporaryPostgres(const QStringList& settings) : m_dir(folderTemplate()), m_bin(BinDir())
{
    if (m_bin.isEmpty()) {
        m_error = QStringLiteral("PostgreSQL is not installed (no /usr/lib/postgresql/*/bin/initdb)");
        return;
    }
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary folder: ") + m_dir.errorString();
        return;
    }
    // When not root this is skipped and m_uid stays 0, which tells SetUpProcess and InitCluster to
    // leave the user and file owners alone.
    if (geteuid() == 0) {
        const passwd* pw = getpwnam("postgres");
        if (!pw)
            pw = getpwnam("nobody");
        if (!pw) {
            m_error = QStringLiteral("running as root, and there is neither a user postgres nor nobody to run the server");
            return;
        }
        m_uid = pw->pw_uid;
        m_gid = pw->pw_gid;
        // The temporary folder is open to its owner only, and initdb has to create the data folder
        // in it as the server's user.
        if (chown(QFile::encodeName(m_dir.path()).constData(), m_uid, m_gid) != 0) {
            m_error = QStringLiteral("the temporary folder cannot be given to the server's user");
            return;
        }
    }
    m_oldPassFile = qgetenv("PGPASSFILE");
    const QString passFile = m_dir.filePath(QStringLiteral("client.pgpass"));
    {
        // Restricted while still empty, before a password goes in; libpq ignores a password file
        // that group or others can access. It stays with this process's user, as whom psql runs.
        QFile f(passFile);
        f.open(QIODevice::WriteOnly);
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    // Must precede InitCluster, which finds the file to append to through this variable. The psql
    // processes started later inherit it.
    qputenv("PGPASSFILE", QFile::encodeName(passFile));
    if (InitCluster(settings) && Launch())
        WaitUntilReady();
}

TemporaryPostgres::~TemporaryPostgres()
{
    // Comes before the folder is removed, which happens when m_dir is destroyed after this body;
    // until then the server is still using it.
    Stop();
    if (m_oldPassFile.isNull())
        qunsetenv("PGPASSFILE");
    else
        qputenv("PGPASSFILE", m_oldPassFile);
}

QString TemporaryPostgres::SocketDir() const
{
    return m_dir.path();
}

// Makes a child run as the server's user and die with its parent. The modifier runs in the child
// before the program is loaded. Linux ties the death signal to the thread that started the child,
// so that thread has to outlive the server.
void TemporaryPostgres::SetUpProcess(QProcess& p) const
{
    p.setWorkingDirectory(m_dir.path());
    const unsigned uid = m_uid, gid = m_gid;
    p.setChildProcessModifier([uid, gid] {
        // Groups first, user last: once setuid has given up root, the other two calls would be
        // refused. If one fails the child exits, so the program does not start with root's rights.
        if (uid != 0 && (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0))
            _exit(126);
        // After the change of user, which would clear it.
        prctl(PR_SET_PDEATHSIG, SIGQUIT);
    });
}

bool TemporaryPostgres::InitCluster(const QStringList& settings)
{
    // initdb reads the password from a file, which keeps it off the command line.
    const QString pwFile = m_dir.filePath(QStringLiteral("admin.pw"));
    const QString adminPassword = randomPassword();
    {
        QFile f(pwFile);
        if (!f.open(QIODevice::WriteOnly) || f.write(adminPassword.toUtf8() + '\n') <= 0) {
            m_error = QStringLiteral("the administrator's password cannot be written");
            return false;
        }
        f.close();
        // Created by root, the file would otherwise belong to root and not to the user initdb runs
        // as.
        if (m_uid != 0 && chown(QFile::encodeName(pwFile).constData(), m_uid, m_gid) != 0) {
            m_error = QStringLiteral("the administrator's password file cannot be given to the server's user");
            return false;
        }
    }
    QFile pass(qEnvironmentVariable("PGPASSFILE"));
    pass.open(QIODevice::Append);
    // The three stars match any host, port and database.
    pass.write(QStringLiteral("*:*:*:%1:%2\n").arg(passFileField(AdminUser()), passFileField(adminPassword)).toUtf8());
    pass.close();

    QProcess init;
    SetUpProcess(init);
    init.setProcessChannelMode(QProcess::MergedChannels);
    init.start(m_bin + QStringLiteral("/initdb"),
               {QStringLiteral("-D"), m_dir.filePath(QStringLiteral("data")), QStringLiteral("-U"), AdminUser(),
                QStringLiteral("--pwfile=") + pwFile, QStringLiteral("--auth=scram-sha-256"), QStringLiteral("-E"),
                QStringLiteral("UTF8"), QStringLiteral("--locale=C.UTF-8"), QStringLiteral("--no-sync")});
    // Also false when initdb could not be started or takes over two minutes. Its output and errors
    // are merged, so the message carries both.
    if (!init.waitForFinished(120000) || init.exitStatus() != QProcess::NormalExit || init.exitCode() != 0) {
        m_error = QStringLiteral("initdb failed: ") + QString::fromLocal8Bit(init.readAll()) + init.errorString();
        return false;
    }
    QFile::remove(pwFile);
    // Appending is enough to override what initdb wrote, because the last line for a setting wins.
    // The caller's settings come after the ones here and so can replace them too.
    QFile conf(m_dir.filePath(QStringLiteral("data/postgresql.conf")));
    if (!conf.open(QIODevice::Append)) {
        m_error = QStringLiteral("the server's settings cannot be written");
        return false;
    }
    QStringList lines{QStringLiteral("listen_addresses = ''"),
                      QStringLiteral("unix_socket_directories = ") + quoteLiteral(SocketDir()),
                      QStringLiteral("port = %1").arg(Port()),
                      QStringLiteral("shared_buffers = 16MB"),
                      QStringLiteral("max_connections = 60"),
                      QStringLiteral("logging_collector = off")};
    for (const QString& s : settings)
        lines << s;
    conf.write(lines.join(QLatin1Char('\n')).toUtf8() + '\n');
    return true;
}

// Starting the process does not mean it accepts connections; WaitUntilReady has to follow. The log
// is appended to, so it covers restarts as well.
bool TemporaryPostgres::Launch()
{
    m_server = std::make_unique<QProcess>();
    SetUpProcess(*m_server);
    m_server->setStandardOutputFile(m_dir.filePath(QStringLiteral("server.log")), QIODevice::Append);
    m_server->setStandardErrorFile(m_dir.filePath(QStringLiteral("server.log")), QIODevice::Append);
    m_server->start(m_bin + QStringLiteral("/postgres"), {QStringLiteral("-D"), m_dir.filePath(QStringLiteral("data"))});
    if (!m_server->waitForStarted()) {
        m_error = QStringLiteral("the server does not start: ") + m_server->errorString();
        m_server.reset();
        return false;
    }
    return true;
}

bool TemporaryPostgres::WaitUntilReady()
{
    for (int waited = 0; waited < kReadyTimeoutMs; waited += 100) {
        // A server that has already ended, for instance over a bad setting, is reported at once
        // instead of after the full wait.
        if (m_server->state() != QProcess::Running) {
            m_error = QStringLiteral("the server ended at start-up:\n") + LogTail();
            m_server.reset();
            return false;
        }
        // An empty answer from Psql is success. This goes through the socket with the
        // administrator's password, so it proves the login as well as the server.
        if (Psql(QStringLiteral("postgres"), QStringLiteral("SELECT 1")).isEmpty()) {
            m_error.clear();
            return true;
        }
        QThread::msleep(100);
    }
    // The process is left in m_server for Stop to end, while the error makes IsRunning false.
    m_error = QStringLiteral("the server did not answer within a minute:\n") + LogTail();
    return false;
}

QString TemporaryPostgres::LogTail() const
{
    QFile log(m_dir.filePath(QStringLiteral("server.log")));
    if (!log.open(QIODevice::ReadOnly))
        return {};
    const QByteArray all = log.readAll();
    // The last 2000 bytes, where the reason for a failure is likeliest to be.
    return QString::fromLocal8Bit(all.right(2000));
}

bool TemporaryPostgres::IsRunning() const
{
    return m_server && m_server->state() == QProcess::Running && m_error.isEmpty();
}

bool TemporaryPostgres::Stop()
{
    if (!m_server)
        return true;
    if (m_server->state() == QProcess::Running) {
        ::kill(pid_t(m_server->processId()), SIGINT);   // fast shutdown: sessions are ended
        // A server that has not shut down within a minute is killed outright.
        if (!m_server->waitForFinished(60000)) {
            m_server->kill();
            m_server->waitForFinished();
        }
    }
    m_server.reset();
    return true;
}

bool TemporaryPostgres::Start()
{
    if (IsRunning())
        return true;
    // An old error would keep IsRunning false even with a healthy server.
    m_error.clear();
    return Launch() && WaitUntilReady();
}

QString TemporaryPostgres::Psql(const QString& database, const QString& sqlOrFile, bool isFile) const
{
    QProcess psql;
    psql.setProcessChannelMode(QProcess::MergedChannels);
    psql.setWorkingDirectory(m_dir.path());
    // Runs as this process's user, without SetUpProcess, because the password file belongs to that
    // user. ON_ERROR_STOP matters for files: without it psql goes on after a failed statement and
    // can still exit with 0.
    psql.start(m_bin + QStringLiteral("/psql"),
               {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"),
                QStringLiteral("-h"), SocketDir(), QStringLiteral("-p"), QString::number(Port()), QStringLiteral("-U"),
                AdminUser(), QStringLiteral("-d"), database, isFile ? QStringLiteral("-f") : QStringLiteral("-c"),
                sqlOrFile});
    if (!psql.waitForFinished(120000))
        return QStringLiteral("psql did not finish: ") + psql.errorString();
    const QString out = QString::fromLocal8Bit(psql.readAll());
    if (psql.exitStatus() == QProcess::NormalExit && psql.exitCode() == 0)
        return {};
    // A failure without output still gets a text, since callers take an empty result as success.
    // Output of a successful run is dropped.
    return out.isEmpty() ? QStringLiteral("psql failed (%1)").arg(psql.exitCode()) : out;
}

// Returns an empty string or psql's messages; after a failure neither the password file nor
// m_passwords is changed.
QString TemporaryPostgres::AddLogin(const QString& name, const QString& memberOf, bool inPasswordFile)
{
    const QString password = randomPassword();
    QString sql = QStringLiteral("CREATE ROLE \"%1\" LOGIN PASSWORD %2").arg(name, quoteLiteral(password));
    if (!memberOf.isEmpty())
        sql += QStringLiteral(" IN ROLE \"%1\"").arg(memberOf);
    const QString error = Psql(QStringLiteral("postgres"), sql);
    if (!error.isEmpty())
        return error;
    QFile pass(qEnvironmentVariable("PGPASSFILE"));
    pass.open(QIODevice::Append);
    const QString line = QStringLiteral("*:*:*:%1:%2\n").arg(passFileField(name), passFileField(password));
    // Without the line, clients are not given this password by the file and must get it from
    // Password().
    pass.write(inPasswordFile ? line.toUtf8() : QByteArray());
    m_passwords.insert(name, password);
    return {};
}

QString TemporaryPostgres::Password(const QString& login) const
{
    return m_passwords.value(login);
}

QString TemporaryPostgres::Url(const QString& database, const QString& login) const
{
    // The folder's slashes are encoded so that it fits in a parameter: /tmp/x becomes %2Ftmp%2Fx.
    // All three values go into one arg call, which replaces in a single pass; in chained calls the
    // %2 of %2F would be taken for a placeholder.
    return QStringLiteral("postgresql:///%1?host=%2&user=%3")
        .arg(database, QString::fromLatin1(QUrl::toPercentEncoding(SocketDir())), login);
}
