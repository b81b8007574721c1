/*
 * Checks the chromatogram traces read from a raw file against values worked out directly from the
 * spectra and channels that a builder wrote into it. The fixture builds one run with MS scans of
 * two levels, PDA spectra and two UV channels, opens it and keeps the builder's own data for
 * comparison. Small helpers compute the expected sums and maxima in the plainest way, independent
 * of the reader. The tests define a trace, have the file fill it and compare its points; the MS
 * tests do so before and after all scans are loaded, and loading is not undone, so the unloaded
 * pass has to come first.
 */
#include "RawfileTestSupport.h"

#include <algorithm>
#include <functional>
#include <numeric>

namespace {

using Spectra = std::vector<MzmlBuilder::Spectrum>;

// What a trace should read from the spectra the builder wrote: one value per kept spectrum.
std::vector<double> expectedValues(const Spectra& spectra, bool pda, const std::function<bool(const MzmlBuilder::Spectrum&)>& keep,
                                   const std::function<double(const MzmlBuilder::Spectrum&)>& value)
{
    // The order of the spectra is kept, so entry i belongs to point i of a trace over the same
    // selection.
    std::vector<double> out;
    for (const MzmlBuilder::Spectrum& s : spectra)
        if (s.pda == pda && keep(s))
            out.push_back(value(s));
    return out;
}

// Selects every spectrum of the chosen detector, for traces without a scan filter.
bool all(const MzmlBuilder::Spectrum&) { return true; }

// Both ends belong to a range, and a point lying in several ranges is added once, because any_of
// only asks whether some range holds it. Ranges must be given low end first: a reversed one
// matches nothing here. With no ranges the sum is 0.
double sumIn(const MzmlBuilder::Spectrum& s, const std::vector<std::pair<double, double>>& ranges)
{
    double sum = 0.0;
    for (std::size_t i = 0; i < s.x.size(); ++i)
        if (std::any_of(ranges.begin(), ranges.end(), [&](const auto& r) { return s.x[i] >= r.first && s.x[i] <= r.second; }))
            sum += s.y[i];
    return sum;
}

// Starts from 0, so a range without points gives 0, which is what a trace is expected to show
// there too.
double maxIn(const MzmlBuilder::Spectrum& s, double low, double high)
{
    double m = 0.0;
    for (std::size_t i = 0; i < s.x.size(); ++i)
        if (s.x[i] >= low && s.x[i] <= high)
            m = std::max(m, s.y[i]);
    return m;
}

// The start value 0.0 makes accumulate add in double; a plain 0 would cut every partial sum to an
// int.
double total(const MzmlBuilder::Spectrum& s) { return std::accumulate(s.y.begin(), s.y.end(), 0.0); }

// The tolerance is relative for large values and absolute below 1: an expected 5000 allows 5e-6,
// an expected 0.2 allows 1e-9. The sizes are asserted first, since the loop indexes both vectors;
// that ASSERT leaves only this helper, and the calling test goes on.
void expectClose(const std::vector<double>& actual, const std::vector<double>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-9 * std::max(1.0, std::abs(expected[i]))) << "point " << i;
}

// Builds a trace definition in one expression for the tables below. A second type of -1 together
// with NoOperator means that the trace has no second part.
CChroTrace trace(int type, QList<CRawMassRange> ranges = {}, int type2 = -1, int op = RawTrace::NoOperator,
                 QList<CRawMassRange> ranges2 = {})
{
    CChroTrace t(type, 0.0, type2, op);
    t.MassRanges() = ranges;
    t.MassRanges2() = ranges2;
    return t;
}

