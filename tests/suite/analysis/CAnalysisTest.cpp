// The engine as the document drives it: an mzML run attached, a method in use, and the results
// read where the previews and pages read them (the result file, the component, the method).
#include "suite/analysis/CAnalysis.h"

#include "support/MzmlBuilder.h"
#include "support/TestEnvironment.h"
#include "suite/methodmodel/CProcMethod.h"
#include "suite/methodmodel/CRsltFile.h"
#include "suite/methodmodel/MethodTypes.h"
#include "suite/rawfile/CRawfile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace
{

constexpr double kSigma = 0.05;                       // minutes; 3 s, about 7 scans at half height
constexpr double kGaussArea = kSigma * 2.5066282746 * 60.0;  // area of a unit-height peak, x seconds
constexpr double kScan = 10.0 / 600.0;                // minutes between scans

CComponentIO* AddComponent(CProcMethod& method, const CString& name, double expectedRT, double rtWindow = 30.0)
{
    auto component = std::make_unique<CComponentIO>(name);
    component->Record().ExpectedRT = expectedRT;
    component->Record().RTWindow = rtWindow;
    CComponentIO* raw = component.get();
    method.AddOrReplaceComponent(std::move(component));
    return raw;
}

void MassRange(CComponentIO& c, double mz, double halfWidth = 0.5)
{
    c.Record().DetectorType = VDT_MS;
    c.Record().Trace1Type = 0;
    c.NumMassRanges(1);
    c[0] = {mz - halfWidth, mz + halfWidth};
}

class CAnalysisTest : public ::testing::Test
{
protected:
    CRawfile& Attach(const MzmlBuilder& builder, const QString& name = QStringLiteral("run.mzML"))
    {
        const QString path = env.path(name);
        EXPECT_TRUE(builder.write(path));
        raw = std::make_unique<CRawfile>(path, 0);
        EXPECT_FALSE(raw->IsError()) << raw->GetErrorText().toStdString();
        return *raw;
    }

    // A fresh engine on the attached raw file, the method and the result file, as each of the
    // document's runners makes one.
    CAnalysis& Engine()
    {
        engine = std::make_unique<CAnalysis>(raw.get());
        engine->SetRawfile(raw.get());
        EXPECT_EQ(engine->Use(&result, raw.get(), &method, calibration.get(), nullptr, 0, &log), &result);
        return *engine;
    }

    const CPeak* PeakOf(const CString& name) const { return result.GetPeak(CRsltFile::COMPONENT_PEAKS, name); }

    bool LogMentions(const QString& text) const
    {
        for (const QString& line : log)
            if (line.contains(text))
                return true;
        return false;
    }

    TestEnvironment env;
    std::unique_ptr<CRawfile> raw;
    CProcMethod method;
    CRsltFile result;
    std::unique_ptr<CalibrationData> calibration;
    CStringArray log;
    std::unique_ptr<CAnalysis> engine;
};

// One run with all three detector kinds: an MS ion at m/z 200, a PDA band at 254 nm and a UV
// channel, each with one Gaussian peak at 5.0 minutes over a noisy baseline; 601 scans or points
// over 10 minutes, uniform noise of 2 (S/N some hundreds).
MzmlBuilder ThreeDetectorRun()
{
    MzmlBuilder b;
    b.scans(601, 0.0, 10.0).peak(5.0, kSigma, 1.0e4, 200.0).peak(7.0, kSigma, 5.0e3, 300.0);
    b.pda(601, 0.0, 10.0, 200.0, 400.0, 2.0).pdaPeak({5.0, kSigma, 1000.0, 254.0, -1, 10.0});
    b.channel({QStringLiteral("UV channel 1"), MzmlBuilder::ChannelKind::Absorption, 601, 0.0, 10.0, 5.0,
               {{5.0, kSigma, 1000.0, 0.0, -1, 10.0}}});
    b.noise(2.0, 3);
    return b;
}

// The PDA trace sums the wavelengths 250 to 260 nm (every 2 nm) of a band of sigma 10 nm at 254.
double PdaBandFactor()
{
    double f = 0.0;
    for (double wl = 250.0; wl <= 260.0 + 1e-9; wl += 2.0)
        f += std::exp(-0.5 * (wl - 254.0) * (wl - 254.0) / 100.0);
    return f;
}

struct DetectorCase
{
    const char* name;
    std::function<void(CComponentIO&)> setUp;
    double height;   // of the peak in its trace
};

const DetectorCase kDetectors[] = {
    {"MS mass range", [](CComponentIO& c) { MassRange(c, 200.0); }, 1.0e4},
    {"PDA wavelength range",
     [](CComponentIO& c) {
         c.Record().DetectorType = VDT_PDA;
         c.Record().Trace1Type = 21;
         c.NumMassRanges(1);
         c[0] = {250.0, 260.0};
     },
     1000.0 * PdaBandFactor()},
    {"UV channel",
     [](CComponentIO& c) {
         c.Record().DetectorType = VDT_CHANNEL;
         c.Record().Trace1Type = 31;
     },
     1000.0},
};

const char* const kAlgorithms[] = {"Halvard", "Ondrel", "event-driven integrator"};

class DetectorAlgorithm : public CAnalysisTest, public ::testing::WithParamInterface<std::tuple<int, int>>
{
};

} // namespace

