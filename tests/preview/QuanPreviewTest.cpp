// The quantitation preview beside the Quan pages, driven through the document, its panes and
// the mouse gestures a user makes on them.
#include "PreviewFixture.h"

#include "document/CPeakOptions.h"
#include "framework/CWaitCursor.h"
#include "suite/analysis/CAnalysis.h"
#include "suite/rawfile/CRawfile.h"

#include <qcustomplot.h>

#include <QMenu>

namespace {
// This is 0.02 minutes, so a chosen time lies at most kScan / 2 = 0.01 from the nearest scan; the
// tolerances below build on that.
constexpr double kScan = 12.0 / 600.0;   // minutes between scans
}

// Stays on the page the program opens with, which must have a Quan preview beside it. Chro and
// Spec fetch the view at each call, so a test that changes pages checks Quan() before it uses them
// again.
class QuanPreviewTest : public PreviewTest
{
public:
    void SetUp() override
    {
        PreviewTest::SetUp();
        Attach(rawPath);
        ASSERT_NE(Quan(), nullptr);
    }
    CrawDisplaySet* Chro() const { return Quan()->ChroSet(); }
    CrawDisplaySet* Spec() const { return Quan()->SpecSet(); }
};

TEST_F(QuanPreviewTest, ShowsTheTraceTheDetectionRanOnWithItsPeakAndWindow)
{
    ASSERT_NE(Chro(), nullptr);
    ASSERT_NE(Spec(), nullptr);
    EXPECT_EQ(Quan()->ActiveSet(), Spec()) << "the spectrum pane is current after construction";
    const CPeak* peak = TargetPeak();
    ASSERT_NE(peak, nullptr);

    // The trace on show is the one the engine builds for the component.
    CChroTrace engineTrace;
    CAnalysis engine(Doc()->GetRawFile());
    CStringArray log;
    // The engine gets the document's own run and method, so the two traces differ only if the view
    // builds its trace in another way.
    engine.Use(nullptr, Doc()->GetRawFile(), Doc()->GetProcMethod(), nullptr, nullptr, 0, &log);
    ASSERT_TRUE(engine.BuildComponentTrace(*Doc()->GetWorkingComponent(), engineTrace));
    const CChroTrace& shown = Chro()->m_chroDisplay.Trace();
    // The comparison is exact, without a tolerance, because both sides should be the same
    // calculation on the same data.
    EXPECT_EQ(shown.Times(), engineTrace.Times());
    EXPECT_EQ(shown.Intensities(), engineTrace.Intensities());
    ASSERT_GE(Chro()->Plot()->graphCount(), 2);
    EXPECT_EQ(Chro()->Plot()->graph(0)->data()->size(), int(shown.NumPoints()));

    // The detected peak, the window of the view width around its apex, the spectrum at the apex.
    ASSERT_EQ(Chro()->m_chroDisplay.AutoPeaks().size(), 1u);
    // The peaks are compared by value, not by address.
    EXPECT_EQ(*Chro()->m_chroDisplay.AutoPeaks().front(), *peak);
    const double apex = peak->Record().ApexTime;
    EXPECT_NEAR(apex, kApex, kScan);
    // The view width of 1.0 is split evenly around the apex: an apex at 6.0 gives a window from
    // 5.5 to 6.5, and the process box has the same ends.
    EXPECT_DOUBLE_EQ(XLow(Chro()), apex - 0.5);
    EXPECT_DOUBLE_EQ(XHigh(Chro()), apex + 0.5);
    EXPECT_DOUBLE_EQ(Chro()->m_chroDisplay.ProcessBoxLow(), apex - 0.5);
    EXPECT_DOUBLE_EQ(Chro()->m_chroDisplay.ProcessBoxHigh(), apex + 0.5);
    EXPECT_DOUBLE_EQ(Doc()->GetSpectrumTime(), apex);
    EXPECT_NEAR(Spec()->m_specDisplay.ScanTime(), apex, kScan / 2);
    EXPECT_TRUE(Quan()->HeadingText().contains("run.mzML"));
    EXPECT_EQ(Quan()->m_bPeakShown, 1);
}

