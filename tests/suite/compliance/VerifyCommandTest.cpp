/*
 * Runs the verify command as a separate process on a trail written through CCFRUtil and checks its
 * exit code and text for a whole trail, an altered one and a missing one: 0, 1 and 2. RunVerify
 * hides the process handling. The steps build on each other: the trail must be written before its
 * tips are read, and the tips read before a row is altered.
 */
#include "ComplianceFixture.h"

#include <QProcess>

namespace {

struct Answer
{
    int code;
    QString text;
};

// Output and errors come back as one text, so a check need not know which stream carries a
// message. A run that did not exit normally gives -1, which matches none of the expected codes.
Answer RunVerify(const QStringList& args)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral(AUDIT_VERIFY_COMMAND), args);
    p.waitForFinished(60000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAll())};
}

TEST_P(ComplianceTest, TheVerifyCommandChecksAWholeTrailAndSaysWhereItBroke)
{
    {
        CCFRUtil session;
        ASSERT_EQ(start(session), CFR_OK);
        session.LogHistoryRecords({history("A", "1", "2"), history("B", "3", "4"), history("C", "5", "6")});
        ASSERT_EQ(session.CommitAllRecords("A.pmd", "/m/"), CFR_OK);
    }
    const QList<CFRChainTip> tips = [&] {
        CCFRUtil reader;
        reader.Init();
        return reader.ChainTips();
    }();
    // An auditor's login is enough.
    Answer a = RunVerify({AuditorLocation()});
    EXPECT_EQ(a.code, 0) << a.text.toStdString();
    EXPECT_TRUE(a.text.contains("verified")) << a.text.toStdString();
    for (const CFRChainTip& t : tips) {
        if (t.table == "history") {
            EXPECT_TRUE(a.text.contains("history        newest record 3 " + t.hash.toHex())) << a.text.toStdString();
        }
    }

    ASSERT_EQ(Tamper("history", "UPDATE history SET new_value = '7' WHERE id = 2"), "");
    a = RunVerify({AuditorLocation()});
    EXPECT_EQ(a.code, 1);
    EXPECT_TRUE(a.text.contains("BROKEN: record 2 of the table history: the row does not match its hash"))
        << a.text.toStdString();

    const QString nowhere = backend == Backend::Sqlite ? env.path("none.sqlite") : server->Url("no_such_trail");
    a = RunVerify({nowhere});
    EXPECT_EQ(a.code, 2);
    EXPECT_TRUE(a.text.contains("cannot be read")) << a.text.toStdString();
}

}