// Every algorithm on every detector kind finds the peak: apex within half a scan, start between
// 6 and 2.5 sigma before the apex, end between 2.5 and 7 sigma after it (Ondrel carries the end on
// by its tail extension), height within 1 % and area within 2 % of the peak that was put in, and
// the apex scan is the one at 5.0 minutes.
TEST_P(DetectorAlgorithm, FindsThePeakOfTheComponentsTrace)
{
    const auto [detector, algorithm] = GetParam();
    const DetectorCase& d = kDetectors[detector];
    SCOPED_TRACE(std::string(d.name) + ", " + kAlgorithms[algorithm]);
    Attach(ThreeDetectorRun());
    CComponentIO* c = AddComponent(method, QStringLiteral("Analyte"), 5.0);
    d.setUp(*c);
    c->Record().PeakDetectionAlgorithm = algorithm;

    ASSERT_TRUE(Engine().DetectSingleComponent(c)) << log.join('\n').toStdString();
    const CPeak* peak = PeakOf(QStringLiteral("Analyte"));
    ASSERT_NE(peak, nullptr) << log.join('\n').toStdString();
    const PeakRecord& p = peak->Record();
    EXPECT_NEAR(p.ApexTime, 5.0, kScan / 2);
    EXPECT_GE(p.StartTime, 5.0 - 6 * kSigma);
    EXPECT_LE(p.StartTime, 5.0 - 2.5 * kSigma);
    EXPECT_GE(p.EndTime, 5.0 + 2.5 * kSigma);
    EXPECT_LE(p.EndTime, 5.0 + 7 * kSigma);
    EXPECT_NEAR(p.Height, d.height, 0.01 * d.height);
    EXPECT_NEAR(p.Area, d.height * kGaussArea, 0.02 * d.height * kGaussArea);
    EXPECT_EQ(p.ApexScan, 301);
    EXPECT_GT(p.SignalToNoise, 10.0);
}

