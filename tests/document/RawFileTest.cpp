// The attached raw file and the detection runners, driven as a user does: File > Open Raw File
// with the file chosen in the dialog, the method's own raw file on open, and the runners the
// pages call; results read where the previews read them (the result file, keyed by component).
#include "DocumentFixture.h"

#include "document/CMevrickFormView.h"
#include "document/Hints.h"
#include "framework/CView.h"
#include "framework/CWaitCursor.h"
#include "suite/methodmodel/MethodTypes.h"
#include "suite/rawfile/CRawfile.h"
#include "support/MzmlBuilder.h"
#include "support/program/CMevrickDocTestAccess.h"

#include <QFileInfo>
#include <QStatusBar>

namespace {
constexpr double kSigma = 0.05;
constexpr double kScan = 12.0 / 600.0;   // minutes between scans
const QString kFullScan = QStringLiteral("+ c EI Full ms [100.00-600.00]");

// Records the hints a preview would get.
class HintProbe : public CView
{
public:
    void OnUpdate(CView*, long hint, QObject*) override { hints << hint; }
    QList<long> hints;
};

// A page whose input is not valid.
class InvalidPage : public CMevrickFormView
{
public:
    InvalidPage() : CMevrickFormView(6150) {}
    BOOL CanLeavePage() override { return true; }
    BOOL AreControlsValid() override { return false; }
    BOOL ValidatePage() override { return true; }
};

void MassRange(CComponentIO& c, double mz)
{
    c.Record().DetectorType = VDT_MS;
    c.Record().Trace1Type = 0;
    c.NumMassRanges(1);
    c[0] = {mz - 0.5, mz + 0.5};
}

// The run came out 12.5 % late: the reference expected at 4.0 min elutes at 4.5, the target
// expected at 8.0 elutes at 9.0, and a smaller decoy of the target's mass sits at 8.0.
MzmlBuilder LateRun()
{
    MzmlBuilder b;
    b.scans(601, 0.0, 12.0).event({1, kFullScan, 100.0, 600.0, 0.0});
    b.peak(4.5, kSigma, 2.0e4, 150.0).peak(8.0, kSigma, 5.0e3, 200.0).peak(9.0, kSigma, 1.0e4, 200.0);
    b.noise(2.0, 9);
    return b;
}

// Target first in the method, found by nearest time after its reference; Reference is the
// first by retention time, so it is current after the open.
void LateMethod(CProcMethod& m)
{
    m.GetOptions()->Record().CalibrationMode = 1;
    auto* target = new CComponentIO("Target");
    target->Record().ComponentType = COMPONENT_TARGET;
    target->Record().ExpectedRT = 8.0;
    target->Record().RTWindow = 90.0;
    target->Record().IdentificationType = 2;
    target->Record().AdjustRTUsingRef = 1;
    target->RTReference("Reference");
    MassRange(*target, 200.0);
    m.AddOrReplaceComponent(target);
    auto* reference = new CComponentIO("Reference");
    reference->Record().ComponentType = COMPONENT_TARGET;
    reference->Record().ExpectedRT = 4.0;
    reference->Record().RTWindow = 120.0;
    reference->Record().UseAsRTReference = 1;
    MassRange(*reference, 150.0);
    m.AddOrReplaceComponent(reference);
}

class RawFileTest : public DocumentTest
{
public:
    void SetUp() override
    {
        DocumentTest::SetUp();
        methodPath = WriteMethod("late.pmd", LateMethod);
        OpenThroughMenu(methodPath);
        ASSERT_EQ(Doc()->GetPathName(), methodPath);
        rawPath = WriteRun("late.mzML", LateRun());
    }

    QString WriteRun(const QString& name, const MzmlBuilder& builder)
    {
        const QString path = env.path("data/" + name);
        EXPECT_TRUE(builder.write(path));
        return path;
    }

    // File > Open Raw File with the path chosen in the dialog.
    void OpenRawThroughMenu(const QString& path)
    {
        prompts->ExpectFile(path);
        Run(ID_FILE_OPEN_RAW);
    }

    const CPeak* PeakOf(const QString& name) const
    {
        return Doc()->GetResultFile() ? Doc()->GetResultFile()->GetPeak(CRsltFile::COMPONENT_PEAKS, name) : nullptr;
    }
    int ComponentPeaks() const { return Doc()->GetResultFile()->NumPeaks(CRsltFile::COMPONENT_PEAKS); }
    int GenericPeaks() const { return Doc()->GetResultFile()->NumPeaks(CRsltFile::GENERIC_PEAKS); }

