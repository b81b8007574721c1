// The display sets' vertical scroll bars and the two overlays the qualitative preview asks
// for: peak purity on a PDA chromatogram and the enhanced spectrum of a detected MS peak.
#include "suite/methodmodel/CPeak.h"
#include "suite/methodmodel/CProcMethod.h"
#include "suite/methodmodel/CRsltFile.h"
#include "suite/plot/CDataObj.h"
#include "suite/plot/CcursorInput.h"
#include "suite/plot/CrawDisplaySet.h"
#include "suite/rawfile/CRawfile.h"
#include "support/MzmlBuilder.h"
#include "support/TestEnvironment.h"

#include <QScrollBar>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>

namespace {
// Writes the built run under the given name in the test's folder and opens it. The checks are
// EXPECT because ASSERT cannot be used in a function that returns a value.
std::unique_ptr<CRawfile> Open(const TestEnvironment& env, const MzmlBuilder& b, const char* name)
{
    const QString path = env.path(name);
    EXPECT_TRUE(b.write(path));
    auto raw = std::make_unique<CRawfile>(path);
    EXPECT_FALSE(raw->IsError());
    return raw;
}

// Only the three times are filled in; the rest of the record stays as the constructor left it.
CPeak PeakAt(double start, double apex, double end)
{
    CPeak peak;
    peak.Record().StartTime = start;
    peak.Record().ApexTime = apex;
    peak.Record().EndTime = end;
    return peak;
}

// A PDA peak uses the same structure as an MS peak, with the wavelength in nanometres in the mz
// field.
MzmlBuilder::Peak Band(double rt, double nm, double height)
{
    MzmlBuilder::Peak p;
    p.rt = rt;
    p.width = 0.1;
    p.height = height;
    p.mz = nm;
    p.band = 15.0;
    return p;
}

// Returns the intensity of the first mass within 0.01 of the one asked for. An absent mass gives
// 0, so the callers cannot tell it from one present with no intensity.
double MassAt(const EnhancedSpectrum& e, double mass)
{
    for (size_t i = 0; i < e.masses.size(); ++i)
        if (std::fabs(e.masses[i] - mass) < 0.01)
            return e.intensities[i];
    return 0.0;
}
}

// The bar runs opposite to the scale: its top stands for the highest window and its maximum for
// the one at 0 %. With the whole scale on show there is nothing to scroll.
TEST(PlotScrollBar, MovesTheIntensityWindowOfAZoomedPaneOnly)
{
    CrawDisplaySet set(CrawDisplaySet::PLOT_CHROMATOGRAM);
    QScrollBar* bar = set.VScrollBar();
    ASSERT_NE(bar, nullptr);
    // The bar takes its state from the display when the set is redrawn, so each change of the
    // range is followed by Invalidate before the bar is checked.
    set.Invalidate();
    EXPECT_FALSE(bar->isEnabled()) << "the whole scale on show";
    EXPECT_EQ(set.VScroll(SB_LINEUP, 0, bar, 0), 0);

    set.ExpandVertical();   // 0 to 50 %
    set.Invalidate();
    EXPECT_TRUE(bar->isEnabled());
    EXPECT_EQ(bar->value(), bar->maximum()) << "the window at the bottom of the scale";
    EXPECT_EQ(set.VScroll(SB_LINEUP, 0, nullptr, 0), 0) << "only its own bar";
    QScrollBar other;
    EXPECT_EQ(set.VScroll(SB_LINEUP, 0, &other, 0), 0);
    double low, high;
    struct Step
    {
        int code, position;
        double low;
    };
    // Each step starts where the last one ended. A line is 5, a tenth of the window's 50, and a
    // page is the whole window. From 5 a page up would reach 55, but stops at 50, the highest
    // start for a window of 50; the next page up stays there. Thumb position 250 means 50 - 250 /
    // 10 = 25.
    for (const Step& s : {Step{SB_LINEUP, 0, 5.0}, Step{SB_PAGEUP, 0, 50.0}, Step{SB_PAGEUP, 0, 50.0},
                          Step{SB_PAGEDOWN, 0, 0.0}, Step{SB_THUMBTRACK, 250, 25.0}, Step{SB_TOP, 0, 50.0},
                          Step{SB_BOTTOM, 0, 0.0}}) {
        SCOPED_TRACE(s.code);
        const bool moves = set.VScroll(s.code, s.position, bar, 0) != 0;
        set.GetIntensityRange(low, high);
        EXPECT_DOUBLE_EQ(low, s.low);
        EXPECT_DOUBLE_EQ(high - low, 50.0) << "the window keeps its height";
        // Bar units are tenths of a percent counted from the top: a window starting at 5 puts the
        // bar at (50 - 5) * 10 = 450. The answer of the scroll call is only printed on failure,
        // not checked.
        EXPECT_EQ(bar->value(), int(std::lround((50.0 - low) * 10))) << moves;
    }
    set.m_chroDisplay.m_nNormMode = NORM_AUTO_RANGE;
    set.Invalidate();
    EXPECT_FALSE(bar->isEnabled()) << "auto range has no window to move";
}