std::string DetectorAlgorithmName(const ::testing::TestParamInfo<std::tuple<int, int>>& info)
{
    static const char* const detectors[] = {"MS", "PDA", "UV"};
    static const char* const algorithms[] = {"Halvard", "Ondrel", "Merrow"};
    return std::string(detectors[std::get<0>(info.param)]) + "_" + algorithms[std::get<1>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(CAnalysis, DetectorAlgorithm, ::testing::Combine(::testing::Range(0, 3), ::testing::Range(0, 3)),
                         DetectorAlgorithmName);

// The detector's delay moves the whole trace, and with it the peak.
TEST_F(CAnalysisTest, DelayMovesThePeak)
{
    Attach(ThreeDetectorRun());
    CComponentIO* c = AddComponent(method, QStringLiteral("Late"), 5.25);
    kDetectors[2].setUp(*c);
    c->Record().Delay = 0.25;
    ASSERT_TRUE(Engine().DetectSingleComponent(c));
    ASSERT_NE(PeakOf(QStringLiteral("Late")), nullptr);
    EXPECT_NEAR(PeakOf(QStringLiteral("Late"))->Record().ApexTime, 5.25, kScan / 2);
}

namespace
{

// Two compounds in the TIC: A at 5.0 min (ions 200 and 250, the smaller peak), B at 5.3 min
// (ions 300 and 350, three times higher).
MzmlBuilder TwoCompoundRun()
{
    MzmlBuilder b;
    b.scans(601, 0.0, 10.0);
    b.peak(5.0, kSigma, 1.0e4, 200.0).peak(5.0, kSigma, 5.0e3, 250.0);
    b.peak(5.3, kSigma, 3.0e4, 300.0).peak(5.3, kSigma, 2.0e4, 350.0);
    b.noise(2.0, 5);
    return b;
}

} // namespace

// Identification chooses among the peaks in the window: the highest, the nearest to the expected
// time, or the one whose apex spectrum matches the reference (here the smaller one).
TEST_F(CAnalysisTest, IdentificationPicksThePeakByItsRule)
{
    const struct { const char* rule; int type; double expectedApex; } cases[] = {
        {"highest peak", 1, 5.3},
        {"nearest retention time", 2, 5.0},
        {"spectrum", 0, 5.0},
    };
    CRawfile& run = Attach(TwoCompoundRun());
    for (const auto& k : cases) {
        SCOPED_TRACE(k.rule);
        CComponentIO* c = AddComponent(method, QStringLiteral("A"), 5.05, 60.0);
        c->Record().DetectorType = VDT_MS;
        c->Record().Trace1Type = 1;   // TIC
        c->Record().IdentificationType = k.type;
        c->Record().MatchThreshold = 80;   // % of the reference's masses found
        c->NumMIPairs(2);
        *c->GetMIPair(0) = {200.0, 100.0};
        *c->GetMIPair(1) = {250.0, 50.0};
        ASSERT_TRUE(Engine().DetectSingleComponent(c)) << log.join('\n').toStdString();
        ASSERT_NE(PeakOf(QStringLiteral("A")), nullptr);
        EXPECT_NEAR(PeakOf(QStringLiteral("A"))->Record().ApexTime, k.expectedApex, kScan / 2);
    }
    // Reading the apex spectra left the raw file's current detector as it was.
    EXPECT_EQ(run.GetCurrentDeviceType(), RawDevice::MS);
}

// Identification by spectrum reads the scans through the raw file's current data object; the
// document's choice of it (here a UV channel) survives the detection.
TEST_F(CAnalysisTest, SpectrumIdentificationKeepsTheCurrentDetector)
{
    MzmlBuilder b = TwoCompoundRun();
    b.channel({QStringLiteral("UV channel 1"), MzmlBuilder::ChannelKind::Absorption, 100, 0.0, 10.0, 0.0, {}});
    CRawfile& run = Attach(b);
    ASSERT_TRUE(run.SetVirtualDataObject(RawDevice::Channel, 1));
    CComponentIO* c = AddComponent(method, QStringLiteral("A"), 5.05, 60.0);
    c->Record().Trace1Type = 1;
    c->Record().IdentificationType = 0;
    c->Record().MatchThreshold = 80;
    c->NumMIPairs(1);
    *c->GetMIPair(0) = {200.0, 100.0};
    ASSERT_TRUE(Engine().DetectSingleComponent(c));
    EXPECT_EQ(run.GetCurrentDeviceType(), RawDevice::Channel);
}

namespace
{

// The run came out 12.5 % late: the reference expected at 4.0 min elutes at 4.5, the target
// expected at 8.0 elutes at 9.0; a decoy of the target's mass sits at 8.0.
MzmlBuilder LateRun()
{
    MzmlBuilder b;
    b.scans(601, 0.0, 12.0).peak(4.5, kSigma, 2.0e4, 150.0).peak(8.0, kSigma, 5.0e3, 200.0).peak(9.0, kSigma, 1.0e4, 200.0);
    b.noise(2.0, 9);
    return b;
}

void MakeLateMethod(CProcMethod& method)
{
    // The target comes first in the method, so DetectComponents must put its reference first.
    CComponentIO* target = AddComponent(method, QStringLiteral("Target"), 8.0, 30.0);
    MassRange(*target, 200.0);
    target->Record().AdjustRTUsingRef = 1;
    target->RTReference(QStringLiteral("Reference"));
    CComponentIO* reference = AddComponent(method, QStringLiteral("Reference"), 4.0, 120.0);
    MassRange(*reference, 150.0);
    reference->Record().UseAsRTReference = 1;
}

} // namespace

// The expected time moves with the reference's peak once the reference has been detected.
TEST_F(CAnalysisTest, RetentionTimeReferenceMovesTheWindow)
{
    Attach(LateRun());
    MakeLateMethod(method);
    CComponentIO* target = method.GetComponent(QStringLiteral("Target"));

    // Without the reference's peak the target's own window holds the decoy.
    ASSERT_TRUE(Engine().DetectSingleComponent(target));
    ASSERT_NE(PeakOf(QStringLiteral("Target")), nullptr);
    EXPECT_NEAR(PeakOf(QStringLiteral("Target"))->Record().ApexTime, 8.0, kScan);

    // As the document does it: the reference first, then the component, each with a new engine.
    ASSERT_TRUE(Engine().DetectSingleComponent(method.GetComponent(QStringLiteral("Reference"))));
    ASSERT_TRUE(Engine().DetectSingleComponent(target));
    EXPECT_NEAR(PeakOf(QStringLiteral("Reference"))->Record().ApexTime, 4.5, kScan);
    EXPECT_NEAR(PeakOf(QStringLiteral("Target"))->Record().ApexTime, 9.0, kScan);
}

// DetectComponents detects every component, references first, and drops the peaks of names that
// are no longer components.
TEST_F(CAnalysisTest, DetectComponentsDetectsAllReferencesFirst)
{
    Attach(LateRun());
    MakeLateMethod(method);
    CPeak stale;
    stale.Record().ApexTime = 1.0;
    result.SetPeak(CRsltFile::COMPONENT_PEAKS, QStringLiteral("Deleted"), stale);
    result.SetPeak(CRsltFile::COMPONENT_PEAKS, QStringLiteral("Reference"), stale);

    ASSERT_TRUE(Engine().DetectComponents()) << log.join('\n').toStdString();
    EXPECT_EQ(result.NumPeaks(CRsltFile::COMPONENT_PEAKS), 2);
    EXPECT_EQ(PeakOf(QStringLiteral("Deleted")), nullptr);
    ASSERT_NE(PeakOf(QStringLiteral("Target")), nullptr);
    EXPECT_NEAR(PeakOf(QStringLiteral("Target"))->Record().ApexTime, 9.0, kScan);
}

// A component whose trace cannot be read, or holds nothing, gets no peak (an earlier one is
// removed), a line in the log where it could not run, and never a crash.
TEST_F(CAnalysisTest, ComponentWithoutDataGivesAnEmptyResult)
{
    const struct {
        const char* what;
        std::function<void(CComponentIO&)> setUp;
        bool ran;
        const char* logged;
    } cases[] = {
        {"a detector the run does not have",
         [](CComponentIO& c) {
             c.Record().DetectorType = VDT_PDA;
             c.Record().Trace1Type = 21;
         },
         false, "no data for its trace"},
        {"a channel the run does not have",
         [](CComponentIO& c) {
             c.Record().DetectorType = VDT_CHANNEL;
             c.Record().Trace1Type = 33;
         },
         false, "no data for its trace"},
        {"a scan filter no scan passes",
         [](CComponentIO& c) {
             MassRange(c, 200.0);
             c.ScanFilter().SetFilterString(QStringLiteral("+ c EI SIM ms [199.50-200.50]"));
         },
         false, "no scan passes"},
        {"a trace type of another detector",
         [](CComponentIO& c) {
             c.Record().DetectorType = VDT_MS;
             c.Record().Trace1Type = 31;
         },
         false, "is not a trace of detector"},
        {"a parameter out of its limits",
         [](CComponentIO& c) {
             MassRange(c, 200.0);
             c.Record().SmoothingPoints = 40;
         },
         false, "moothing"},
        {"a mass range where no ion is", [](CComponentIO& c) { MassRange(c, 640.0); }, true, nullptr},
    };
    MzmlBuilder b;
    b.scans(301, 0.0, 10.0).peak(5.0, kSigma, 1.0e4, 200.0).noise(2.0, 1);
    Attach(b);
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        log.clear();
        CPeak earlier;
        earlier.Record().ApexTime = 5.0;
        result.SetPeak(CRsltFile::COMPONENT_PEAKS, QStringLiteral("Empty"), earlier);
        CComponentIO* c = AddComponent(method, QStringLiteral("Empty"), 5.0);
        k.setUp(*c);
        EXPECT_EQ(bool(Engine().DetectSingleComponent(c)), k.ran);
        EXPECT_EQ(PeakOf(QStringLiteral("Empty")), nullptr);
        if (k.logged)
            EXPECT_TRUE(LogMentions(QString::fromLatin1(k.logged))) << log.join('\n').toStdString();
        else
            EXPECT_TRUE(log.isEmpty()) << log.join('\n').toStdString();
    }
}

// Without a raw file, a method or a result file the engine refuses with a reason.
TEST_F(CAnalysisTest, NothingToWorkOnIsRefused)
{
    CComponentIO* c = AddComponent(method, QStringLiteral("A"), 5.0);
    CAnalysis noRaw;
    EXPECT_EQ(noRaw.Use(&result, nullptr, &method, nullptr, nullptr, 0, &log), &result);
    EXPECT_FALSE(noRaw.DetectSingleComponent(c));
    EXPECT_FALSE(noRaw.DetectComponents());
    EXPECT_FALSE(noRaw.DetectGenerics());
    EXPECT_TRUE(LogMentions(QStringLiteral("no raw file")));

    log.clear();
    CAnalysis noMethod;
    EXPECT_EQ(noMethod.Use(nullptr, nullptr, nullptr, nullptr, nullptr, 0, &log), nullptr);
    EXPECT_FALSE(noMethod.DetectSingleComponent(c));
    EXPECT_FALSE(noMethod.Quantitation());
    EXPECT_FALSE(log.isEmpty());
}

// Use makes the result file when given none: the method's copy, the raw file's name, the sample row.
TEST_F(CAnalysisTest, UseMakesAResultFileWhenGivenNone)
{
    Attach(ThreeDetectorRun());
    AddComponent(method, QStringLiteral("A"), 5.0);
    CSeqRow row;
    row.RawFile(QStringLiteral("run"));
    CAnalysis analysis(raw.get());
    std::unique_ptr<CRsltFile> made(analysis.Use(nullptr, raw.get(), &method, nullptr, &row, 0, nullptr));
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->GetProcMethod()->SameContent(method));
    EXPECT_EQ(made->RawFileName(), raw->FileName());
    EXPECT_EQ(made->GetSeqRow()->RawFile(), QStringLiteral("run"));
    EXPECT_TRUE(analysis.DetectComponents());
    // The detection works on the file it made (the component reads the TIC, peak at 5.0 min).
    EXPECT_EQ(made->NumPeaks(CRsltFile::COMPONENT_PEAKS), 1);
}