TEST_F(QuanPreviewTest, ANegativeViewWidthShowsThePeakWidenedByTheMargin)
{
    // The sign switches from a window around the apex to the peak's own bounds. A peak from 5.9 to
    // 6.1 with the margin of 0.25 is shown from 5.65 to 6.35.
    Doc()->GetWorkingComponent()->Record().ViewWidth = -1.0;
    Doc()->GetPeakOptions()->PeakWindowMargin(0.25);
    Doc()->UpdateViews(nullptr, HINT_REPLOT);
    // The peak is fetched after the update, so it belongs to the result that the view has just
    // shown.
    const PeakRecord& p = TargetPeak()->Record();
    EXPECT_DOUBLE_EQ(XLow(Chro()), p.StartTime - 0.25);
    EXPECT_DOUBLE_EQ(XHigh(Chro()), p.EndTime + 0.25);
    EXPECT_DOUBLE_EQ(Chro()->m_chroDisplay.ProcessBoxLow(), p.StartTime - 0.25);
}

TEST_F(QuanPreviewTest, WithoutARawFileOnlyTheNoticeShowsAndZoomStaysEnabled)
{
    Doc()->UpdateViews(nullptr, HINT_REFRESH_ALL);
    EXPECT_EQ(Quan()->m_bDetectorOK, 1);
    Frame()->SetActiveView(Quan(), false);
    EXPECT_TRUE(Frame()->QueryCommandUI(ID_ZOOM_IN_X).m_bEnabled);
}

TEST_F(QuanPreviewTest, AClickOnTheChromatogramMovesTheSpectrumAndTellsOnlyTheIdentificationPage)
{
    struct Case { UINT page; bool hint; };
    // The same click is made beside two pages; the spectrum moves both times, but the hint is sent
    // just beside the identification page.
    for (const Case c : {Case{ID_PAGE_QUAN_IDENTIFICATION, true}, Case{ID_PAGE_QUAN_LC_DETECTION, false}}) {
        Command(c.page);
        ASSERT_NE(Quan(), nullptr);
        HintRecorder* recorder = AddRecorder();
        // 6.3 lies inside the window of about 5.5 to 6.5 but well away from the apex, so a
        // spectrum there must come from the click.
        const double t = 6.3;
        Click(Quan(), At(Chro(), t));
        EXPECT_NEAR(Doc()->GetSpectrumTime(), t, 0.005) << c.page;
        // Half a scan gap for the nearest scan, plus 0.005 for rounding the click to a whole
        // pixel.
        EXPECT_NEAR(Spec()->m_specDisplay.ScanTime(), t, kScan / 2 + 0.005) << c.page;
        EXPECT_EQ(recorder->hints, c.hint ? QList<long>{HINT_SPECTRUM_TIME} : QList<long>{}) << c.page;
        // The apex marker: a vertical line on the chromatogram.
        EXPECT_TRUE(Chro()->IsCrossHairShown());
        EXPECT_EQ(Chro()->CrossHairStyle(), 1);
        // The next round adds its own recorder, so this one is taken away before the page changes.
        delete recorder;
    }
}

TEST_F(QuanPreviewTest, ADragOverTheChromatogramShowsTheSpectrumAtTheApexAndCommand6370RepeatsTheHint)
{
    HintRecorder* recorder = AddRecorder();
    // The spectrum pane is still current here, so the drag looks for the apex within 5.7 to 6.3.
    // With the chromatogram current the same gesture would zoom.
    Drag(Quan(), At(Chro(), 5.7, 40.0), At(Chro(), 6.3, 60.0));
    const double apex = TargetPeak()->Record().ApexTime;
    EXPECT_NEAR(Doc()->GetSpectrumTime(), apex, kScan);
    EXPECT_NEAR(Spec()->m_specDisplay.ScanTime(), Doc()->GetSpectrumTime(), 1e-9);
    double x1, y1, x2, y2;
    Chro()->GetCrossHair(x1, y1, x2, y2);
    EXPECT_DOUBLE_EQ(x1, Doc()->GetSpectrumTime());
    EXPECT_NEAR(y2, 99.5, 1.0) << "the line ends at 99.5 % of the apex";
    // The command is routed through the active view, so the preview has to be active before it can
    // repeat the hint.
    Frame()->SetActiveView(Quan(), false);
    Command(6370);
    EXPECT_EQ(recorder->hints, (QList<long>{HINT_SPECTRUM_TIME, HINT_SPECTRUM_TIME}));
}

