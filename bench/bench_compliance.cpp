// Opening the audit trail verifies it whole (schema, every row's hash and number), so the cost
// of a start grows with the trail. Measured on trails of 10,000 and 100,000 change records,
// against the reference of reading the same rows through the same driver without verifying.
// Also: committing the records of one save (20 changes, an event, a file-tracking record).
#include <benchmark/benchmark.h>

#include "suite/compliance/CCFRUtil.h"
#include "suite/compliance/CSystemLog.h"
#include "suite/registry/CKRegKey.h"

#include <QCoreApplication>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <map>
#include <memory>

namespace {

// Neighbouring records chain: change(3) goes from "3" to "4" and change(4) from "4" to "5".
// Everything else is constant, so row size varies only with the digits of i and the cost per row
// stays comparable between trail sizes.
DBHistoryRecord change(int i)
{
    DBHistoryRecord r;
    r.computerName = "LAB-PC-07";
    r.userName = "analyst";
    r.fullName = "Ann Analyst";
    r.appName = "Mevrick";
    r.studyName = "Stability 2026";
    r.number1 = "NA";
    r.number2 = "NA";
    r.action = "Edit";
    r.item = "Quan: Baseline window";
    r.oldValue = QString::number(i);
    r.newValue = QString::number(i + 1);
    r.extra2 = "Caffeine";
    return r;
}

// Member order matters: path is initialised from dir, so dir has to be declared first. The
// temporary folder, and the database in it, last as long as the Trail.
struct Trail
{
    QTemporaryDir dir;
    QString path = dir.filePath("audit.sqlite");

    explicit Trail(int records)
    {
        // The inner scope ends the QSettings object, whose destructor writes pending values to
        // disk. The ini file must be complete before the session looks up the database path in it.
        const QString machine = dir.filePath("Korvane.ini");
        {
            QSettings s(machine, QSettings::IniFormat);
            s.setValue("Compliance/Database", path);
        }
        CKRegKey::SetMachineSettingsFile(machine);
        CCFRUtil session;
        session.Init();
        session.RegisterAppSession("LAB-PC-07", "analyst", "Ann Analyst", "Mevrick", "", "Component", "", "", "");
        CDBHistoryArray batch;
        for (int i = 0; i < records; ++i)
            batch.append(change(i));
        // All records go in as one batch with a single commit, so building the 100,000-record
        // trail does not pay for a commit per record.
        session.LogHistoryRecords(batch);
        if (session.CommitAllRecords("m.pmd", "/data/") != CFR_OK)
            qFatal("cannot write the benchmark trail: %s", qPrintable(session.LastErrorText()));
    }
    // The settings file is process-wide and building another Trail redirects it, so it must be
    // pointed back before this trail is opened again.
    void Use() const { CKRegKey::SetMachineSettingsFile(dir.filePath("Korvane.ini")); }
};

// Builds a trail on the first request for its size and reuses it afterwards, since the library may
// call a benchmark function several times. A new map entry starts as a null pointer, which is what
// triggers the build.
Trail& trail(int records)
{
    static std::map<int, std::unique_ptr<Trail>> trails;
    auto& t = trails[records];
    if (!t)
        t = std::make_unique<Trail>(records);
    t->Use();
    return *t;
}

void BM_OpenVerifiedTrail(benchmark::State& state)
{
    // Called ahead of the loop so that building the trail is not timed.
    trail(int(state.range(0)));
    for (auto _ : state) {
        CCFRUtil session;
        session.Init();
        if (session.RegisterAppSession("LAB-PC-07", "analyst", "", "Mevrick", "", "Component", "", "", "") != CFR_OK)
            state.SkipWithError("the trail did not open");
    }
}
BENCHMARK(BM_OpenVerifiedTrail)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The reference: every row of every table read through the same driver, nothing checked.
void BM_ReadTrailRows(benchmark::State& state)
{
    const Trail& t = trail(int(state.range(0)));
    for (auto _ : state) {
        {
            // db and q must be gone before removeDatabase, which otherwise warns that the
            // connection is still in use; hence the inner scope.
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "reference");
            db.setDatabaseName(t.path);
            db.open();
            for (const char* table : {"sessions", "studies", "history", "events", "file_tracking"}) {
                QSqlQuery q(db);
                // Forward-only spares the driver from caching rows already passed, which would add
                // to the reference time.
                q.setForwardOnly(true);
                q.exec(QStringLiteral("SELECT * FROM %1 ORDER BY id").arg(table));
                const int columns = q.record().count();
                while (q.next())
                    for (int c = 0; c < columns; ++c)
                        benchmark::DoNotOptimize(q.value(c));
            }
            db.close();
        }
        QSqlDatabase::removeDatabase("reference");
    }
}
BENCHMARK(BM_ReadTrailRows)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_CommitOneSave(benchmark::State& state)
{
    // Shares the 10,000-record trail with the opening benchmarks and lengthens it with each
    // commit. It is registered after them, so in the default order they measure the trail before
    // it grows.
    trail(10000);
    CCFRUtil session;
    session.Init();
    // The session is opened once, outside the loop, so the timing covers only queuing and
    // committing.
    session.RegisterAppSession("LAB-PC-07", "analyst", "", "Mevrick", "", "Component", "", "", "");
    CDBHistoryArray changes;
    for (int i = 0; i < 20; ++i)
        changes.append(change(i));
    DBEventRecord saved;
    saved.description = "File saved";
    DBFileTrackingRecord file;
    file.fileName = "m.pmd";
    for (auto _ : state) {
        session.LogHistoryRecords(changes);
        session.LogEventRecords({saved});
        session.LogFileTrackingRecord(file);
        if (session.CommitAllRecords("m.pmd", "/data/") != CFR_OK)
            state.SkipWithError("the commit failed");
    }
}
BENCHMARK(BM_CommitOneSave)->Unit(benchmark::kMillisecond);

}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Log messages are dropped, so writing them neither adds to the timings nor mixes with the
    // results.
    CSystemLog::SetSink([](CSystemLog::Priority, const QString&) {});
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
