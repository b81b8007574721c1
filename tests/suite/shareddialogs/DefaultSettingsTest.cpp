/*
 * Covers how defaults are saved and laid over other objects. The Write functions store a
 * component, a peak detection, constraints, search options or tables, and the two Read functions
 * put what was saved into a component or a method, returning false and leaving it alone if there
 * is nothing to read. A save may carry only some of the fields, and the newest save wins for the
 * fields it carries, so the order of the Write calls is part of what is tested.
 */
#include "suite/shareddialogs/DefaultSettings.h"
#include "suite/shareddialogs/DefaultTables.h"

#include "suite/methodmodel/CProcMethod.h"
#include "support/ScriptedPrompts.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {
class DefaultSettingsTest : public ::testing::Test
{
protected:
    TestEnvironment env;
    ScopedPrompts prompts;

    // A file that cannot be opened gives an empty array, just as an empty file does.
    static QByteArray bytes(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // ASSERT_TRUE needs a function that returns void, and a failure leaves only this helper, not
    // the test that called it.
    static void write(const QString& path, const QByteArray& data)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(data);
    }
};
}

TEST_F(DefaultSettingsTest, TheDefaultComponentRoundTripsAndKeepsTheReadersName)
{
    CComponentIO target("Caffeine");
    EXPECT_FALSE(ReadComponentDefaultInfo(&target)) << "nothing saved yet";
    // A read that finds nothing leaves its target untouched, not reset.
    EXPECT_EQ(target, CComponentIO("Caffeine"));

    CComponentIO saved;   // no name: stored under one of the library's
    saved.Record().RTWindow = 12.5;
    saved.Record().DetectorType = VDT_PDA;
    saved.AddCalLevel(CLevel("L1", 1.0));
    ASSERT_TRUE(WriteComponentInfo(&saved, 1));
    EXPECT_TRUE(QFileInfo(DefaultComponentFile()).isFile());

    ASSERT_TRUE(ReadComponentDefaultInfo(&target));
    // The name belongs to the reader's component; the settings and the calibration levels come
    // from the saved one.
    EXPECT_EQ(target.ComponentName(), "Caffeine");
    EXPECT_DOUBLE_EQ(target.Record().RTWindow, 12.5);
    EXPECT_EQ(target.DetectorType(), VDT_PDA);
    EXPECT_EQ(target.NumCalLevels(), 1);
}

TEST_F(DefaultSettingsTest, ADamagedDefaultIsReportedAndLeftAsItIs)
{
    CComponentIO saved("Any");
    ASSERT_TRUE(WriteComponentInfo(&saved, 1));
    // Valid JSON up to the point where it breaks off, written over a default saved the regular way
    // so that the folder and the file exist.
    write(DefaultComponentFile(), "{\"header\": 5");
    prompts->ExpectMessage(IDOK);
    CComponentIO target("Caffeine");
    target.Record().RTWindow = 7.0;
    EXPECT_FALSE(ReadComponentDefaultInfo(&target));
    // A failed read must not leave the target half filled, so the 7.0 set beforehand has to
    // survive.
    EXPECT_DOUBLE_EQ(target.Record().RTWindow, 7.0);
    EXPECT_TRUE(prompts->Messages().value(0).startsWith("The saved default "));
    // Reading neither repairs nor deletes the damaged file.
    EXPECT_EQ(bytes(DefaultComponentFile()), QByteArray("{\"header\": 5"));
}