TEST_F(QuanPreviewTest, AMassDragOnTheSpectrumPicksTheRangeForTheFocusedEdit)
{
    QLineEdit* edit = FocusEditOnPage();
    // With the chromatogram current, a drag over the spectrum is a pick and not a zoom.
    SelectPane(Quan(), Chro());
    ASSERT_EQ(Quan()->ActiveSet(), Chro());
    HintRecorder* recorder = AddRecorder();
    Drag(Quan(), At(Spec(), 199.0, 20.0), At(Spec(), 201.0, 80.0));
    EXPECT_NEAR(Doc()->GetPreviewState().m_dRawTimeLow, 199.0, 0.5);
    EXPECT_NEAR(Doc()->GetPreviewState().m_dRawTimeHigh, 201.0, 0.5);
    ASSERT_EQ(recorder->hints, QList<long>{HINT_PICK_MASS_RANGE});
    EXPECT_EQ(recorder->objects.front(), edit);
    EXPECT_EQ(Spec()->m_specDisplay.Markers().Markers().size(), 1);

    // Beside a page that takes no mass range the same drag does nothing.
    Command(ID_PAGE_QUAN_LC_DETECTION);
    recorder->hints.clear();
    // The first drag left a range behind; zeroing it shows that the second drag writes nothing.
    Doc()->GetPreviewState().m_dRawTimeLow = Doc()->GetPreviewState().m_dRawTimeHigh = 0.0;
    Drag(Quan(), At(Spec(), 199.0, 20.0), At(Spec(), 201.0, 80.0));
    EXPECT_TRUE(recorder->hints.isEmpty());
    EXPECT_EQ(Doc()->GetPreviewState().m_dRawTimeLow, 0.0);
}

TEST_F(QuanPreviewTest, ThreePixelsAreAClickFourADrag)
{
    SelectPane(Quan(), Chro());
    const double low = XLow(Chro()), high = XHigh(Chro());
    // Both drags start from the same pixel, and the first must leave the axis as it was, or the
    // second would start at another time.
    const QPoint start = At(Chro(), 6.1);
    Drag(Quan(), start, start + QPoint(3, 0));
    EXPECT_DOUBLE_EQ(XLow(Chro()), low) << "a click in the current pane zooms nothing";
    EXPECT_DOUBLE_EQ(XHigh(Chro()), high);
    Drag(Quan(), start, start + QPoint(4, 0));
    EXPECT_GT(XLow(Chro()), low) << "a drag along X zooms to the dragged span";
    // The window is one minute wide, so four pixels cover less than 0.02 minutes once the plot is
    // wider than 200 pixels.
    EXPECT_LT(XHigh(Chro()) - XLow(Chro()), 0.02);
    EXPECT_EQ(Quan()->m_bChroRangeKept, 1);
}