namespace
{

// Three compounds in the TIC at 2, 5 and 8 minutes, of heights 1, 3 and 2 (x 10^4).
MzmlBuilder ThreePeakRun()
{
    MzmlBuilder b;
    b.scans(601, 0.0, 10.0).peak(2.0, kSigma, 1.0e4, 200.0).peak(5.0, kSigma, 3.0e4, 300.0).peak(8.0, kSigma, 2.0e4, 400.0);
    b.noise(2.0, 13);
    return b;
}

std::vector<double> GenericApices(CRsltFile& result, QStringList* keys = nullptr)
{
    std::vector<double> apices;
    CString key;
    CPeak* peak = nullptr;
    for (POSITION pos = result.GetStartPosition(CRsltFile::GENERIC_PEAKS); pos;) {
        result.GetNextAssoc(CRsltFile::GENERIC_PEAKS, pos, key, peak);
        apices.push_back(peak->Record().ApexTime);
        if (keys)
            keys->append(key);
    }
    return apices;
}

} // namespace

// The qualitative detection runs the record's algorithm over the whole trace and writes every
// peak, in time order, to the result file's generic peaks.
TEST_F(CAnalysisTest, GenericDetectionFindsEveryPeakByTheRecordsAlgorithm)
{
    Attach(ThreePeakRun());
    for (int algorithm = 0; algorithm < 3; ++algorithm) {
        SCOPED_TRACE(kAlgorithms[algorithm]);
        method.GetPeakDetection()->Record().PeakDetectionType = algorithm;
        ASSERT_TRUE(Engine().DetectGenerics()) << log.join('\n').toStdString();
        QStringList keys;
        const std::vector<double> apices = GenericApices(result, &keys);
        ASSERT_EQ(apices.size(), 3u);
        EXPECT_NEAR(apices[0], 2.0, kScan / 2);
        EXPECT_NEAR(apices[1], 5.0, kScan / 2);
        EXPECT_NEAR(apices[2], 8.0, kScan / 2);
        EXPECT_EQ(keys, (QStringList{"Peak 1", "Peak 2", "Peak 3"}));
    }
}