    // The events committed so far, as "description detail".
    QStringList CommittedEvents()
    {
        Run(ID_FILE_SAVE);
        QStringList events;
        for (const QVariantMap& row : Audit().Rows("events"))
            events << row["description"].toString() + " " + row["detail"].toString();
        return events;
    }

    QString methodPath;
    QString rawPath;
};
}

TEST_F(RawFileTest, AttachingARunDetectsOnlyTheCurrentComponent)
{
    HintProbe probe;
    Doc()->AddView(&probe);
    const int waits = CWaitCursor::TotalCount();
    ASSERT_EQ(Doc()->GetCurrentComponent()->ComponentName(), "Reference");

    OpenRawThroughMenu(rawPath);
    Doc()->RemoveView(&probe);
    ASSERT_NE(Doc()->GetRawFile(), nullptr);
    EXPECT_EQ(Doc()->GetRawFile()->FileName(), rawPath);
    ASSERT_NE(Doc()->GetResultFile(), nullptr);
    EXPECT_EQ(Doc()->GetTestMethod(), nullptr);
    EXPECT_GT(CWaitCursor::TotalCount(), waits);
    EXPECT_EQ(CWaitCursor::ActiveCount(), 0);
    EXPECT_TRUE(probe.hints.contains(HINT_RAW_FILE_CHANGED));

    // The current component's peak, and no other: attaching never quantitates the method.
    ASSERT_NE(PeakOf("Reference"), nullptr);
    EXPECT_NEAR(PeakOf("Reference")->Record().ApexTime, 4.5, kScan);
    EXPECT_EQ(ComponentPeaks(), 1);
    EXPECT_EQ(Doc()->GetScanFilters(), QStringList{kFullScan});

    // The method now names the run; the data folder follows it.
    EXPECT_EQ(Method()->RawFileName(), rawPath);
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_EQ(app->GetDataPath(), QFileInfo(rawPath).absolutePath());
    EXPECT_TRUE(CommittedEvents().contains("Opened raw file \"" + rawPath + "\""));
    EXPECT_FALSE(Doc()->IsModified());

    // The same run again does not modify the method.
    OpenRawThroughMenu(rawPath);
    EXPECT_FALSE(Doc()->IsModified());
}

TEST_F(RawFileTest, ABadRawFileIsRefusedAndTheAttachedOneStays)
{
    OpenRawThroughMenu(rawPath);
    CRawfile* attached = Doc()->GetRawFile();
    CRsltFile* result = Doc()->GetResultFile();
    ASSERT_NE(attached, nullptr);

    // Damage only decoding finds: same length, so every offset and count still agrees, but the
    // first spectrum's compressed data are no longer zlib.
    QByteArray bytes = ReadBytes(rawPath);
    const qsizetype at = bytes.indexOf("<binary>") + 8;
    for (qsizetype i = at; bytes[i] != '<'; ++i)
        bytes[i] = 'A';
    const QString damaged = env.path("data/damaged.mzML");
    WriteBytes(damaged, bytes);
    const QString truncated = env.path("data/truncated.mzML");
    WriteBytes(truncated, ReadBytes(rawPath).left(ReadBytes(rawPath).size() / 2));
    const QString text = env.path("data/notes.raw");
    WriteBytes(text, "not a raw file\n");
    const QString missing = env.path("data/missing.mzML");

    const QString folder = env.path("data");
    // Each refused with its message and the reader's reason, then the dialog again, which the
    // user cancels.
    const struct { QString path; QString reason; } refusals[] = {
        {damaged, "is damaged: its binary array is not valid zlib data."},
        {truncated, "The file is truncated"},
        {text, "The file is not an mzML file (it is not XML)."},
        {missing, "does not exist."},
        {folder, "'" + folder + "' is a folder, not a raw file."},
    };
    for (const auto& [bad, reason] : refusals) {
        SCOPED_TRACE(bad.toStdString());
        const QByteArray before = QFileInfo(bad).isFile() ? ReadBytes(bad) : QByteArray();
        prompts->ExpectFile(bad).ExpectMessage(IDOK).ExpectFile("");
        Run(ID_FILE_OPEN_RAW);
        ASSERT_FALSE(prompts->Messages().isEmpty());
        const QString message = prompts->Messages().last();
        EXPECT_TRUE(message.startsWith("Cannot open raw file " + bad + "\n\n")) << message.toStdString();
        EXPECT_TRUE(message.contains(reason)) << message.toStdString();
        EXPECT_EQ(Doc()->GetRawFile(), attached);
        EXPECT_EQ(Doc()->GetResultFile(), result);
        EXPECT_EQ(Method()->RawFileName(), rawPath);
        if (QFileInfo(bad).isFile()) {
            EXPECT_EQ(ReadBytes(bad), before);
        }
    }
    EXPECT_EQ(Doc()->GetScanFilters(), QStringList{kFullScan});
    const QStringList events = CommittedEvents();
    for (const QString& bad : {damaged, truncated, text, missing, folder})
        EXPECT_TRUE(events.contains("Failed to open rawfile \"" + bad + "\"")) << bad.toStdString();
}

