/*
 * Checks the document's tests of a method before use, and the copying of levels from one component
 * to the others. Each test describes its method in a short table, which is written to a file and
 * opened through the menu, so the checks run on a loaded method. Warnings are matched against the
 * prompts expected beforehand. Audit records are read from the database after a save, because that
 * is when pending history is written.
 */
#include "DocumentFixture.h"

#include "document/Hints.h"
#include "framework/CDialog.h"
#include "framework/CStringTable.h"
#include "framework/CWndHelpers.h"
#include "support/program/CMevrickDocTestAccess.h"

namespace {
const UINT kInsufficientLevelsBox = 6847;
const UINT kInsufficientLevelsText = 6704;

class ChecksTest : public DocumentTest
{
public:
    // A method of components given as (name, type, ISTD reference).
    void UseMethod(int calibrationMode, std::initializer_list<std::tuple<const char*, int, const char*>> components)
    {
        const QString path = WriteMethod("checked.pmd", [&](CProcMethod& m) {
            m.GetOptions()->Record().CalibrationMode = calibrationMode;
            // Retention times rise by one from 1.0, so the components keep the order in which they
            // are listed.
            double rt = 1.0;
            for (const auto& [name, type, istd] : components)
                m.AddOrReplaceComponent(Component(name, type, rt++, istd));
        });
        OpenThroughMenu(path);
    }
    CComponentIO* Get(const char* name) { return Method()->GetComponent(name); }
    static void AddLevels(CComponentIO* c, int calibration)
    {
        // A count of 2 adds L1 with amount 1.0 and L2 with amount 2.0.
        for (int i = 0; i < calibration; ++i)
            c->AddCalLevel(CLevel(QStringLiteral("L%1").arg(i + 1), i + 1.0));
    }
    // The committed history records as "item|old|new|number1|number2|extra2".
    QStringList SavedHistory()
    {
        // Saves the document as a side effect, so checks for a modified document belong before
        // this call.
        Run(ID_FILE_SAVE);
        QStringList rows;
        for (const QVariantMap& r : Audit().Rows("history"))
            rows << QStringList{r["item"].toString(), r["old_value"].toString(), r["new_value"].toString(),
                                r["number1"].toString(), r["number2"].toString(), r["extra2"].toString()}
                        .join('|');
        return rows;
    }
};
}

TEST_F(ChecksTest, InternalStandardReferencesAreCheckedOnlyWhereTheyMatter)
{
    struct Case
    {
        const char* name;
        int mode;
        std::initializer_list<std::tuple<const char*, int, const char*>> components;
        UINT message;   // 0: passes
    };
    // Mode 1 asks for no references, mode 0 does. In the second case T names X, but the method
    // holds no internal standard, which has a message of its own.
    const Case cases[] = {
        {"external standard without references", 1, {{"T", COMPONENT_TARGET, ""}}, 0},
        {"no ISTD although every target names one", 0, {{"T", COMPONENT_TARGET, "X"}}, 6765},
        {"a surrogate without reference", 0,
         {{"I", COMPONENT_ISTD, ""}, {"T", COMPONENT_TARGET, "I"}, {"S", COMPONENT_SURROGATE, ""}}, 6766},
        {"complete", 0, {{"I", COMPONENT_ISTD, ""}, {"T", COMPONENT_TARGET, "I"}, {"S", COMPONENT_SURROGATE, "I"}}, 0},
        {"no components", 0, {}, 0},
    };
    for (const Case& c : cases) {
        UseMethod(c.mode, c.components);
        // The expected text is given along, so a case cannot pass with the other message.
        if (c.message)
            prompts->ExpectMessage(IDOK, AfxLoadString(c.message));
        EXPECT_EQ(Doc()->CheckIstdReferences(), c.message == 0) << c.name;
    }
    EXPECT_EQ(AfxLoadString(6766), "All Target Compound components must have an ISTD reference selected. ");
}

TEST_F(ChecksTest, TheLevelsACurveNeedsDependOnItsOrigin)
{
    // Rows are curves 0 to 7, columns origins 0 to 2. Origin 0 takes one level more than the
    // others, except for curve 4: curve 1 needs 3, 2 and 2 levels, curve 4 needs 1 each time.
    const int expected[8][3] = {{2, 1, 1}, {3, 2, 2}, {2, 1, 1}, {3, 2, 2}, {1, 1, 1}, {2, 1, 1}, {2, 1, 1}, {4, 3, 3}};
    CComponentIO c;
    for (int curve = 0; curve < 8; ++curve)
        for (int origin = 0; origin < 3; ++origin) {
            c.Record().CalibrationCurve = curve;
            c.Record().OriginIndex = origin;
            EXPECT_EQ(CMevrickDoc::GetMinCalibrationLevels(&c), expected[curve][origin]) << curve << "," << origin;
        }
}