// The record's peak limits apply, and each run replaces the list of the run before.
TEST_F(CAnalysisTest, GenericDetectionKeepsTheSelectedPeaks)
{
    Attach(ThreePeakRun());
    PeakDetectionRecord& r = method.GetPeakDetection()->Record();
    r.SelectTopPeaks = 1;
    r.SelectTopPeaksBy = 1;
    r.TopPeaksCount = 2;
    ASSERT_TRUE(Engine().DetectOndrelGenerics());
    std::vector<double> apices = GenericApices(result);
    ASSERT_EQ(apices.size(), 2u);
    EXPECT_NEAR(apices[0], 5.0, kScan);
    EXPECT_NEAR(apices[1], 8.0, kScan);

    r.SelectTopPeaks = 0;
    r.RTWindowStart = 4.0;
    r.RTWindowEnd = 6.0;
    ASSERT_TRUE(Engine().DetectTirrelGenerics());
    apices = GenericApices(result);
    ASSERT_EQ(apices.size(), 1u);
    EXPECT_NEAR(apices[0], 5.0, kScan);

    // A trace the run has no data for empties the list.
    method.GetPeakDetection()->DetectorType(VDT_PDA);
    r.Trace1Type = 21;
    EXPECT_FALSE(Engine().DetectGenerics());
    EXPECT_EQ(result.NumPeaks(CRsltFile::GENERIC_PEAKS), 0);
}