// One run serves all the tests, so each also shows that a trace picks its own detector's data from
// a file holding several.
class TraceTest : public RawfileTest
{
protected:
    void SetUp() override
    {
        MzmlBuilder::ScanEvent ms1;
        ms1.filter = QStringLiteral("FTMS + p ESI Full ms [100.00-1000.00]");
        MzmlBuilder::ScanEvent ms2;
        ms2.msLevel = 2;
        ms2.filter = QStringLiteral("FTMS + c ESI d Full ms2 250.25@cid35.00 [120.00-900.00]");
        ms2.lowMz = 120.0;
        ms2.highMz = 900.0;
        ms2.precursorMz = 250.25;
        // 201 scans over 10 minutes lie 0.05 apart, and the two events take turns: the 101 odd
        // scans are MS1, the 100 even ones MS2. The ions at 250.25 and 251.0 elute together but
        // lie close enough for ranges that part them or overlap on them.
        builder.scans(201, 0.0, 10.0).event(ms1).event(ms2)
            .peak(3.0, 0.2, 1000.0, 250.25).peak(6.0, 0.3, 500.0, 410.5).peak(3.0, 0.2, 300.0, 251.0)
            .peak(5.0, 0.2, 800.0, 180.0, 1)   // only in the MS2 scans
            .background(30, 20.0).noise(2.0, 11);
        // 100 spectra in steps of 2 nm from 200: the UV peak at 254 falls exactly on a wavelength
        // of the grid, so a range of 254 to 254 still finds a point.
        builder.pda(100, 0.0, 10.0, 200.0, 400.0, 2.0);
        MzmlBuilder::Peak uvPeak;
        uvPeak.rt = 4.0;
        uvPeak.width = 0.1;
        uvPeak.height = 80.0;
        uvPeak.mz = 254.0;
        builder.pdaPeak(uvPeak);
        MzmlBuilder::Channel uv1;
        uv1.id = QStringLiteral("channel 1");
        uv1.points = 500;
        uv1.baseline = 1.0;
        // The same peak goes into the PDA spectra and into channel 1; channel 2 gets a baseline
        // only.
        uv1.peaks.append(uvPeak);
        builder.channel(uv1);
        MzmlBuilder::Channel uv2;
        uv2.id = QStringLiteral("channel 2");
        uv2.points = 123;   // sampled at other times than channel 1
        uv2.baseline = 0.25;
        builder.channel(uv2);
        raw = open(builder);
        // The expected values come from the builder, not from the opened file, so a fault in
        // reading cannot hide in both sides of a comparison.
        spectra = builder.spectra();
    }

    MzmlBuilder builder;
    std::unique_ptr<CRawfile> raw;
    Spectra spectra;
};

}