// Purity compares the spectra across a peak with each other. A second compound shows itself by its
// different band even where the chromatogram has a single peak.
TEST(PlotOverlays, PurityTellsAPurePeakFromOneWithAHiddenNeighbour)
{
    TestEnvironment env;
    // Two PDA peaks: one alone (2 min), one with a second compound of another band eluting on
    // its tail (6 min and 6.15 min).
    MzmlBuilder b;
    // No MS scans, only 500 PDA spectra over 10 minutes, from 200 to 400 nm in steps of 2.
    b.scans(0, 0.0, 10.0).pda(500, 0.0, 10.0, 200.0, 400.0, 2.0);
    b.pdaPeak(Band(2.0, 250.0, 500.0)).pdaPeak(Band(6.0, 250.0, 500.0)).pdaPeak(Band(6.15, 330.0, 300.0));
    auto raw = Open(env, b, "pda.mzML");
    CrawDisplaySet set(CrawDisplaySet::PLOT_CHROMATOGRAM);
    set.SetTheDataObjToPlot(new CDataObj(raw.get(), 3, 22), 0, 0);
    CchroDisplay& chro = set.m_chroDisplay;
    PeakPurityInfo info;
    info.enabled = 1;
    info.peakCoverage = 90.0;
    chro.SetPeakPurityInfo(info);
    // The results follow the order in which the peaks are added: index 0 is the pure peak at 2
    // minutes, index 1 the mixed one at 6. The range of the second, 5.6 to 6.5, takes in the
    // hidden compound at 6.15.
    chro.AddAutoPeak(new CPeak(PeakAt(1.6, 2.0, 2.4)), 0);
    chro.AddAutoPeak(new CPeak(PeakAt(5.6, 6.0, 6.5)), 0);
    chro.AutomaticPeakPurity(OptionsRecord(), 0);
    ASSERT_EQ(chro.PurityResults().size(), 2u);
    EXPECT_GT(chro.PurityResults()[0].purity, 99.9);
    EXPECT_LT(chro.PurityResults()[1].purity, 95.0);
    EXPECT_FALSE(chro.PurityResults()[0].times.empty());

    // A threshold above every scan leaves nothing to compare: the apex alone, pure.
    info.scanThreshold = 100000;
    // The peaks added above stay in the display, so only the settings change from one run to the
    // next.
    chro.SetPeakPurityInfo(info);
    chro.AutomaticPeakPurity(OptionsRecord(), 0);
    EXPECT_TRUE(chro.PurityResults()[1].times.empty());
    EXPECT_EQ(chro.PurityResults()[1].purity, 100.0);

    // Limited to the first compound's band the second one hides: the peak reads pure.
    info.scanThreshold = 0;
    // The hidden compound's band is centred at 330 nm, 50 nm beyond the upper end of 280, so what
    // is left inside the limits is almost all from the first compound.
    info.limitScanWavelength = 1;
    info.waveLow = 200.0;
    info.waveHigh = 280.0;
    chro.SetPeakPurityInfo(info);
    const CPeak second = PeakAt(5.6, 6.0, 6.5);
    // This overload tests the one peak it is given and replaces the earlier results, leaving one
    // entry instead of two.
    chro.AutomaticPeakPurity(&second, 0);
    ASSERT_EQ(chro.PurityResults().size(), 1u);
    EXPECT_GT(chro.PurityResults()[0].purity, 99.0);

    // An MS run has no spectra to test.
    MzmlBuilder ms;
    ms.scans(101, 0.0, 10.0).peak(6.0, 0.1, 1000.0, 200.0);
    auto msRaw = Open(env, ms, "ms.mzML");
    // The same display now gets an MS run. The results of the PDA run must be cleared, not left
    // standing.
    set.SetTheDataObjToPlot(new CDataObj(msRaw.get(), 0, 1), 0, 0);
    chro.AutomaticPeakPurity(&second, 0);
    EXPECT_TRUE(chro.PurityResults().empty());
}