// "Auto Calculate Initial Events" puts initial events computed from the trace into the event list
// it is given, keeps its timed events, and the integrator then finds the peak with them.
TEST_F(CAnalysisTest, AutoInitialEventsGoIntoTheComponentAndTheMethod)
{
    Attach(ThreeDetectorRun());
    CComponentIO* c = AddComponent(method, QStringLiteral("A"), 5.0);
    MassRange(*c, 200.0);
    c->Record().PeakDetectionAlgorithm = PEAK_DETECTION_MERROW;
    CTirrelEventList events;
    events.Add({3, 1, 9.5, 0.0, 0.0});   // Integration Off at 9.5 min
    c->TirrelEventList(events);

    ASSERT_TRUE(Engine().AutoDetectTirrelInitialValuesCurrentComponent(c)) << log.join('\n').toStdString();
    const CTirrelEventList& list = c->TirrelEventList();
    QList<int> opCodes;
    for (const CTirrelEvent& e : list.Events())
        opCodes.append(e.OpCode);
    EXPECT_EQ(opCodes, (QList<int>{100, 101, 102, 103, 3}));
    EXPECT_GT(list[0].Value, 0.0);   // peak width, minutes
    EXPECT_LT(list[0].Value, 1.0);
    EXPECT_EQ(list[4], (CTirrelEvent{3, 1, 9.5, 0.0, 0.0}));
    ASSERT_TRUE(Engine().DetectSingleComponent(c));
    ASSERT_NE(PeakOf(QStringLiteral("A")), nullptr);
    EXPECT_NEAR(PeakOf(QStringLiteral("A"))->Record().ApexTime, 5.0, kScan / 2);

    CPeakDetection& qual = *method.GetPeakDetection();
    qual.Record().PeakDetectionType = PEAK_DETECTION_MERROW;
    ASSERT_TRUE(Engine().AutoDetectTirrelInitialValuesGenerics());
    EXPECT_EQ(qual.TirrelEventList().NumEvents(), 4);
    EXPECT_EQ(qual.TirrelEventList()[0].OpCode, 100);

    // Without data for the trace the list stays as it was.
    const CTirrelEventList before = c->TirrelEventList();
    c->Record().DetectorType = VDT_CHANNEL;
    c->Record().Trace1Type = 33;   // the run has UV channel 1 only
    EXPECT_FALSE(Engine().AutoDetectTirrelInitialValuesCurrentComponent(c));
    EXPECT_EQ(c->TirrelEventList(), before);
}