TEST_F(ChecksTest, TheFirstComponentShortOfLevelsIsNamedInQuanOnly)
{
    UseMethod(1, {{"I", COMPONENT_ISTD, ""}, {"Short1", COMPONENT_TARGET, ""}, {"Short2", COMPONENT_TARGET, ""},
                  {"S", COMPONENT_SURROGATE, ""}});
    // Short1 has one level and Short2 none, so both fall short but only the first is named. The
    // internal standard before them has none either and is passed over.
    AddLevels(Get("Short1"), 1);
    CMevrickDoc::ClearWarningBits(kInsufficientLevelsWarning);
    QString shown;
    // The function runs while the box is open, the only time its text can be read, and then closes
    // it with OK.
    prompts->ExpectDialog(kInsufficientLevelsBox, [&shown](CDialog& d) {
        shown = GetDlgItemText(&d, kInsufficientLevelsText);
        ClickDlgButton(&d, IDOK);
    });
    // True in spite of the shortage: the box warns and does not stop the user.
    EXPECT_TRUE(Doc()->CheckCalibrationLevels());
    EXPECT_EQ(shown, "'Short1' " + AfxLoadString(6806));

    // A surrogate counts its surrogate levels.
    for (const char* name : {"Short1", "Short2"})
        AddLevels(Get(name), 2);
    Get("S")->AddSurrogateLevel(CLevel("S1", 1.0));
    Get("S")->AddSurrogateLevel(CLevel("S2", 2.0));
    // No dialog is expected here, so a box for any component would fail the test.
    EXPECT_TRUE(Doc()->CheckCalibrationLevels());

    // Short2 is short once more, so the silence that follows comes from the view set alone.
    Get("Short2")->CalDeleteAll();
    CMevrickDocTestAccess::SetViewSet(*Doc(), VIEWSET_QUAL);
    EXPECT_TRUE(Doc()->CheckCalibrationLevels()) << "nothing shown outside Quan";
}

TEST_F(ChecksTest, CalibrationLevelsAreCopiedToTargetsAndAuditedOnce)
{
    UseMethod(1, {{"Src", COMPONENT_TARGET, ""}, {"T1", COMPONENT_TARGET, ""}, {"I", COMPONENT_ISTD, ""},
                  {"T2", COMPONENT_TARGET, ""}});
    // A copy, as a page would pass it: the levels are added to it and not to the method's Src,
    // which is how the test can see that Src is skipped.
    CComponentIO source = *Get("Src");
    // The higher amount is added first, so the order in the targets shows that they were sorted.
    source.AddCalLevel(CLevel("High", 10.0));
    source.AddCalLevel(CLevel("Low", 1.5));
    Get("I")->AddCalLevel(CLevel("Own", 3.0));
    Doc()->CopyCalLevelsToAll(&source);

    for (const char* name : {"T1", "T2"}) {
        ASSERT_EQ(Get(name)->NumCalLevels(), 2) << name;
        EXPECT_EQ(Get(name)->GetCalLevel(0)->LevelName(), "Low") << "sorted by amount";
    }
    EXPECT_EQ(Get("I")->NumCalLevels(), 1) << "only targets receive";
    EXPECT_EQ(Get("Src")->NumCalLevels(), 0) << "the source itself is skipped";
    EXPECT_TRUE(Doc()->IsModified());
    // One record for each level, not for each target, numbered in the order of the source: High is
    // 1 and Low is 2, although the targets hold Low first.
    EXPECT_EQ(SavedHistory(), QStringList({"Quan Level: Cal Level    Amount|NA|High   10.000|NA|1|All components",
                                           "Quan Level: Cal Level    Amount|NA|Low   1.500|NA|2|All components"}));
}

TEST_F(ChecksTest, CopyingNoLevelsEmptiesTheOthersWithoutRecords)
{
    UseMethod(1, {{"Src", COMPONENT_TARGET, ""}, {"T1", COMPONENT_TARGET, ""}});
    AddLevels(Get("T1"), 3);
    const CComponentIO source = *Get("Src");
    Doc()->CopyCalLevelsToAll(&source);
    // Copying replaces the levels a target has, so an empty source removes all three.
    EXPECT_EQ(Get("T1")->NumCalLevels(), 0);
    EXPECT_EQ(PendingHistory(), 0);
}

TEST_F(ChecksTest, QCLevelsOfAmountZeroAreAuditedAsTheSmallestAmount)
{
    UseMethod(1, {{"Src", COMPONENT_TARGET, ""}, {"T1", COMPONENT_TARGET, ""}});
    CComponentIO source = *Get("Src");
    source.AddQCLevel(CLevel("QC0", 0.0, 15.0));
    Doc()->CopyQCLevelsToAll(&source);
    // The stored amount stays 0.0; only the text of the audit record shows 0.010.
    EXPECT_DOUBLE_EQ(Get("T1")->GetQCLevel(0)->BaseAmount(), 0.0);
    EXPECT_EQ(SavedHistory(),
              QStringList({"Quan Level: QC Level    Amount   %Test|NA|QC0   0.010   15.00|NA|1|All components"}));
}

TEST_F(ChecksTest, SurrogateLevelsAreAuditedForEveryReceivingSurrogate)
{
    UseMethod(1, {{"Src", COMPONENT_SURROGATE, ""}, {"S1", COMPONENT_SURROGATE, ""}, {"T", COMPONENT_TARGET, ""},
                  {"S2", COMPONENT_SURROGATE, ""}});
    CComponentIO source = *Get("Src");
    source.AddSurrogateLevel(CLevel("Spike", 2.0));
    Doc()->CopySurrogateLevelsToAll(&source);
    EXPECT_EQ(Get("S2")->NumSurrogateCalLevels(), 1);
    EXPECT_EQ(Get("T")->NumSurrogateCalLevels(), 0);
    // Unlike calibration levels, these are recorded once for each receiver, with its name in the
    // last field: one level copied to two surrogates gives two records, both numbered 1.
    EXPECT_EQ(SavedHistory(),
              QStringList({"Quan Level: Surrogate Level    Amount|NA|Spike   2.000|NA|1|S1",
                           "Quan Level: Surrogate Level    Amount|NA|Spike   2.000|NA|1|S2"}));
}