TEST_F(TraceTest, MsTracesFollowTheirDefinitions)
{
    // The lambdas in the table hold this by reference, so it has to outlive them.
    const std::vector<std::pair<double, double>> r1{{250.0, 250.5}};
    struct Case
    {
        const char* name;
        CChroTrace trace;
        std::function<double(const MzmlBuilder::Spectrum&)> value;
    };
    // Each row pairs a definition with the plain calculation of one point. In the overlap row the
    // ion at 251.0 lies in both 250 to 251 and 250.5 to 252, so adding range by range would count
    // it twice; the expected sum uses 250 to 252 once. The single-value rows, such as 250.25 to
    // 250.25, work only if both ends are included.
    const std::vector<Case> cases = {
        {"TIC", trace(RawTrace::TIC), total},
        {"mass range", trace(RawTrace::MassRange, {{250.0, 250.5}}), [&](const auto& s) { return sumIn(s, r1); }},
        {"both ends belong to the range", trace(RawTrace::MassRange, {{250.25, 250.25}}),
         [](const auto& s) { return sumIn(s, {{250.25, 250.25}}); }},
        {"reversed range", trace(RawTrace::MassRange, {{250.5, 250.0}}), [&](const auto& s) { return sumIn(s, r1); }},
        {"overlapping ranges count a point once", trace(RawTrace::MassRange, {{250.0, 251.0}, {250.5, 252.0}}),
         [](const auto& s) { return sumIn(s, {{250.0, 252.0}}); }},
        {"two ranges", trace(RawTrace::MassRange, {{250.0, 250.5}, {410.0, 411.0}}),
         [](const auto& s) { return sumIn(s, {{250.0, 250.5}, {410.0, 411.0}}); }},
        {"no range sums nothing", trace(RawTrace::MassRange), [](const auto&) { return 0.0; }},
        {"base peak of the scan", trace(RawTrace::BasePeak), [](const auto& s) { return maxIn(s, 0, 1e9); }},
        {"base peak in a range", trace(RawTrace::BasePeak, {{400.0, 420.0}}), [](const auto& s) { return maxIn(s, 400, 420); }},
        {"TIC minus a range", trace(RawTrace::TIC, {}, RawTrace::MassRange, RawTrace::Minus, {{250.0, 250.5}}),
         [&](const auto& s) { return total(s) - sumIn(s, r1); }},
        {"range plus range", trace(RawTrace::MassRange, {{250.0, 250.5}}, RawTrace::MassRange, RawTrace::Plus, {{410.0, 411.0}}),
         [&](const auto& s) { return sumIn(s, r1) + sumIn(s, {{410.0, 411.0}}); }},
        {"base peak minus range", trace(RawTrace::BasePeak, {{250.0, 252.0}}, RawTrace::MassRange, RawTrace::Minus, {{251.0, 251.0}}),
         [](const auto& s) { return maxIn(s, 250, 252) - sumIn(s, {{251.0, 251.0}}); }},
    };
    // Before the file is attached each trace decodes the spectra in turn and keeps none; after,
    // it reads the decoded spectra: the same points either way.
    for (const bool attached : {false, true}) {
        SCOPED_TRACE(attached ? "attached" : "not attached");
        if (attached) {
            ASSERT_TRUE(raw->LoadAllScans());
        }
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            // A copy, because reading fills the trace with points and the table is gone through
            // twice.
            CChroTrace t = c.trace;
            ASSERT_TRUE(raw->GetChroTrace(t));
            // Without a scan filter both MS levels contribute, so a trace has all 201 MS scans and
            // none of the PDA spectra.
            expectClose(t.Intensities(), expectedValues(spectra, false, all, c.value));
            expectClose(t.Times(), expectedValues(spectra, false, all, [](const auto& s) { return s.time; }));
            // Scan numbers start at 1 and count the MS scans alone: the last is 201 although the
            // file also holds PDA spectra.
            EXPECT_EQ(t.ScanNumbers().front(), 1);
            EXPECT_EQ(t.ScanNumbers().back(), 201);
        }
    }
}

// A filter chooses which scans give a point at all; the others are left out rather than entered as
// 0.
TEST_F(TraceTest, ScanFilterDelayAndApex)
{
    // Only the MS2 scans (even scan numbers) carry the ion at 180, with its apex at 5 minutes,
    // which falls between the MS2 scans at 4.95 and 5.05.
    for (const bool attached : {false, true}) {
        SCOPED_TRACE(attached ? "attached" : "not attached");
        if (attached) {
            ASSERT_TRUE(raw->LoadAllScans());
        }
        CChroTrace t = trace(RawTrace::MassRange, {{179.5, 180.5}});
        t.SetScanFilter(QStringLiteral("ms2"));
        // The delay shifts the times that are reported. Intensities and scan numbers stay those of
        // the original scans.
        t.SetDelay(0.5);
        ASSERT_TRUE(raw->GetChroTrace(t));
        const auto ms2 = [](const MzmlBuilder::Spectrum& s) { return s.msLevel == 2; };
        expectClose(t.Intensities(), expectedValues(spectra, false, ms2, [](const auto& s) { return sumIn(s, {{179.5, 180.5}}); }));
        expectClose(t.Times(), expectedValues(spectra, false, ms2, [](const auto& s) { return s.time + 0.5; }));
        // Asserted before the entries are indexed; 100 is the number of even scans among 201.
        ASSERT_EQ(t.NumPoints(), 100);
        EXPECT_EQ(t.ScanNumbers()[0], 2);
        EXPECT_EQ(t.ScanNumbers()[1], 4);
        const auto apex = std::max_element(t.Intensities().begin(), t.Intensities().end()) - t.Intensities().begin();
        // The apex at 5.0 appears at 5.5 after the delay. The nearest MS2 scans, 100 and 102, then
        // stand at 5.45 and 5.55, either of which may be the highest, hence 0.05 with a little
        // room for rounding.
        EXPECT_NEAR(t.Times()[std::size_t(apex)], 5.5, 0.05 + 1e-9);
    }

    // The full filter text of the MS1 event selects the odd scans; a filter no scan has, none.
    CChroTrace full = trace(RawTrace::TIC);
    full.SetScanFilter(QStringLiteral("FTMS + p ESI Full ms [100.00-1000.00]"), 2);
    ASSERT_TRUE(raw->GetChroTrace(full));
    // The odd numbers from 1 to 201 are 101 scans, so the second point is scan 3.
    EXPECT_EQ(full.NumPoints(), 101);
    EXPECT_EQ(full.ScanNumbers()[1], 3);
    CChroTrace none = trace(RawTrace::TIC);
    none.SetScanFilter(QStringLiteral("ms3"));
    // A filter that matches nothing is a valid question with an empty answer: the call succeeds,
    // unlike for the refused traces further down.
    ASSERT_TRUE(raw->GetChroTrace(none));
    EXPECT_EQ(none.NumPoints(), 0);
}