// Quantitation reads the identified peaks' responses through each component's curve, with an
// external standard and against an internal standard; components without standards keep no amount.
TEST_F(CAnalysisTest, QuantitationWritesTheAmountIntoThePeak)
{
    Attach(ThreeDetectorRun());
    CComponentIO* target = AddComponent(method, QStringLiteral("Target"), 5.0);
    MassRange(*target, 200.0);
    target->Record().ComponentType = COMPONENT_TARGET;
    CComponentIO* istd = AddComponent(method, QStringLiteral("ISTD"), 7.0);
    MassRange(*istd, 300.0);
    istd->Record().ComponentType = COMPONENT_ISTD;
    istd->Record().ISTDAmount = 2.0;
    CComponentIO* other = AddComponent(method, QStringLiteral("Uncalibrated"), 7.0);
    MassRange(*other, 300.0);
    ASSERT_TRUE(Engine().DetectComponents());
    const double targetArea = PeakOf(QStringLiteral("Target"))->Record().Area;
    const double istdArea = PeakOf(QStringLiteral("ISTD"))->Record().Area;

    // External standard: response 10^4 per unit amount.
    method.GetOptions()->Record().CalibrationMode = 1;
    calibration = std::make_unique<CalibrationData>();
    calibration->Standards[QStringLiteral("Target")] = {{1.0, 1.0e4}, {2.0, 2.0e4}, {4.0, 4.0e4}};
    ASSERT_TRUE(Engine().Quantitation()) << log.join('\n').toStdString();
    EXPECT_NEAR(PeakOf(QStringLiteral("Target"))->Record().Amount, targetArea / 1.0e4, 1e-9 * targetArea);
    EXPECT_EQ(PeakOf(QStringLiteral("Uncalibrated"))->Record().Amount, 0.0);
    EXPECT_EQ(PeakOf(QStringLiteral("ISTD"))->Record().Amount, 0.0);

    // Internal standard: response ratio 0.5 per unit amount ratio; amount = ratio x ISTD amount.
    method.GetOptions()->Record().CalibrationMode = 0;
    target->ISTDReference(QStringLiteral("ISTD"));
    calibration->Standards[QStringLiteral("Target")] = {{0.5, 0.25}, {1.0, 0.5}, {2.0, 1.0}};
    ASSERT_TRUE(Engine().Quantitation()) << log.join('\n').toStdString();
    EXPECT_NEAR(PeakOf(QStringLiteral("Target"))->Record().Amount, 2.0 * (targetArea / istdArea) / 0.5, 1e-6);
}

// The component list's order: by expected retention time, equal times in method order; no raw
// file is needed.
TEST(CAnalysisTable, ComponentTableByRT)
{
    CProcMethod method;
    AddComponent(method, QStringLiteral("C"), 5.0);
    AddComponent(method, QStringLiteral("A"), 2.0);
    AddComponent(method, QStringLiteral("B"), 5.0);
    AddComponent(method, QStringLiteral("D"), 0.5);
    CAnalysis analysis;
    QStringList names;
    for (const CComponentIO* c : analysis.ComponentTableByRT(&method))
        names.append(c->ComponentName());
    EXPECT_EQ(names, (QStringList{"D", "A", "C", "B"}));
    EXPECT_EQ(analysis.ComponentTableByRT(&method).first(), method.GetComponent(QStringLiteral("D")));
    EXPECT_TRUE(CAnalysis().ComponentTableByRT(nullptr).isEmpty());
}