TEST_F(DefaultSettingsTest, OnlyTheSavedMethodDefaultsAreOverlaidAndTheMassSettingsStay)
{
    CProcMethod method;
    method.GetPeakDetection()->Record().PeakDetectionType = 1;
    EXPECT_FALSE(ReadDefaultProcMethod(&method));

    CPeakDetection peaks;
    peaks.Record().SmoothingPoints = 9;
    peaks.Record().PeakDetectionType = 2;
    // These two are saved but must not arrive: the method keeps its own precision of 3 and
    // resolution of 0.5, while the smoothing points and the detection type are taken over.
    peaks.Record().MassPrecision = 5;
    peaks.Record().MassResolution = 3.0;
    ASSERT_TRUE(WritePeakDetectionInfo(&peaks));

    method.GetPeakDetection()->Record().MassPrecision = 3;
    method.GetPeakDetection()->Record().MassResolution = 0.5;
    method.GetPeakDetection()->Record().MassResolutionUnit = 2;
    // A copy rather than a pointer, since the read below works on the same method.
    const CSpecEnhanceOptions enhanceBefore = *method.GetSpecEnhanceOptions();
    ASSERT_TRUE(ReadDefaultProcMethod(&method));
    const PeakDetectionRecord& r = method.GetPeakDetection()->Record();
    EXPECT_EQ(r.SmoothingPoints, 9);
    EXPECT_EQ(r.PeakDetectionType, 2);
    EXPECT_EQ(r.MassPrecision, 3);
    EXPECT_DOUBLE_EQ(r.MassResolution, 0.5);
    EXPECT_EQ(r.MassResolutionUnit, 2);
    EXPECT_EQ(*method.GetSpecEnhanceOptions(), enhanceBefore) << "not saved, not touched";

    // Adds a second kind of default beside the saved peak detection; the next read applies what is
    // there of each.
    CLibrarySearchOptions search;
    search.UserLibrary("mine");
    ASSERT_TRUE(WriteLibrarySearchInfo(&search));
    ASSERT_TRUE(ReadDefaultProcMethod(&method));
    EXPECT_EQ(method.GetLibrarySearchOptions()->UserLibrary(), "mine");
}

