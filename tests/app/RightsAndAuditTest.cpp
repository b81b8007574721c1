/*
 * Covers two services: the rights check with the messages it shows, and the audit log with its
 * records and text formats. A policy has to be written before the program object is made. In the
 * audit tests the program runs first; logged changes wait in memory as pending records and reach
 * the database when CommitAllRecords runs, so the tests commit before they read history rows.
 * Batches add a stage before that, since their entries must be flushed to become pending.
 */
#include "TestPolicy.h"
#include "document/CMevrickDoc.h"
#include "services/AuditLog.h"
#include "services/SecurityHelpers.h"
#include "suite/security/CSecurityCheck.h"
#include "support/program/ProgramFixture.h"

namespace {
// Compared as a whole, so a changed word or line break in the program's text makes the rights test
// fail.
const QString kChangeNameDenied =
    "Operation: Change name\n\nYou are not authorized to change names.\n\nContact your System Administrator for "
    "assistance.";
}

class RightsTest : public ProgramFixture
{
};

TEST_F(RightsTest, CheckOperationRightsShowsTheProgramsTextOnlyWhenTheServiceDoesNot)
{
    WritePolicy(PolicyFor(true, {{"allowed", RightIds({6982})}, {"forbidden", RightIds({6985, 10973})}}));
    MakeApp();   // the program shows the services' messages in its own boxes
    CSecurityCheck rights;
    ASSERT_TRUE(rights.IsValid());
    // messages is the number of boxes the call has to show; that many are announced to the fixture
    // before the call.
    struct Case { UINT op; bool warn; int useServiceWarnings; bool allowed; int messages; };
    const Case cases[] = {
        {6982, true, 0, true, 0},     // allowed: nothing shown
        {6985, true, 0, false, 1},    // refused, service quiet: the program's own text
        {6985, true, 1, false, 1},    // refused, service speaks: only its message
        {6985, false, 1, false, 0},   // refused without the warning flag: silent
        {10973, false, 0, false, 0},
        {0, true, 0, true, 0},        // not an operation of the table: allowed without asking
        {57603, true, 0, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op);
        SetUserSetting("mevrick/Use Security Warnings", c.useServiceWarnings);
        // The message list grows over all the cases, so the count is taken as a difference.
        const int before = int(prompts->Messages().size());
        for (int i = 0; i < c.messages; ++i)
            prompts->ExpectMessage(IDOK);
        EXPECT_EQ(bool(CheckOperationRights(c.op, c.warn, "mevrick", &rights)), c.allowed);
        // Stops here on a wrong count, because last() below needs a message in the list.
        ASSERT_EQ(int(prompts->Messages().size()) - before, c.messages);
        if (c.messages) {
            // Both sides must agree: with the setting at 0 the text is the program's own, with 1
            // it must be a different one, the service's.
            EXPECT_EQ(prompts->Messages().last() == kChangeNameDenied, c.useServiceWarnings == 0);
        }
    }
}

// A null rights object gives opposite answers: the operation goes through, but the two queries for
// controls report forbidden and hidden.
TEST_F(RightsTest, WithoutARightsObjectEverythingIsAllowedButControlsCountAsForbidden)
{
    EXPECT_TRUE(SecurityIsAllowed(57603, false, nullptr, "Authorize Save File", ""));
    EXPECT_TRUE(SecurityIsForbidden(10976, nullptr));
    EXPECT_TRUE(SecurityIsControlHidden(10976, nullptr));
    EXPECT_EQ(ReadUseSecurityWarnings("mevrick"), 0);
}

class AuditLogTest : public ProgramFixture
{
protected:
    void SetUp() override { ASSERT_TRUE(Start()); }
    // Commits what is pending under a made-up method name and folder, then returns the rows of the
    // history table. A result of 0 from the commit means success.
    QList<QVariantMap> CommittedHistory()
    {
        EXPECT_EQ(app->m_CFRUtil.CommitAllRecords("m.pmd", "/data/"), 0u);
        return Audit().Rows("history");
    }
};

