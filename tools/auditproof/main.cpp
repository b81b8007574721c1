// audit_proof [--sessions N] [--seconds S]: the proof that the audit trail keeps every record
// when several workstations write at once, on both back ends. For each, N processes (one per
// workstation, default 8) commit records for S seconds (default 10), each commit three change
// records and an event as a save makes them; then the trail is counted and verified whole.
// The SQLite trail is a file in a temporary folder; the server is a PostgreSQL server of its
// own (TemporaryPostgres, with its durable defaults) that the administrator's schema file made
// ready. Last, the program's role tries to change, delete and empty the server's trail.
// Prints Markdown tables. Not part of the program.
#include "TemporaryPostgres.h"

#include "suite/compliance/CAuditChain.h"
#include "suite/compliance/CCFRUtil.h"
#include "suite/compliance/CPostgresAuditStore.h"
#include "suite/compliance/CSystemLog.h"
#include "suite/registry/CKRegKey.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QProcess>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include <memory>
#include <vector>

namespace {
// With the one event, a commit carries 3 + 1 = 4 records.
constexpr int kChangesPerCommit = 3;

QTextStream& out()
{
    static QTextStream s(stdout);
    return s;
}

// The values tell the records of a worker apart: workstation 2, commit 5, i = 1 gives LAB-PC-2
// with old value "5" and new value "1".
DBHistoryRecord change(int workstation, int commit, int i)
{
    DBHistoryRecord r;
    r.computerName = QStringLiteral("LAB-PC-%1").arg(workstation);
    r.userName = QStringLiteral("analyst%1").arg(workstation);
    r.fullName = QStringLiteral("Analyst %1").arg(workstation);
    r.appName = QStringLiteral("Mevrick");
    r.number1 = QStringLiteral("NA");
    r.number2 = QStringLiteral("NA");
    r.action = QStringLiteral("Edit");
    r.item = QStringLiteral("Quan: Baseline window");
    r.oldValue = QString::number(commit);
    r.newValue = QString::number(i);
    r.extra2 = QStringLiteral("Caffeine");
    return r;
}

// One workstation: commits until the time is up; prints the records the service acknowledged
// and the commits it refused.
int worker(const QString& machineSettings, int workstation, int seconds)
{
    // Set before Init, so that the session works on the trail under test and not on the one this
    // machine is configured for.
    CKRegKey::SetMachineSettingsFile(machineSettings);
    CSystemLog::SetSink([](CSystemLog::Priority, const QString&) {});
    // Messages go to the error stream, since the parent parses standard output and expects nothing
    // there but the two counts.
    CCFRUtil::SetMessageSink([](const QString& text) { QTextStream(stderr) << text << '\n'; });
    CCFRUtil session;
    if (session.Init() != CFR_OK
        || session.RegisterAppSession(QStringLiteral("LAB-PC-%1").arg(workstation), QStringLiteral("analyst%1").arg(workstation),
                                      QString(), QStringLiteral("Mevrick"), QString(), QStringLiteral("Component"),
                                      QString(), QString(), QString())
               != CFR_OK) {
        QTextStream(stderr) << session.LastErrorText() << '\n';
        return 1;
    }
    qint64 acknowledged = 0, refused = 0;
    // The time starts after registration, so a slow connection does not shorten the writing. It is
    // checked between commits only; one that has begun is always finished.
    const QDeadlineTimer deadline(seconds * 1000);
    for (int commit = 0; !deadline.hasExpired(); ++commit) {
        CDBHistoryArray changes;
        for (int i = 0; i < kChangesPerCommit; ++i)
            changes.append(change(workstation, commit, i));
        DBEventRecord saved;
        saved.description = QStringLiteral("File saved");
        session.LogHistoryRecords(changes);
        session.LogEventRecords({saved});
        // Taken before the commit and including what earlier refusals left behind: if 4 records
        // are still owed, 8 are pending now, and success acknowledges all 8. Counting a fixed 4
        // per commit would miss those.
        const int pending = session.PendingHistoryCount() + session.PendingEventCount();
        if (session.CommitAllRecords(QStringLiteral("W%1.pmd").arg(workstation), QStringLiteral("/methods/")) == CFR_OK)
            acknowledged += pending;
        else
            ++refused;
    }
    session.EndSession();
    // Records owed by refused commits went in with a later one; those still owed at the end are
    // said lost by the service.
    out() << acknowledged << ' ' << refused << '\n';
    out().flush();
    return 0;
}

// The result of one back end. The acknowledged and refused counts are sums of what the workers
// reported, while stored is counted in the database afterwards, so the two sides can be compared.
// Refused counts commits, the other two count records.
struct Run
{
    QString backend;
    int sessions = 0;
    double seconds = 0;
    qint64 acknowledged = 0, refused = 0, stored = 0;
    QString verified;
};

// Covers the two tables the workers' commits are counted for: 10 commits should give 30 rows in
// history and 10 in events, 40 together. A query that fails adds nothing.
qint64 countRows(QSqlDatabase& db)
{
    qint64 n = 0;
    for (const char* table : {"history", "events"}) {
        QSqlQuery q(db);
        if (q.exec(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table))) && q.next())
            n += q.value(0).toLongLong();
    }
    return n;
}

