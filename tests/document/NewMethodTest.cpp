/*
 * Checks what File > New builds: which stored defaults reach the new method, its default component
 * and the document, and what a cancelled save question leaves alone. Settings are written first
 * and the command runs afterwards. Two tests call RouteCommand directly and pump messages later,
 * because the start page that the command posts would otherwise run before the document's own
 * result could be read. The others use Run, which does both.
 */
#include "DocumentFixture.h"

#include "services/AuditLog.h"
#include "suite/shareddialogs/DefaultSettings.h"

namespace {
class NewMethodTest : public DocumentTest
{
};
}

TEST_F(NewMethodTest, TheSettingsForNewMethodsAreReadAsTheyStand)
{
    // One row of stored settings and the options they should give. An empty QVariant means that
    // the setting is not stored at all.
    struct Case
    {
        const char* name;
        QVariant calibration, chromatography, rsd;
        int calibrationMode, chromatographyType, known, rsdFromResponse;
    };
    // A missing chromatography gives type 1 with known 0, while a stored 1 gives the same type
    // with known 1, so the two differ in the flag alone. In the last row, 7 and 5 are not valid
    // choices and give the same result as the first row.
    const Case cases[] = {
        {"nothing stored", {}, {}, {}, 0, 1, 0, 0},
        {"GC", {}, 0, {}, 0, 0, 1, 0},
        {"LC", {}, 1, {}, 0, 1, 1, 0},
        {"external standard, RSD from response", 1, 0, 1, 1, 0, 1, 1},
        {"RSD method 2 is not 1", {}, 0, 2, 0, 0, 1, 0},
        {"values that are no choice count as absent", 7, 5, {}, 0, 1, 0, 0},
    };
    for (const Case& c : cases) {
        // Removes what the previous row stored; otherwise its values would pass for those of a row
        // that leaves a setting out.
        for (const char* key : {"DefaultCalibration", "DefaultChromatography", "RSD Method"})
            env.userSettings()->remove(QStringLiteral("Mevrick/Settings/") + key);
        if (c.calibration.isValid())
            SetUserSetting("Mevrick/Settings/DefaultCalibration", c.calibration);
        if (c.chromatography.isValid())
            SetUserSetting("Mevrick/Settings/DefaultChromatography", c.chromatography);
        if (c.rsd.isValid())
            SetUserSetting("Mevrick/Settings/RSD Method", c.rsd);
        // What File > New itself made, before the start page it posts runs.
        Frame()->RouteCommand(ID_FILE_NEW);
        const OptionsRecord& o = Method()->GetOptions()->Record();
        EXPECT_EQ(o.CalibrationMode, c.calibrationMode) << c.name;
        EXPECT_EQ(o.Chromatography, c.chromatographyType) << c.name;
        EXPECT_EQ(Doc()->IsChromatographyKnown(), c.known) << c.name;
        EXPECT_EQ(o.RSDFromResponse, c.rsdFromResponse) << c.name;
        EXPECT_FALSE(Doc()->IsModified()) << c.name;
        EXPECT_TRUE(Doc()->GetPathName().isEmpty()) << c.name;
        // An unknown chromatography is asked for once by the start page.
        if (!c.known)
            prompts->ExpectDialog(6158, IDCANCEL);
        // Lets the posted start page run inside this row. The expectation queued just above has to
        // be in place by now, since the page opens its question during this call.
        AfxPumpMessages();
    }
}

TEST_F(NewMethodTest, ANewMethodStartsFromTheSavedComponentAndTheSuitesDetectionAndMassSettings)
{
    SetUserSetting("Korvane/Defaults/PeakDetectionTypeForDevice0", 0);
    SetUserSetting("Korvane/Defaults/MassPrecision", 3);
    SetUserSetting("Korvane/Defaults/MassResolution", 0.25);
    SetUserSetting("Korvane/Defaults/MassResolutionUnit", 1);
    CComponentIO saved("Saved");
    saved.Record().IdentificationType = 0;   // spectrum: kept for GC, not for LC
    saved.NumMassRanges(1);
    // More decimals than the precision of 3 stored above, so rounding shows: 100.12345 becomes
    // 100.123 and 200.98765 becomes 200.988.
    saved[0] = {100.12345, 200.98765};
    ASSERT_TRUE(WriteComponentInfo(&saved, 1));

    for (int chromatography : {0, 1}) {
        SetUserSetting("Mevrick/Settings/DefaultChromatography", chromatography);
        Frame()->RouteCommand(ID_FILE_NEW);   // the document's own work, before the start page runs
        const CComponentIO* d = Doc()->GetDefaultComponent();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->Record().IdentificationType, chromatography == 0 ? 0 : 1) << chromatography;
        // The one stored detection type has to arrive in three places: the default component, the
        // method's own detection record and the document.
        EXPECT_EQ(d->Record().PeakDetectionAlgorithm, 0);
        EXPECT_EQ(Method()->GetPeakDetection()->Record().PeakDetectionType, 0);
        EXPECT_EQ(Doc()->GetPeakDetectionAlgorithm(), 0);
        EXPECT_EQ(d->Record().MassPrecision, 3);
        EXPECT_DOUBLE_EQ(d->Record().MassTolerance, 0.25);
        EXPECT_EQ(d->Record().MassToleranceUnit, 1);
        EXPECT_DOUBLE_EQ((*d)[0].Low, 100.123);
        EXPECT_DOUBLE_EQ((*d)[0].High, 200.988);
        EXPECT_EQ(Method()->GetPeakDetection()->Record().MassPrecision, 3);
        // The identification page on show offers "<New>" for a new method: no current
        // component; a component added there starts from the finished default component.
        EXPECT_EQ(Doc()->GetCurrentComponent(), nullptr);
        EXPECT_FALSE(Doc()->IsModified());
        // Works off the posted start page before the next pass creates another method.
        AfxPumpMessages();
    }
}

TEST_F(NewMethodTest, TheSavedMethodDefaultsAreOverlaidOnANewMethod)
{
    CPeakDetection peaks;
    peaks.Record().SmoothingPoints = 11;
    ASSERT_TRUE(WritePeakDetectionInfo(&peaks));
    Run(ID_FILE_NEW);
    EXPECT_EQ(Method()->GetPeakDetection()->Record().SmoothingPoints, 11);
    // Taking over stored defaults is not an edit, so closing the new method untouched would have
    // nothing to save.
    EXPECT_FALSE(Doc()->IsModified());
}

TEST_F(NewMethodTest, CancelAtTheSaveQuestionKeepsTheMethodAndLogsNothing)
{
    const QString path = WriteMethod("kept.pmd");
    OpenThroughMenu(path);
    CString old = "a";
    // The history record marks the document as modified, which is what makes File > New ask its
    // save question.
    LogHistoryChange(&old, "b", "Test item", "Edit", false, 0, 0);
    ASSERT_TRUE(Doc()->IsModified());
    MarkMethod();
    // Counted before the command, so that an event logged ahead of the user's answer would raise
    // the number.
    const int events = PendingEvents();

    prompts->ExpectMessage(IDCANCEL, "Save changes to kept.pmd?");
    Run(ID_FILE_NEW);
    EXPECT_TRUE(IsMarkedMethod());
    EXPECT_EQ(Doc()->GetPathName(), path);
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_EQ(PendingEvents(), events) << "no \"Create new method\"";
    EXPECT_EQ(PendingHistory(), 1);
}