// Five calls leave three rows: equal texts and equal integers are skipped, while "Linear" against
// "linear" is a change because case matters.
TEST_F(AuditLogTest, HistoryRecordsAreWrittenOnlyForChangedTexts)
{
    CString snapshot = "Linear";
    EXPECT_FALSE(LogHistoryChange(&snapshot, "Linear", "Calibration by", "Modify", true, 0, 0));
    EXPECT_TRUE(LogHistoryChange(&snapshot, "linear", "Calibration by", "Modify", true, 0, 3, "", "Caffeine"));
    EXPECT_EQ(snapshot, "linear") << "the snapshot follows the logged value";
    CString kept = "1";
    // The false flag leaves the snapshot as it was, where true above moved it to the new value.
    EXPECT_TRUE(LogHistoryChange(&kept, "2", "Levels", "Edit", false, 1, -1));
    EXPECT_EQ(kept, "1");
    // Two doubles that differ are logged even when their texts at precision 1 are equal.
    EXPECT_TRUE(LogHistoryChangeDouble(1.01, 1.02, "Baseline window", "Edit", 0, 0));
    EXPECT_FALSE(LogHistoryChangeInt(4, 4, "Smoothing points", "Edit", 0, 0));
    EXPECT_TRUE(Doc()->IsModified()) << "logging a change marks the method modified";

    const QList<QVariantMap> rows = CommittedHistory();
    ASSERT_EQ(rows.size(), 3);
    // Numbers of 0 and -1 are both stored as "NA" and the positive ones as they are, so 0 and 3
    // give "NA" and "3".
    EXPECT_EQ(rows[0].value("number1"), "NA");
    EXPECT_EQ(rows[0].value("number2"), "3");
    EXPECT_EQ(rows[0].value("extra2"), "Caffeine");
    EXPECT_EQ(rows[0].value("old_value"), "Linear");
    EXPECT_EQ(rows[1].value("number1"), "1");
    EXPECT_EQ(rows[1].value("number2"), "NA");
    EXPECT_EQ(rows[2].value("old_value"), "1.0");
    EXPECT_EQ(rows[2].value("new_value"), "1.0");
    EXPECT_EQ(rows[2].value("user_name"), TestLogin());
}

// An entry goes from its batch to the pending records at the flush, and from there to the database
// at the commit. Clearing a batch before its flush loses the entries, so the event never shows up.
TEST_F(AuditLogTest, BatchesAreWrittenByTheirFlushAndDroppedWhenEmptied)
{
    CString old = "a";
    ASSERT_TRUE(AddHistoryChange(app->m_pLevelGridHistory, &old, "b", "Level name", "Edit", true, 2, 0));
    AddAuditEvent(app->m_pProgramsEvents, "Program added", "report.exe");
    EXPECT_EQ(app->m_CFRUtil.PendingHistoryCount(), 0) << "a batch is not logged while the user edits";
    EXPECT_TRUE(FlushHistoryRecords(app->m_pLevelGridHistory));
    EXPECT_TRUE(app->m_pLevelGridHistory->isEmpty());
    EXPECT_FALSE(FlushHistoryRecords(app->m_pLevelGridHistory)) << "an empty batch logs nothing";
    app->m_pProgramsEvents->clear();   // the page's cancel
    EXPECT_EQ(CommittedHistory().size(), 1);
    EXPECT_FALSE(Audit().EventDescriptions().contains("Program added"));
}

// A text that begins with a quotation mark comes back unchanged, even without a closing one.
// Others are wrapped, and an empty text becomes a bare pair.
TEST(AuditFormat, QuotesAndRanges)
{
    const std::pair<const char*, const char*> quotes[] = {
        {"", "\"\""}, {"\"", "\""}, {"a b", "\"a b\""}, {"\"done\"", "\"done\""}, {"\"half", "\"half\""},
    };
    for (auto [in, out] : quotes)
        EXPECT_EQ(QuoteString(in), QString(out)) << in;
    // The last two arguments are the decimals of the two numbers: 1.5 with 1 and 1234.25 with 3
    // are joined by three spaces, without a thousands separator.
    EXPECT_EQ(FormatRangeString(1.5, 1234.25, 1, 3), "1.5   1234.250");
    EXPECT_EQ(FormatRangeString(-0.25, 2, 2, 0), "-0.25   2");
    EXPECT_EQ(FormatTripleString(1, 2, 3, 0, 1, 2), "1   2.0   3.00");
}

TEST_F(AuditLogTest, ASeparateSessionCommitsAtOnceAndReportFilesAreTrackedWithTheAuditOff)
{
    // Needs no CommitAllRecords: the event can be read from the database as soon as the call
    // returns.
    LogAuditEventSession("Method report generated by WORD");
    EXPECT_TRUE(Audit().EventDescriptions().contains("Method report generated by WORD"));
    Stop();
    SetMachineSetting("Compliance/AuditTrail", "off");
    ASSERT_TRUE(Start());
    ASSERT_FALSE(app->m_bAuditOn);
    // With the audit off the method file leaves no row but the report does, so one row is expected
    // from the two calls.
    app->LogFileTracking(env.path("m.pmd"), 0);
    app->LogReportFileTracking(env.path("reports/r.pdf"), 0);
    const QList<QVariantMap> rows = Audit().Rows("file_tracking");
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].value("file_name"), "r.pdf");
    EXPECT_EQ(rows[0].value("folder"), env.path("reports") + "/");
}