// The same sums and maxima as for MS, taken over wavelengths, with the expected values restricted
// to the PDA spectra.
TEST_F(TraceTest, PdaTraces)
{
    struct Case
    {
        const char* name;
        CChroTrace trace;
        std::function<double(const MzmlBuilder::Spectrum&)> value;
    };
    const std::vector<Case> cases = {
        {"wavelength range", trace(RawTrace::WavelengthRange, {{250.0, 258.0}}), [](const auto& s) { return sumIn(s, {{250.0, 258.0}}); }},
        {"total scan", trace(RawTrace::TotalScan), total},
        {"spectrum maximum", trace(RawTrace::SpectrumMax), [](const auto& s) { return maxIn(s, 0, 1e9); }},
        {"spectrum maximum in a range", trace(RawTrace::SpectrumMax, {{300.0, 400.0}}), [](const auto& s) { return maxIn(s, 300, 400); }},
        {"total minus range", trace(RawTrace::TotalScan, {}, RawTrace::WavelengthRange, RawTrace::Minus, {{250.0, 258.0}}),
         [](const auto& s) { return total(s) - sumIn(s, {{250.0, 258.0}}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CChroTrace t = c.trace;
        t.SetScanFilter(QStringLiteral("ms2"));   // filters are an MS matter; PDA traces ignore them
        ASSERT_TRUE(raw->GetChroTrace(t));
        expectClose(t.Intensities(), expectedValues(spectra, true, all, c.value));
        // All 100 spectra remain, although the filter set above would have dropped MS1 scans from
        // an MS trace.
        ASSERT_EQ(t.NumPoints(), 100);
    }
    CChroTrace t = trace(RawTrace::WavelengthRange, {{254.0, 254.0}});
    ASSERT_TRUE(raw->GetChroTrace(t));
    const auto apex = std::max_element(t.Intensities().begin(), t.Intensities().end()) - t.Intensities().begin();
    // Spectra lie 10 / 99, about 0.101 minutes apart, so the one nearest the peak at 4.0 is at
    // most about 0.051 away.
    EXPECT_NEAR(t.Times()[std::size_t(apex)], 4.0, 0.06);
}

// A channel is stored as a finished curve rather than as spectra, so its traces are compared with
// the builder's chromatograms.
TEST_F(TraceTest, ChannelTracesAndTheirOperator)
{
    const std::vector<MzmlBuilder::Chromatogram> chroms = builder.chromatograms();
    CChroTrace one = trace(RawTrace::ChannelFirst);
    one.SetDelay(-0.25);
    ASSERT_TRUE(raw->GetChroTrace(one));
    // Exact equality holds because the samples are handed on without arithmetic; the delay of
    // -0.25 touches the times alone.
    EXPECT_EQ(one.Intensities(), chroms[0].values);
    ASSERT_EQ(one.NumPoints(), 500);
    EXPECT_DOUBLE_EQ(one.Times()[10], chroms[0].times[10] - 0.25);

    // Channel 2 is sampled at other times: it is interpolated at channel 1's, so at the shared
    // first and last times the difference is exact and in between it lies between the
    // differences with the two samples of channel 2 around it.
    CChroTrace diff = trace(RawTrace::ChannelFirst, {}, RawTrace::ChannelFirst + 1, RawTrace::Minus);
    ASSERT_TRUE(raw->GetChroTrace(diff));
    ASSERT_EQ(diff.NumPoints(), 500);
    const MzmlBuilder::Chromatogram& c1 = chroms[0];
    const MzmlBuilder::Chromatogram& c2 = chroms[1];
    // Both channels have a sample at the first and at the last time, so no interpolation enters
    // and the difference can be checked directly.
    EXPECT_DOUBLE_EQ(diff.Intensities().front(), c1.values.front() - c2.values.front());
    EXPECT_DOUBLE_EQ(diff.Intensities().back(), c1.values.back() - c2.values.back());
    // The first and last points are left out, as they were checked above, so channel 2 has a
    // sample on each side. Every seventh point is enough to meet many positions between its
    // samples.
    for (std::size_t i = 1; i + 1 < 500; i += 7) {
        // upper_bound finds the first channel 2 sample later than the time wanted, so j - 1 and j
        // enclose it. A linearly interpolated value lies between those two, and so the difference
        // must lie between a and b, whichever is larger.
        const std::size_t j = std::size_t(std::upper_bound(c2.times.begin(), c2.times.end(), c1.times[i]) - c2.times.begin());
        const double a = c1.values[i] - c2.values[j - 1], b = c1.values[i] - c2.values[j];
        EXPECT_GE(diff.Intensities()[i], std::min(a, b) - 1e-9) << i;
        EXPECT_LE(diff.Intensities()[i], std::max(a, b) + 1e-9) << i;
    }
    // The operands are swapped here: channel 2 comes first and channel 1 is interpolated at its
    // 123 times.
    CChroTrace sum = trace(RawTrace::ChannelFirst + 1, {}, RawTrace::ChannelFirst, RawTrace::Plus);
    ASSERT_TRUE(raw->GetChroTrace(sum));
    EXPECT_EQ(sum.NumPoints(), 123) << "the first trace's samples set the times";

    CChroTrace two = trace(RawTrace::ChannelFirst + 1);
    ASSERT_TRUE(raw->GetChroTrace(two));
    EXPECT_EQ(two.NumPoints(), 123);
}

// A definition the file cannot serve makes the call return false and leaves the trace without
// points.
TEST_F(TraceTest, TracesThatCannotBeReadAreRefused)
{
    struct Case { const char* name; CChroTrace trace; };
    // The rows cover both parts of a definition: a bad type, operator or channel, and a second
    // part from another detector, whose points would not match the first part's scans. The file
    // has two channels, so ChannelFirst + 2 is the first one it lacks.
    const Case cases[] = {
        {"unknown trace type", trace(3)},
        {"second trace of another detector", trace(RawTrace::TIC, {}, RawTrace::WavelengthRange, RawTrace::Minus)},
        {"unknown operator", trace(RawTrace::TIC, {}, RawTrace::MassRange, 7)},
        {"detector the file lacks", trace(RawTrace::AnalogFirst)},
        {"channel the file lacks", trace(RawTrace::ChannelFirst + 2)},
        {"second channel the file lacks", trace(RawTrace::ChannelFirst, {}, RawTrace::ChannelFirst + 3, RawTrace::Plus)},
    };
    for (const Case& c : cases) {
        CChroTrace t = c.trace;
        EXPECT_FALSE(raw->GetChroTrace(t)) << c.name;
        EXPECT_EQ(t.NumPoints(), 0) << c.name;
    }
    // Checked after all the refusals, so none of them may have put the file into its error state,
    // which would turn a wrong request into a broken file.
    EXPECT_FALSE(raw->IsError()) << "a trace the file cannot give is not damage";
}