// Writes a settings file that points at the trail, lets the workers run against it at the same
// time, then opens the trail itself to count and verify it. The back end's name also selects the
// database driver, so it must be exactly "SQLite" for a file; any other name is taken as a server.
Run measure(const QString& backend, const QString& location, const QString& folder, int sessions, int seconds)
{
    Run run;
    run.backend = backend;
    run.sessions = sessions;
    const QString machine = folder + QStringLiteral("/Korvane-%1.ini").arg(backend);
    {
        // The block ends the settings object, which writes the file; the workers started below
        // read it.
        QSettings s(machine, QSettings::IniFormat);
        s.setValue(QStringLiteral("Compliance/Database"), location);
    }
    std::vector<std::unique_ptr<QProcess>> workers;
    QElapsedTimer clock;
    clock.start();
    // All workers are started before the first is waited for; waiting inside this loop would run
    // them one after another and there would be no competing writers.
    for (int w = 0; w < sessions; ++w) {
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The same executable again, in worker mode. The order of the arguments has to match what
        // main takes apart: settings file, workstation, seconds.
        p->start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--worker"), machine, QString::number(w), QString::number(seconds)});
        workers.push_back(std::move(p));
    }
    for (auto& p : workers) {
        // No time limit. Waiting in the order of starting costs nothing, as the others carry on
        // meanwhile.
        p->waitForFinished(-1);
        const QStringList counts = QString::fromLatin1(p->readAllStandardOutput()).split(QLatin1Char(' '));
        // A worker that could not open its session exits with 1 and adds nothing. A good answer
        // such as "480 2" splits into exactly two parts; the line end left on the second is white
        // space, which the conversion ignores.
        if (p->exitCode() == 0 && counts.size() == 2) {
            run.acknowledged += counts[0].toLongLong();
            run.refused += counts[1].toLongLong();
        }
    }
    // Includes starting the processes and opening their sessions, so it comes out longer than the
    // seconds asked for.
    run.seconds = clock.elapsed() / 1000.0;
    {
        // The handle lives in this block only: Qt wants no QSqlDatabase or query of a connection
        // left when removeDatabase is called on it.
        QSqlDatabase db = QSqlDatabase::addDatabase(backend == QLatin1String("SQLite") ? QStringLiteral("QSQLITE")
                                                                                       : QStringLiteral("QPSQL"),
                                                    QStringLiteral("proof"));
        if (backend == QLatin1String("SQLite")) {
            db.setDatabaseName(location);
            db.open();
        } else {
            CPostgresAuditStore::Connect(db, location);
        }
        run.stored = countRows(db);
        // An empty result means the chain is whole; otherwise it names the table, the row and the
        // reason.
        const auto broken = CAuditChain::Verify(db);
        run.verified = broken ? QStringLiteral("no: %1 %2 %3").arg(broken->table).arg(broken->rowId).arg(broken->reason)
                              : QStringLiteral("yes");
    }
    QSqlDatabase::removeDatabase(QStringLiteral("proof"));
    return run;
}