TEST_F(DefaultSettingsTest, AFailedWriteKeepsThePreviousDefault)
{
    CComponentIO first("First");
    first.Record().RTWindow = 1.0;
    ASSERT_TRUE(WriteComponentInfo(&first, 1));
    const QByteArray before = bytes(DefaultComponentFile());
    // A read-only folder prevents a new file from being put in the old one's place, and a
    // read-only file prevents writing over it, so the save fails whichever way it goes about it.
    // The account must be one that file permissions bind.
    QFile::setPermissions(DefaultSettingsFolder(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    QFile::setPermissions(DefaultComponentFile(), QFileDevice::ReadOwner);

    CComponentIO second("Second");
    prompts->ExpectMessage(IDOK);
    EXPECT_FALSE(WriteComponentInfo(&second, 1));
    // Given back so that the folder's content can be deleted again; deleting a file needs write
    // access to its folder, not to the file.
    QFile::setPermissions(DefaultSettingsFolder(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(bytes(DefaultComponentFile()), before);
}

TEST_F(DefaultSettingsTest, SavedProgramAndReportTablesReachANewMethod)
{
    CProcMethod source;
    // p points into source, which must stay alive until the comparison further down.
    CProgram* p = source.InsertProgram(0);
    p->ProgramName("/opt/lab/export");
    p->Parameters("--csv");
    p->Record().Enabled = 1;
    source.InsertReport(0)->Name("sample.grd");
    source.InsertSummaryReport(0)->Name("summary.grd");
    // The three tables are saved by separate calls, and one read brings all of them into the new
    // method.
    ASSERT_TRUE(WriteAllProgramInfo(&source));
    ASSERT_TRUE(WriteAllReportInfo(&source));
    ASSERT_TRUE(WriteAllSummaryReportInfo(&source));

    CProcMethod fresh;
    fresh.InsertProgram(0)->ProgramName("old");   // replaced, not appended to
    EXPECT_TRUE(ReadDefaultProcMethod(&fresh));
    // One row rather than two: the saved table takes the place of the row "old".
    ASSERT_EQ(fresh.NumPrograms(), 1);
    EXPECT_EQ(*fresh.GetProgram(0), *p);
    ASSERT_EQ(fresh.NumReports(), 1);
    EXPECT_EQ(fresh.GetReport(0)->Name(), "sample.grd");
    ASSERT_EQ(fresh.NumSummaryReports(), 1);
    EXPECT_EQ(fresh.GetSummaryReport(0)->Name(), "summary.grd");
}

TEST_F(DefaultSettingsTest, SavedPartsOfThePeakDetectionOverlayTheWholeAndTheNewestSaveWins)
{
    // A part saved alone changes only its fields: the new method's algorithm (from the suite's
    // settings) and everything else stay.
    CPeakDetection halvard;
    halvard.Record().Rise = 1.05;
    halvard.Record().PeakSNCutoff = 0.005;
    halvard.Record().WindowSize = 7;
    halvard.Record().SmoothingPoints = 13;   // not a Halvard advanced setting
    // Stores only the advanced fields of the object, so the 13 smoothing points do not travel with
    // it.
    ASSERT_TRUE(WriteAdvChromatogramOptionsInfo(&halvard));
    CPeakDetection ondrel;
    ondrel.Record().MinPeakWidth = 17;
    ondrel.Record().NoiseMethod = 1;
    ondrel.Record().OndrelBaselineWindow = 99;   // shown on the pages, not in the dialog
    // Saved after the other part, yet the two do not disturb each other, because they carry
    // different fields.
    ASSERT_TRUE(WriteOndrelPeakDetectionInfo(&ondrel));

    CProcMethod method;
    method.GetPeakDetection()->Record().PeakDetectionType = 1;
    ASSERT_TRUE(ReadDefaultProcMethod(&method));
    // Begins with the defaults, so the comparison also proves that neither the 13 smoothing points
    // nor the baseline window of 99 got through. The type 1 is the method's own, as no part
    // carries it.
    PeakDetectionRecord expected;
    expected.PeakDetectionType = 1;
    expected.Rise = 1.05;
    expected.PeakSNCutoff = 0.005;
    expected.WindowSize = 7;
    expected.MinPeakWidth = 17;
    expected.NoiseMethod = 1;
    EXPECT_EQ(method.GetPeakDetection()->Record(), expected);

    // The whole saved later wins over the parts saved before it ...
    CPeakDetection whole;
    whole.Record().WindowSize = 9;
    whole.Record().MinPeakWidth = 4;
    whole.Record().SmoothingPoints = 5;
    ASSERT_TRUE(WritePeakDetectionInfo(&whole));
    CProcMethod second;
    ASSERT_TRUE(ReadDefaultProcMethod(&second));
    // The whole carries every field shown here, so the Rise of 1.05 from the earlier part is gone
    // as well. The records can be equal although a method keeps its own mass settings, because
    // those have their default values on both sides.
    EXPECT_EQ(second.GetPeakDetection()->Record(), whole.Record());

    // ... and a part saved after the whole wins over it.
    ondrel.Record().MinPeakWidth = 21;
    ASSERT_TRUE(WriteOndrelPeakDetectionInfo(&ondrel));
    CProcMethod third;
    ASSERT_TRUE(ReadDefaultProcMethod(&third));
    // The part saved last turns the width from 4 into 21, while 9 and 5 still come from the whole.
    EXPECT_EQ(third.GetPeakDetection()->Record().MinPeakWidth, 21);
    EXPECT_EQ(third.GetPeakDetection()->Record().WindowSize, 9);
    EXPECT_EQ(third.GetPeakDetection()->Record().SmoothingPoints, 5);
}

TEST_F(DefaultSettingsTest, ComponentPartsGoIntoTheDefaultComponentAndBackgroundScansIntoNewMethods)
{
    // The base the later parts are laid over: its window of 12.5 must survive both.
    CComponentIO saved("Saved");
    saved.Record().RTWindow = 12.5;
    ASSERT_TRUE(WriteComponentInfo(&saved, 1));

    CComponentIO advanced("Any");
    advanced.Record().Rise = 1.2;
    advanced.Record().PeakSNCutoff = 0.02;
    advanced.Record().ValleySN = 3.5;
    advanced.Record().NoiseRMS = 0;
    advanced.Record().RTWindow = 99.0;   // not an advanced setting
    COptions options;
    options.Record().BackgroundScans = 33;
    // One call feeds two places: the component's advanced fields go into the default component,
    // and the background scans go into the defaults for new methods.
    ASSERT_TRUE(WriteAdvDetectOptionsInfo(&advanced, &options));
    CPeakDetection ondrel;
    ondrel.Record().AreaScanWindow = 8;
    ondrel.Record().MultipletResolution = 55;
    // The peak detection's fields land in the component's own Ondrel fields, for example
    // AreaScanWindow in OndrelAreaScanWindow.
    ASSERT_TRUE(WriteComponentOndrelInfo(&ondrel));

    CComponentIO target("Caffeine");
    ASSERT_TRUE(ReadComponentDefaultInfo(&target));
    const ComponentRecord& r = target.Record();
    EXPECT_DOUBLE_EQ(r.RTWindow, 12.5) << "the rest of the saved default component stays";
    EXPECT_EQ(r.Rise, 1.2);
    EXPECT_EQ(r.PeakSNCutoff, 0.02);
    EXPECT_EQ(r.ValleySN, 3.5);
    // The advanced save wrote 0, then the Ondrel save wrote the 1 its untouched object had, and
    // the later one stands.
    EXPECT_EQ(r.NoiseRMS, 1) << "the Ondrel save came later and carries its own noise measure";
    EXPECT_EQ(r.OndrelAreaScanWindow, 8);
    EXPECT_EQ(r.OndrelMultipletResolution, 55);

    CProcMethod method;
    ASSERT_TRUE(ReadDefaultProcMethod(&method));
    EXPECT_EQ(method.GetOptions()->Record().BackgroundScans, 33);
    // Default options with only the scans changed, so any other option the save let through would
    // show as a difference.
    COptions expected;
    expected.Record().BackgroundScans = 33;
    EXPECT_EQ(*method.GetOptions(), expected) << "nothing else of the options";
}

TEST_F(DefaultSettingsTest, ConstraintsAndTheSearchListReachANewMethod)
{
    CConstraints constraints;
    constraints.Record().ElementConstraintsOn = 1;
    constraints.ElementInCompound("C H Cl");
    constraints.InsertIndConstraint(0)->Element("C");
    *constraints.InsertIonConstraint(0) = {0, 77, 5, 50};
    ASSERT_TRUE(WriteConstraintsInfo(&constraints));

    CLibrarySearchOptions search;
    search.UserLibrary("mine");
    search.Record().MaxHits = 20;
    *search.InsertSearchListItem(0) = "first";
    ASSERT_TRUE(WriteLibrarySearchInfo(&search));
    CLibrarySearchOptions listOnly;
    listOnly.Record().MaxHits = 3;   // not part of a list save
    *listOnly.InsertSearchListItem(0) = "volatiles";
    *listOnly.InsertSearchListItem(1) = "drugs";
    // Replaces the saved list but nothing else of the search options: "first" gives way to the two
    // new entries, while the library "mine" and the 20 hits of the full save remain and the 3 is
    // ignored.
    ASSERT_TRUE(WriteLibrarySearchListInfo(&listOnly));

    CProcMethod method;
    ASSERT_TRUE(ReadDefaultProcMethod(&method));
    EXPECT_EQ(*method.GetConstraints(), constraints);
    const CLibrarySearchOptions& got = *method.GetLibrarySearchOptions();
    EXPECT_EQ(got.UserLibrary(), "mine");
    EXPECT_EQ(got.Record().MaxHits, 20.0);
    ASSERT_EQ(got.NumSearchListItems(), 2);
    // The second entry is checked because the order of the list has to be kept too.
    EXPECT_EQ(*got.GetSearchListItem(1), "drugs");
    // The count in the record must follow the list that was laid over it, not the single entry of
    // the earlier save.
    EXPECT_EQ(got.Record().SearchListCount, 2);
}
