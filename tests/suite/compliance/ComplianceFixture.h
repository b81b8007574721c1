#pragma once

#include "suite/compliance/CCFRUtil.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariantMap>

// A second, raw connection to an audit database: what an auditor (or a tamperer) sees.
class RawAuditDb
{
public:
    explicit RawAuditDb(const QString& path) : m_name(QStringLiteral("raw-%1").arg(++s_count))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(path);
        db.open();
    }
    ~RawAuditDb()
    {
        {
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }

    // Runs one statement; the driver's error text, empty on success.
    QString exec(const QString& sql)
    {
        QSqlQuery q(QSqlDatabase::database(m_name, false));
        return q.exec(sql) ? QString() : q.lastError().text();
    }

    QList<QVariantMap> rows(const QString& table)
    {
        QSqlQuery q(QSqlDatabase::database(m_name, false));
        QList<QVariantMap> out;
        if (!q.exec(QStringLiteral("SELECT * FROM %1 ORDER BY id").arg(table)))
            return out;
        while (q.next()) {
            QVariantMap row;
            const QSqlRecord r = q.record();
            for (int i = 0; i < r.count(); ++i)
                row.insert(r.fieldName(i), q.value(i));
            out << row;
        }
        return out;
    }

private:
    static inline int s_count = 0;
    QString m_name;
};

class ComplianceTest : public ::testing::Test
{
protected:
    TestEnvironment env;
    QString dbPath = env.path("audit/trail.sqlite");

    ComplianceTest()
    {
        env.systemSettings()->setValue("Compliance/Database", dbPath);
        env.systemSettings()->sync();
    }

    // Init and register as the program does at start-up.
    CFRRESULT start(CCFRUtil& session, const QString& user = "analyst")
    {
        EXPECT_EQ(session.Init(), CFR_OK);
        return session.RegisterAppSession("LAB-PC", user, "Ann Analyst", "Mevrick", "", "Component", "", "", "");
    }

    static DBHistoryRecord history(const QString& item, const QString& oldValue, const QString& newValue)
    {
        DBHistoryRecord r;
        r.computerName = "LAB-PC";
        r.userName = "analyst";
        r.fullName = "Ann Analyst";
        r.appName = "Mevrick";
        r.number1 = "NA";
        r.number2 = "NA";
        r.action = "Edit";
        r.item = item;
        r.oldValue = oldValue;
        r.newValue = newValue;
        r.extra2 = "Caffeine";
        return r;
    }

    static DBEventRecord event(const QString& description, const QString& detail = {})
    {
        DBEventRecord r;
        r.computerName = "LAB-PC";
        r.userName = "analyst";
        r.appName = "Mevrick";
        r.description = description;
        r.detail = detail;
        return r;
    }
};