TEST_F(RawFileTest, TestProcessingRunsTheDetectionOfTheViewSetOnShow)
{
    const struct { int viewSet; int quanPending; int qualPending; bool genericPeaks; } cases[] = {
        {VIEWSET_QUAN, 0, 1, false},
        {VIEWSET_QUAL, 1, 0, true},
        {VIEWSET_REPORTS, 1, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.viewSet);
        CMevrickDocTestAccess::SetViewSet(*Doc(), c.viewSet);
        CMevrickDocTestAccess::SetDetectionPending(*Doc(), 0, 0);
        CString error;
        ASSERT_TRUE(Doc()->AttachRawFile(rawPath, error));
        EXPECT_EQ(Doc()->GetQuanDetectionPending(), c.quanPending);
        EXPECT_EQ(Doc()->GetQualDetectionPending(), c.qualPending);
        EXPECT_EQ(GenericPeaks() > 0, c.genericPeaks);
        // The test processing knew no components; only the current one was detected after it.
        EXPECT_EQ(ComponentPeaks(), 1);
    }
    // Its sample row names the run without the extension.
    const QString stem = rawPath.left(rawPath.size() - QStringLiteral(".mzML").size());
    EXPECT_EQ(Doc()->GetResultFile()->GetSeqRow()->RawFile(), stem);

    // Called with names, it reads the run and the method itself; either missing gives none.
    const struct { QString raw, method; bool made; } calls[] = {
        {rawPath, methodPath, true},
        {env.path("data/missing.mzML"), methodPath, false},
        {rawPath, env.path("methods/missing.pmd"), false},
    };
    for (const auto& c : calls) {
        CString name;
        std::unique_ptr<CRsltFile> made(Doc()->RunTestProcessing(c.raw, c.method, name, nullptr));
        EXPECT_EQ(made != nullptr, c.made) << c.raw.toStdString() << " " << c.method.toStdString();
        if (made) {
            EXPECT_EQ(made->GetProcMethod()->NumComponents(), 2);
        }
    }
}

TEST_F(RawFileTest, TheRunnersPutTheirPeaksInTheResultFile)
{
    OpenRawThroughMenu(rawPath);
    ASSERT_NE(Doc()->GetResultFile(), nullptr);

    // Every component, references first, so the target is found after its moved time.
    int waits = CWaitCursor::TotalCount();
    Doc()->DetectComponents();
    EXPECT_GT(CWaitCursor::TotalCount(), waits);
    ASSERT_NE(PeakOf("Target"), nullptr);
    EXPECT_NEAR(PeakOf("Target")->Record().ApexTime, 9.0, kScan);

    // The current component: its reference is detected first.
    Doc()->GetResultFile()->RemoveAllPeaks();
    Doc()->SelectComponentByName("Target", true);
    waits = CWaitCursor::TotalCount();
    Doc()->DetectCurrentComponent();
    EXPECT_GT(CWaitCursor::TotalCount(), waits);
    ASSERT_NE(PeakOf("Reference"), nullptr);
    ASSERT_NE(PeakOf("Target"), nullptr);
    EXPECT_NEAR(PeakOf("Target")->Record().ApexTime, 9.0, kScan);

    // A reference that names no component: only the component itself, at its own time.
    Doc()->GetResultFile()->RemoveAllPeaks();
    Doc()->GetWorkingComponent()->RTReference("Nobody");
    Doc()->DetectCurrentComponent();
    EXPECT_EQ(ComponentPeaks(), 1);
    ASSERT_NE(PeakOf("Target"), nullptr);
    EXPECT_NEAR(PeakOf("Target")->Record().ApexTime, 8.0, kScan);

    // The qualitative detection, whichever algorithm the method names.
    for (int type : {PEAK_DETECTION_HALVARD, PEAK_DETECTION_ONDREL, PEAK_DETECTION_MERROW}) {
        SCOPED_TRACE(type);
        Doc()->GetResultFile()->RemoveAllPeaks();
        Doc()->GetQualPeakDetection()->Record().PeakDetectionType = type;
        waits = CWaitCursor::TotalCount();
        Doc()->DetectGenerics();
        EXPECT_GT(CWaitCursor::TotalCount(), waits);
        EXPECT_GT(GenericPeaks(), 0);
    }
}

