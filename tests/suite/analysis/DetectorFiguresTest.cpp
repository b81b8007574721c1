// Figures of every detector on two long traces, pinned: each detector must go on giving exactly
// these peaks (count, positions, flags) and, to rounding, these numbers. A change here is a change
// of results that every method relying on them would see, however it came about.

#include "suite/analysis/HalvardDetector.h"
#include "suite/analysis/OndrelDetector.h"
#include "suite/analysis/TirrelIntegrator.h"

#include "SyntheticTrace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace
{

// 100 minutes at 0.3 s a scan: 200 peaks of varied height, width and tailing on a drifting,
// noisy baseline, with spikes.
ChroSignal LongRun()
{
    // The last peak, k = 199, lies at 0.25 + 99.5 = 99.75 minutes, still inside the run. Width,
    // height and tailing repeat after 7, 13 and 4 peaks, which together repeat after 364, so no
    // two of the 200 peaks have the same shape.
    SyntheticTrace trace(0.0, 100.0, 0.005);
    trace.Baseline(50.0, 0.8);
    for (int k = 0; k < 200; ++k)
        trace.Peak(0.25 + 0.5 * k, 0.01 + 0.002 * (k % 7), 100.0 + 37.0 * (k % 13), 1.0 + 0.25 * (k % 4));
    // The first spike comes 0.05 min after the apex at 33.25 (k = 66), on that peak's tail; the
    // negative one falls between the apices at 66.25 and 66.75.
    trace.Spike(33.3, 400.0).Spike(66.6, -300.0);
    return trace.Noise(2.0, 71).Signal();
}

// 40 minutes of riders every 0.1 min on the tail of a large peak: long runs of peaks that meet
// at valleys, under one shared baseline.
ChroSignal RidersOnATail()
{
    // The large peak's tail is 60 times as wide as its front, so riders sit on a steep slope early
    // on and on almost level ground late. The last rider, k = 389, lies at 39.9 minutes.
    SyntheticTrace trace(0.0, 40.0, 0.005);
    trace.Baseline(20.0).Peak(0.5, 0.1, 1e5, 60.0);
    for (int k = 0; k < 390; ++k)
        trace.Peak(1.0 + 0.1 * k, 0.012, 300.0 + 11.0 * (k % 5));
    return trace.Noise(1.0, 72).Signal();
}

// One detector with one set of parameters. Name is the key by which a row of kPinned finds it, so
// both texts must be the same.
struct Case
{
    const char* Name;
    std::function<DetectionResult(const ChroSignal&)> Detect;
};

std::vector<Case> Cases()
{
    HalvardParams valleys;
    valleys.SNThreshold = 5.0;
    valleys.ValleyDetection = 1;
    valleys.ExpectedWidth = 2.0;
    valleys.ConstrainPeakWidth = 1;
    OndrelParams local;
    local.OndrelNoiseMethod = 1;
    local.NoiseRMS = 0;
    local.OndrelMultipletResolution = 60;
    local.OndrelAreaScanWindow = 3;
    TirrelParams events;
    // The switches come at different times so that each stretch of a run adds another behaviour.
    // The baseline hold from 60 to 70 lies beyond the 40 minutes of the second trace and can show
    // only on the first.
    events.Events = {{TIRREL_INITIAL_PEAK_WIDTH, 0, 0.0, 0.03, 0.0},      {TIRREL_INITIAL_THRESHOLD, 0, 0.0, 200.0, 0.0},
                     {TIRREL_INITIAL_SHOULDER_DETECTION, 0, 0.0, 1.0, 0.0}, {TIRREL_NEGATIVE_PEAKS, 1, 10.0, 1.0, 0.0},
                     {TIRREL_TANGENT_SKIM, 1, 20.0, 1.0, 0.0},             {TIRREL_VALLEY_TO_VALLEY, 1, 30.0, 1.0, 0.0},
                     {TIRREL_BASELINE_HOLD, 1, 60.0, 1.0, 0.0},            {TIRREL_BASELINE_HOLD, 1, 70.0, 0.0, 0.0}};
    // The parameter sets are captured by value because they are locals of this function and the
    // lambdas outlive it.
    return {
        {"Halvard", [](const ChroSignal& s) { return HalvardDetector::Detect(s, HalvardParams()); }},
        {"Halvard valleys", [valleys](const ChroSignal& s) { return HalvardDetector::Detect(s, valleys); }},
        {"Ondrel", [](const ChroSignal& s) { return OndrelDetector::Detect(s, OndrelParams()); }},
        {"Ondrel local noise", [local](const ChroSignal& s) { return OndrelDetector::Detect(s, local); }},
        {"Tirrel", [](const ChroSignal& s) { return TirrelIntegrator::Integrate(s, TirrelParams()); }},
        {"Tirrel events", [events](const ChroSignal& s) { return TirrelIntegrator::Integrate(s, events); }},
    };
}

// Condenses a result to a few numbers that can be written down in a table, in place of hundreds of
// peaks.
struct Figures
{
    size_t Peaks = 0;
    long long Positions = 0;  // sum of start, apex and end positions
    unsigned Flags = 0;       // all flags or-ed
    double Area = 0.0, Height = 0.0, ApexTime = 0.0, Baseline = 0.0, Noise = 0.0;
};

// A result without peaks leaves the sums at zero, and Noise is still filled in, as in the Tirrel
// row of trace 1. For trace 0 the sums can be checked by hand: the 200 true apex times add up to
// 10000, and a mean baseline of 50 + 0.8 * 50 = 90, counted at both ends of 200 peaks, gives
// 36000.
Figures FiguresOf(const DetectionResult& r)
{
    Figures f;
    f.Peaks = r.Peaks.size();
    f.Noise = r.Noise;
    for (const DetectedPeak& p : r.Peaks) {
        f.Positions += p.StartIndex + p.ApexIndex + p.EndIndex;
        f.Flags |= p.Flags;
        f.Area += p.Area;
        f.Height += p.Height;
        f.ApexTime += p.ApexTime;
        f.Baseline += p.BaselineStart + p.BaselineEnd;
    }
    return f;
}


// The rows below fill these fields by position, so a field moved or put in between shifts the
// numbers after it.
struct Pinned
{
    // Index into the test's traces array: 0 is LongRun, 1 is RidersOnATail.
    int Trace;
    const char* Case;
    size_t Peaks;
    long long Positions;
    unsigned Flags;
    double Area, Height, ApexTime, Baseline, Noise;
};

// Two settings of one detector share the noise figure where the setting leaves the noise estimate
// alone, as with both Halvard rows of a trace; Ondrel with local noise has a figure of its own.
const Pinned kPinned[] = {
    {0, "Halvard", 1061, 30854365, 0x3, 189290.94315973096, 65430.647554377654, 51423.009409190476, 188353.52587011093, 2.1709540419921129},
    {0, "Halvard valleys", 200, 6000033, 0x6, 174202.03820009108, 63580.734751081764, 10000.27416559477, 35872.722132238654, 2.1709540419921129},
    {0, "Ondrel", 200, 6001569, 0x8, 179589.34194050982, 63343.26523540663, 10000.27416559477, 36415.176481959475, 1.8913768965714768},
    {0, "Ondrel local noise", 200, 6001401, 0x8, 177693.64891638429, 63406.258204715101, 10000.229128007401, 36535.355019064125, 7.4068104727793163},
    {0, "Tirrel", 201, 6020619, 0x3, 181172.46684150747, 63622.810228316477, 10033.526310351575, 36252.53386039094, 2.2166015636399528},
    {0, "Tirrel events", 207, 6184214, 0x142, 184768.96123943562, 64375.72090856576, 10306.139241876981, 38370.627678544748, 2.2166015636399528},
    {1, "Halvard", 360, 4712162, 0x3, 4018492.8567297733, 165506.34406260136, 7852.5291763533542, 9242667.0910992324, 47.70609077576335},
    {1, "Halvard valleys", 255, 4028727, 0x5, 1435477.1409445624, 146243.83218427168, 6714.5275823459015, 3046384.7781312712, 47.70609077576335},
    {1, "Ondrel", 328, 4437349, 0xb, 177927.95840050417, 100746.9554947312, 7392.3746263309558, 8966503.0863294452, 5.2930867807201309},
    {1, "Ondrel local noise", 215, 3757255, 0x8, 121739.06268756458, 68819.611513132142, 6260.2920288819687, 248194.4528976928, 14.822157426808957},
    {1, "Tirrel", 0, 0, 0x0, 0, 0, 0, 0, 117.6091686240666},
    {1, "Tirrel events", 684, 9243785, 0x63, 15041151.803453702, 2584496.181417481, 15404.289062718801, 18597648.073102802, 117.6091686240666},
};

} // namespace