// Checks what each mode leaves of three ions: the compound's strong one at m/z 200, its weak one
// at 250 and the background at 150.
TEST(PlotOverlays, TheEnhancedSpectrumOfADetectedPeakByMode)
{
    TestEnvironment env;
    // The compound (m/z 200 and 250) elutes at 5 minutes over a constant background ion (m/z 150).
    MzmlBuilder b;
    b.scans(601, 0.0, 10.0).event({1, QString(), 100.0, 400.0, 0.0});
    // The background is a peak 100 minutes wide, which over a run of 10 minutes is practically
    // flat at 300.
    b.peak(5.0, 0.05, 1000.0, 200.0).peak(5.0, 0.05, 40.0, 250.0).peak(5.0, 100.0, 300.0, 150.0);
    auto raw = Open(env, b, "run.mzML");
    CProcMethod method;
    // This is a reference into the method, so the assignments below change the settings that the
    // display is handed with the method.
    SpecEnhanceRecord& r = method.GetSpecEnhanceOptions()->Record();
    r.Enabled = 1;
    CRsltFile result;
    // Enhancement applies only at a time inside a detected peak, here 4.7 to 5.3 minutes.
    result.SetPeak(CRsltFile::GENERIC_PEAKS, "1", PeakAt(4.7, 5.0, 5.3));

    CspecDisplay spec;
    CDataObj data(raw.get(), 0, 1);
    spec.SetDataObj(&data);
    spec.SetSpecEnhance(1, &result, &method);
    ASSERT_TRUE(spec.ShowTime(5.0));
    struct Case
    {
        int mode;
        double background, small;   // what is left of m/z 150 and of m/z 250
    };
    r.TopWidth = 4.0;
    r.LeftRegionWidth = 5.0;
    r.RightRegionWidth = 5.0;
    r.WindowSize = 60.0;
    r.NoiseThreshold = 0;
    // The cutoff acts as a percentage of the largest peak, and here in mode 2 only. The ion at 250
    // has 40 of 1000, which is 4 % and falls away; the background has 30 % and stays.
    r.CutoffThreshold = 10.0;
    // Modes 1 and 0 remove the background and keep the weak ion, mode 2 does the reverse. The 1.0
    // for the weak ion only says that it must remain; its intensity is checked against 30.
    for (const Case& c : {Case{1, 0.0, 1.0}, Case{0, 0.0, 1.0}, Case{2, 300.0, 0.0}}) {
        SCOPED_TRACE(c.mode);
        r.Mode = c.mode;
        // Called again after each change of the record, so that the spectrum is worked out with
        // the new mode.
        spec.SetSpecEnhance(1, &result, &method);
        const EnhancedSpectrum& e = spec.Enhanced();
        ASSERT_EQ(e.mode, c.mode);
        EXPECT_GT(MassAt(e, 200.0), 900.0);
        EXPECT_NEAR(MassAt(e, 150.0), c.background, 1.0);
        if (c.small > 0.0)
            EXPECT_GT(MassAt(e, 250.0), 30.0);
        else
            EXPECT_EQ(MassAt(e, 250.0), 0.0) << "below the cutoff";
    }
    // Outside every peak, or with the enhancement off, the scan stands alone.
    ASSERT_TRUE(spec.ShowTime(8.0));
    // -1 stands for no enhancement: 8 minutes is past the end of the only peak.
    EXPECT_EQ(spec.Enhanced().mode, -1);
    ASSERT_TRUE(spec.ShowTime(5.0));
    // There are two switches, Enabled in the method and the first argument of the call. Each is
    // turned off in turn with the other on, and either is enough to stop the enhancement.
    r.Enabled = 0;
    spec.SetSpecEnhance(1, &result, &method);
    EXPECT_EQ(spec.Enhanced().mode, -1);
    r.Enabled = 1;
    spec.SetSpecEnhance(0, &result, &method);
    EXPECT_EQ(spec.Enhanced().mode, -1);
}