TEST_F(RawFileTest, InitialEventsAreComputedOnlyForTheEventDrivenIntegrator)
{
    OpenRawThroughMenu(rawPath);
    for (int algorithm : {PEAK_DETECTION_HALVARD, PEAK_DETECTION_ONDREL, PEAK_DETECTION_MERROW}) {
        SCOPED_TRACE(algorithm);
        const bool computes = algorithm == PEAK_DETECTION_MERROW;

        CComponentIO* working = Doc()->GetWorkingComponent();
        working->TirrelEventList(CTirrelEventList());
        working->Record().PeakDetectionAlgorithm = algorithm;
        Doc()->AutoDetectTirrelInitialValuesCurrentComponent(working);
        EXPECT_EQ(working->TirrelEventList() != CTirrelEventList(), computes);

        CPeakDetection* qual = Doc()->GetQualPeakDetection();
        qual->TirrelEventList(CTirrelEventList());
        qual->Record().PeakDetectionType = algorithm;
        Doc()->AutoDetectTirrelInitialValuesGenerics();
        EXPECT_EQ(qual->TirrelEventList() != CTirrelEventList(), computes);
    }
    // Nothing to run on without a component.
    Doc()->AutoDetectTirrelInitialValuesCurrentComponent(nullptr);
}

TEST_F(RawFileTest, TheScanFiltersAreTheRunsInOrderAtItsPrecision)
{
    MzmlBuilder b;
    b.scans(60, 0.0, 2.0);
    b.event({1, "FTMS + p ESI Full ms [100.000-1000.000]", 100.0, 1000.0, 0.0});
    b.event({2, "FTMS + p ESI d Full ms2 400.123@cid35.00 [105.000-500.000]", 105.0, 500.0, 400.123});
    b.peak(1.0, kSigma, 1000.0, 200.0);
    OpenRawThroughMenu(WriteRun("two events.mzML", b));
    EXPECT_EQ(Doc()->GetScanFilters(), (QStringList{"FTMS + p ESI Full ms [100.000-1000.000]",
                                               "FTMS + p ESI d Full ms2 400.123@cid35.00 [105.000-500.000]"}));

    // A run without MS scans has no filters; its picks are bounded by its wavelengths.
    MzmlBuilder pda;
    pda.scans(0, 0.0, 0.0).pda(60, 0.0, 2.0, 210.0, 380.0, 2.0).pdaPeak({1.0, kSigma, 100.0, 254.0, -1, 10.0});
    OpenRawThroughMenu(WriteRun("pda.mzML", pda));
    EXPECT_TRUE(Doc()->GetScanFilters().isEmpty());
    Doc()->SetRawTimeRange(500, 150);
    EXPECT_DOUBLE_EQ(Doc()->GetPreviewState().m_dRawTimeLow, 210);
    EXPECT_DOUBLE_EQ(Doc()->GetPreviewState().m_dRawTimeHigh, 380);
}

TEST_F(RawFileTest, APageWithInvalidInputRefusesTheRawFile)
{
    InvalidPage page;
    Doc()->AddView(&page);
    ASSERT_EQ(Frame()->GetActiveFormView(), &page);
    Run(ID_FILE_OPEN_RAW);   // no dialog may come
    CString error = "stale";
    EXPECT_FALSE(Doc()->AttachRawFile(rawPath, error));
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(Doc()->GetRawFile(), nullptr);
    Doc()->RemoveView(&page);
}