TEST(DetectorFigures, LongTracesGiveThePinnedPeaks)
{
    // The order is fixed by Pinned::Trace.
    const ChroSignal traces[] = {LongRun(), RidersOnATail()};
    const std::vector<Case> cases = Cases();
    for (const Pinned& pin : kPinned) {
        SCOPED_TRACE(std::string(pin.Case) + " on trace " + std::to_string(pin.Trace));
        // One side is made a std::string so that the texts are compared; two char pointers would
        // be compared by address.
        const auto c = std::find_if(cases.begin(), cases.end(), [&](const Case& k) { return pin.Case == std::string(k.Name); });
        // A row whose name matches no case stops here, before the end iterator is used.
        ASSERT_NE(c, cases.end());
        const DetectionResult r = c->Detect(traces[pin.Trace]);
        ASSERT_TRUE(r.Ok()) << r.Error;
        const Figures f = FiguresOf(r);
        EXPECT_EQ(f.Peaks, pin.Peaks);
        EXPECT_EQ(f.Positions, pin.Positions);
        EXPECT_EQ(f.Flags, pin.Flags);
        // Relative tolerance with a floor: the pinned area 189290.94 may be off by about 0.00019,
        // and a pinned 0 by 1e-9, where a purely relative limit would allow nothing. A NaN fails,
        // since its comparison is false.
        auto same = [](double actual, double pinned) { return std::fabs(actual - pinned) <= 1e-9 * (std::fabs(pinned) + 1.0); };
        EXPECT_PRED2(same, f.Area, pin.Area);
        EXPECT_PRED2(same, f.Height, pin.Height);
        EXPECT_PRED2(same, f.ApexTime, pin.ApexTime);
        EXPECT_PRED2(same, f.Baseline, pin.Baseline);
        EXPECT_PRED2(same, f.Noise, pin.Noise);
    }
}