// What the server answers to a client that tries to change its trail.
QString attempt(const QString& url, const QString& sql)
{
    QString answer;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("attempt"));
        const QString error = CPostgresAuditStore::Connect(db, url);
        QSqlQuery q(db);
        // Three outcomes in one cell: why the connection failed, ACCEPTED when the statement ran,
        // or the server's own words of refusal.
        answer = !error.isEmpty() ? error : q.exec(sql) ? QStringLiteral("ACCEPTED") : q.lastError().databaseText().trimmed();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("attempt"));
    // A line break would end the Markdown row in the middle of the cell.
    return answer.replace(QLatin1Char('\n'), QLatin1Char(' '));
}
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    // Must come before the options are read: a worker must not start a server or further workers.
    if (args.size() == 4 && args[0] == QLatin1String("--worker"))
        return worker(args[1], args[2].toInt(), args[3].toInt());
    int sessions = 8, seconds = 10;
    // Options are read in pairs. A last one without a value is ignored, and a value that is not a
    // number becomes 0, which the check below answers with the usage text.
    for (int i = 0; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--sessions"))
            sessions = args[i + 1].toInt();
        else if (args[i] == QLatin1String("--seconds"))
            seconds = args[i + 1].toInt();
    }
    if (sessions < 1 || seconds < 1) {
        out() << "usage: audit_proof [--sessions N] [--seconds S]\n";
        return 2;
    }
    QTemporaryDir folder;
    // Has to live to the end of main, as the attempts at the bottom still connect to it.
    TemporaryPostgres server;
    if (!server.IsRunning()) {
        out() << "audit_proof: " << server.Error() << '\n';
        return 2;
    }
    const QString schema = QStringLiteral(MEVRICK_SOURCE_DIR "/suite/compliance/sql/audit-postgresql.sql");
    // Each step runs only if the ones before it gave no error: the schema goes into the database
    // made here, and the login comes last.
    QString error = server.Psql(QStringLiteral("postgres"), QStringLiteral("CREATE DATABASE lab"));
    if (error.isEmpty())
        error = server.Psql(QStringLiteral("lab"), schema, true);
    if (error.isEmpty())
        error = server.AddLogin(QStringLiteral("workstation"), QStringLiteral("mevrick_writer"));
    if (!error.isEmpty()) {
        out() << "audit_proof: the server cannot be made ready: " << error << '\n';
        return 2;
    }
    out().flush();
    // The elements of a braced list are evaluated from left to right, so the back ends are
    // measured one after the other and do not compete for the machine.
    const QList<Run> runs = {
        measure(QStringLiteral("SQLite"), folder.filePath(QStringLiteral("audit.sqlite")), folder.path(), sessions, seconds),
        measure(QStringLiteral("PostgreSQL"), server.Url(QStringLiteral("lab"), QStringLiteral("workstation")), folder.path(),
                sessions, seconds)};
    out() << "| back end | sessions (processes) | time (s) | records acknowledged | records in the trail | records lost "
             "| commits refused | chain verified |\n|---|---|---|---|---|---|---|---|\n";
    // Lost never goes below zero: 400 acknowledged and 398 stored shows 2, while 400 and 404 shows
    // 0.
    for (const Run& r : runs)
        out() << "| " << r.backend << " | " << r.sessions << " | " << QString::number(r.seconds, 'f', 1) << " | "
              << r.acknowledged << " | " << r.stored << " | " << qMax<qint64>(0, r.acknowledged - r.stored) << " | "
              << r.refused << " | " << r.verified << " |\n";
    out() << "\n| who | tries | the server answers |\n|---|---|---|\n";
    // Both addresses lead to the same database; only the login differs, and with it what the
    // server permits.
    const QString program = server.Url(QStringLiteral("lab"), QStringLiteral("workstation"));
    const QString admin = server.Url(QStringLiteral("lab"), TemporaryPostgres::AdminUser());
    // Tried only after both trails were counted and verified, so a statement that is accepted
    // cannot alter the figures above.
    for (const char* sql : {"UPDATE history SET new_value = 'x' WHERE id = 1", "DELETE FROM history WHERE id = 1",
                            "TRUNCATE history", "INSERT INTO history (id, item, hash) VALUES (1000000, 'x', '\\x00')"})
        out() << "| the program's role | `" << sql << "` | " << attempt(program, QString::fromLatin1(sql)) << " |\n";
    for (const char* sql : {"UPDATE history SET new_value = 'x' WHERE id = 1", "DELETE FROM history WHERE id = 1"})
        out() << "| the administrator (superuser) | `" << sql << "` | " << attempt(admin, QString::fromLatin1(sql))
              << " |\n";
    return 0;
}