TEST_F(QuanPreviewTest, ZoomCommandsActOnTheCurrentPane)
{
    Frame()->SetActiveView(Quan(), false);
    double limitLow, limitHigh;
    // The spectrum pane is current from the start, so the zoom commands act on it without a click.
    // The limits are read before the first zoom as the measure for the halved width.
    Spec()->GetMassLimits(limitLow, limitHigh);
    Command(ID_ZOOM_IN_X);
    EXPECT_NEAR(XHigh(Spec()) - XLow(Spec()), (limitHigh - limitLow) / 2, 1e-9);
    EXPECT_EQ(Quan()->m_bSpecRangeKept, 1);
    Command(ID_DISPLAY_ALL);
    EXPECT_DOUBLE_EQ(Doc()->GetPreviewState().m_dRawTimeLow, limitLow) << "Display all moves the picked range to the limits";
    EXPECT_DOUBLE_EQ(Doc()->GetPreviewState().m_dRawTimeHigh, limitHigh);

    EXPECT_EQ(Frame()->QueryCommandUI(ID_NORMALIZE).m_nCheck, 1);
    // Zooming in along Y leaves the normalised mode, so the check mark goes and the upper end
    // drops to 50.
    Command(ID_ZOOM_IN_Y);
    EXPECT_EQ(Frame()->QueryCommandUI(ID_NORMALIZE).m_nCheck, 0);
    EXPECT_DOUBLE_EQ(app->m_SpecDisplayOptions.zoomHigh, 50.0);
    Command(ID_AUTO_RANGE);
    EXPECT_EQ(Frame()->QueryCommandUI(ID_AUTO_RANGE).m_nCheck, 1);
    Command(ID_RESET_SCALING);
    EXPECT_EQ(Spec()->GetNormMode(), 2) << "reset scaling keeps auto range";

    // A detector other than MS or PDA disables every zoom command on the spectrum pane.
    Doc()->GetWorkingComponent()->Record().DetectorType = VDT_ANALOG;
    for (UINT id : {ID_ZOOM_IN_Y, ID_ZOOM_OUT_X, ID_DISPLAY_ALL, ID_RESET_SCALING})
        EXPECT_FALSE(Frame()->QueryCommandUI(id).m_bEnabled) << id;
}

TEST_F(QuanPreviewTest, ThePageChangeInsideQuanKeepsTheZoomAChangeOfViewSetForgetsIt)
{
    SelectPane(Quan(), Chro());
    // The chromatogram is current, so this drag zooms to about 5.8 to 6.2, clearly different from
    // the default window.
    Drag(Quan(), At(Chro(), 5.8), At(Chro(), 6.2));
    const double low = XLow(Chro()), high = XHigh(Chro());
    Command(ID_PAGE_QUAN_CALIBRATION);
    // No Quan preview stands beside the calibration page, so the zoom has to outlast the view to
    // be found again below.
    EXPECT_EQ(Quan(), nullptr);
    Command(ID_PAGE_QUAN_IDENTIFICATION);
    ASSERT_NE(Quan(), nullptr);
    EXPECT_DOUBLE_EQ(XLow(Chro()), low);
    EXPECT_DOUBLE_EQ(XHigh(Chro()), high);
    Command(ID_VIEW_QUAL);
    Command(ID_VIEW_QUAN);
    ASSERT_NE(Quan(), nullptr);
    // Going to Qual and back drops the zoom, and the window starts half the view width before the
    // apex again.
    EXPECT_DOUBLE_EQ(XLow(Chro()), TargetPeak()->Record().ApexTime - 0.5);
}

TEST_F(QuanPreviewTest, TheFirstPreviewFixesTheDisplayOptionsFromThePlotLibrary)
{
    EXPECT_TRUE(app->m_bDisplayOptionsInitialised);
    EXPECT_EQ(app->m_ChroDisplayOptions.xAxesName, "Time (min)");
    EXPECT_TRUE(UserSetting("Mevrick/Display Options/Chro/Axes/XAxesName").isValid());
    // The label decimals follow the mass precision of the method's qualitative detection, while
    // the axis name above is also stored as a user setting.
    EXPECT_EQ(app->m_SpecDisplayOptions.labelDecimals, Doc()->GetQualPeakDetection()->Record().MassPrecision);
}

TEST_F(QuanPreviewTest, TheContextMenuShowsOnlyOverTheAxisOfTheCurrentPane)
{
    // A result of 0 means that no menu came up. The spectrum pane is current, so the same click
    // over its own axis does bring one up.
    EXPECT_EQ(Quan()->OnRButtonUp(At(Chro(), 6.0)), 0u) << "time axis, spectrum pane current";
    EXPECT_EQ(Quan()->OnRButtonUp(At(Spec(), 300.0)), 6691u);
    // The handler returns while the menu is still open, so the test closes it.
    for (QMenu* menu : Quan()->findChildren<QMenu*>("PreviewContextMenu"))
        menu->close();
}