TEST_F(RawFileTest, TheMethodsRawFileIsAttachedOnOpenOrBrowsedFor)
{
    // The method's run is there: attached without a question, the method unchanged.
    const QString withRun = WriteMethod("with run.pmd", [&](CProcMethod& m) {
        LateMethod(m);
        m.RawFileName(rawPath);
    });
    OpenThroughMenu(withRun);
    ASSERT_NE(Doc()->GetRawFile(), nullptr);
    EXPECT_EQ(Doc()->GetRawFile()->FileName(), rawPath);
    EXPECT_NE(PeakOf("Reference"), nullptr);
    EXPECT_FALSE(Doc()->IsModified());

    // It is gone: OK browses, and the run chosen instead becomes the method's.
    const QString gone = env.path("data/gone.mzML");
    const QString withGoneRun = WriteMethod("gone run.pmd", [&](CProcMethod& m) {
        LateMethod(m);
        m.RawFileName(gone);
    });
    const QString question = "Raw file " + gone +
                             ", currently associated with this processing method, cannot be found.\n\nOK to browse "
                             "for another raw file.\nCancel to proceed without a raw file and remove the association.";
    prompts->ExpectFile(withGoneRun).ExpectMessage(IDOK, question).ExpectFile(rawPath);
    Run(ID_FILE_OPEN);
    EXPECT_EQ(Doc()->GetPathName(), withGoneRun);
    ASSERT_NE(Doc()->GetRawFile(), nullptr);
    EXPECT_EQ(Method()->RawFileName(), rawPath);
    EXPECT_TRUE(Doc()->IsModified());
}

// A run the reader reads despite faults is attached with one warning, in the status bar and in
// the audit record of the attach, never a message box; a clean run puts the status bar back.
TEST_F(RawFileTest, ARunReadDespiteFaultsIsAttachedWithOneWarning)
{
    // Two spectra lose their scan start time and the index is left stale: what converters write.
    QByteArray bytes = ReadBytes(rawPath);
    for (int i = 0; i < 2; ++i) {
        const qsizetype at = bytes.indexOf("accession=\"MS:1000016\"", bytes.indexOf("scan=" + QByteArray::number(101 + i) + "\""));
        ASSERT_GT(at, 0);
        bytes.replace(at, 22, "accession=\"MS:1000927\"");
    }
    bytes.replace(bytes.indexOf("<run "), 0, "<!-- edited -->");
    const QString faulty = env.path("data/faulty.mzML");
    WriteBytes(faulty, bytes);

    OpenRawThroughMenu(faulty);   // no message box: the prompts would fail the test
    ASSERT_NE(Doc()->GetRawFile(), nullptr);
    EXPECT_EQ(Doc()->GetRawFile()->FileName(), faulty);
    EXPECT_EQ(Doc()->GetRawFile()->NumScans(), 599);
    const QString warning = Doc()->GetRawFile()->GetWarningText();
    EXPECT_TRUE(warning.contains("2 spectra have no usable scan start time and take no part in traces "
                                 "(first 'controllerType=0 controllerNumber=1 scan=101')")) << warning.toStdString();
    EXPECT_TRUE(warning.contains("its index does not match its content")) << warning.toStdString();
    auto* bar = Frame()->findChild<QStatusBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->currentMessage(), warning);
    ASSERT_NE(PeakOf("Reference"), nullptr);

    OpenRawThroughMenu(rawPath);
    EXPECT_EQ(bar->currentMessage(), "Ready");
    OpenRawThroughMenu(faulty);
    EXPECT_EQ(bar->currentMessage(), warning);

    Run(ID_FILE_SAVE);
    QStringList opened;
    for (const QVariantMap& row : Audit().Rows("events"))
        if (row["description"].toString() == "Opened raw file")
            opened << row["detail"].toString() + " | " + row["text3"].toString();
    const QString faultyEvent = "\"" + faulty + "\" | " + warning;
    EXPECT_EQ(opened, (QStringList{faultyEvent, "\"" + rawPath + "\" | ", faultyEvent}));

    // The warning goes with the run: a new method has none attached.
    Run(ID_FILE_NEW);
    EXPECT_EQ(Doc()->GetRawFile(), nullptr);
    EXPECT_EQ(bar->currentMessage(), "Ready");
}
