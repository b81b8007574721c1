// The qualitative preview beside the Qual pages: the qualitative detection's trace with every
// peak it found, and the picks that fill the Qual identification page.
#include "PreviewFixture.h"

#include <algorithm>

// Starts each test with the run attached and the Qual view on show. Chro and Spec look the view up
// again at each call, so they follow a page change, but they need Qual() to be non-null, which
// SetUp asserts.
class QualPreviewTest : public PreviewTest
{
public:
    void SetUp() override
    {
        PreviewTest::SetUp();
        Attach(rawPath);
        Command(ID_VIEW_QUAL);
        ASSERT_NE(Qual(), nullptr);
    }
    CrawDisplaySet* Chro() const { return Qual()->ChroSet(); }
    CrawDisplaySet* Spec() const { return Qual()->SpecSet(); }
};

TEST_F(QualPreviewTest, ShowsEveryGenericPeakAndTheSpectrumAtTheEarliestApex)
{
    CRsltFile* result = Doc()->GetResultFile();
    ASSERT_NE(result, nullptr);
    const int peaks = result->NumPeaks(CRsltFile::GENERIC_PEAKS);
    ASSERT_GE(peaks, 2) << "the TIC holds both ions' peaks";
    EXPECT_EQ(int(Chro()->m_chroDisplay.AutoPeaks().size()), peaks);
    // The start value lies far above any time in the 12-minute run, so the first peak replaces it.
    double earliest = 1e9;
    for (const auto& p : Chro()->m_chroDisplay.AutoPeaks())
        earliest = std::min(earliest, p->Record().ApexTime);
    EXPECT_DOUBLE_EQ(Doc()->GetSpectrumTime(), earliest);
    // With 0.02 minutes between scans the nearest scan is at most 0.01 away; the tolerance is just
    // above that.
    EXPECT_NEAR(Spec()->m_specDisplay.ScanTime(), earliest, 0.011);
    double low, high;
    Chro()->GetTimeLimits(low, high);
    EXPECT_DOUBLE_EQ(XLow(Chro()), low) << "the whole run";
    EXPECT_DOUBLE_EQ(XHigh(Chro()), high);
}

TEST_F(QualPreviewTest, ATimeDragOnTheIdentificationPageSendsTheRangeAndMarksIt)
{
    HintRecorder* recorder = AddRecorder();
    // Both ends lie at intensity 30, so the drag is level, which is what the cross hair's style 3
    // below depends on.
    Drag(Qual(), At(Chro(), 2.5, 30.0), At(Chro(), 3.5, 30.0));
    ASSERT_EQ(recorder->hints, QList<long>{HINT_PICK_TIME_RANGE});
    EXPECT_EQ(recorder->objects.front(), nullptr);
    EXPECT_NEAR(Doc()->GetPreviewState().m_dQualTimeLow, 2.5, 0.02);
    EXPECT_NEAR(Doc()->GetPreviewState().m_dQualTimeHigh, 3.5, 0.02);
    ASSERT_EQ(Chro()->m_chroDisplay.Markers().Markers().size(), 1);
    EXPECT_EQ(Chro()->m_chroDisplay.Markers().Markers().front().symbolType, 10);
    EXPECT_EQ(Qual()->GetCrossHair().m_nStyle, 3) << "equal intensity ends";

    // A second drag replaces the mark; one with equal ends picks nothing.
    Drag(Qual(), At(Chro(), 4.0, 20.0), At(Chro(), 5.0, 70.0));
    EXPECT_EQ(Chro()->m_chroDisplay.Markers().Markers().size(), 1);
    // Cleared so that the list can hold nothing but hints from the next drag.
    recorder->hints.clear();
    const QPoint p = At(Chro(), 7.0, 20.0);
    // 30 pixels straight down is long enough for a drag, but both ends have the same x and so the
    // same time.
    Drag(Qual(), p, p + QPoint(0, 30));
    EXPECT_TRUE(recorder->hints.isEmpty());
}

TEST_F(QualPreviewTest, AMassClickOnTheSpectrumWithTheChromatogramCurrentPicksThatMass)
{
    QLineEdit* edit = FocusEditOnPage();
    SelectPane(Qual(), Chro());
    HintRecorder* recorder = AddRecorder();
    Click(Qual(), At(Spec(), 300.0));
    // The recorder was added after the click that selected the pane, so this one hint comes from
    // the pick.
    ASSERT_EQ(recorder->hints, QList<long>{HINT_PICK_MASS_RANGE});
    EXPECT_EQ(recorder->objects.front(), edit);
    // The two RawTime fields hold masses here, and a click gives both ends the same value.
    EXPECT_NEAR(Doc()->GetPreviewState().m_dRawTimeLow, 300.0, 1.0);
    EXPECT_DOUBLE_EQ(Doc()->GetPreviewState().m_dRawTimeLow, Doc()->GetPreviewState().m_dRawTimeHigh);
}

TEST_F(QualPreviewTest, AClickOnTheChromatogramMovesTheSpectrumAndHint12BesideIdentificationChoosesItAgain)
{
    Click(Qual(), At(Chro(), 8.0));
    EXPECT_NEAR(Doc()->GetSpectrumTime(), 8.0, 0.01);
    EXPECT_NEAR(Spec()->m_specDisplay.ScanTime(), 8.0, 0.02);
    // The replot makes the view choose the time afresh, so the clicked 8.0 gives way to an apex.
    Doc()->UpdateViews(nullptr, HINT_REPLOT);
    EXPECT_LT(Doc()->GetSpectrumTime(), 7.0) << "the earliest apex again";
}

TEST_F(QualPreviewTest, AMethodDetectorMissingFromTheRunDisablesTheZoomCommands)
{
    // The detector is changed in the document alone, so the view learns of it with the replot
    // below.
    Doc()->GetQualPeakDetection()->Record().DetectorType = VDT_PDA;
    Doc()->GetQualPeakDetection()->Record().Trace1Type = 22;
    Doc()->UpdateViews(nullptr, HINT_REPLOT);
    EXPECT_EQ(Qual()->m_bDetectorOK, 0);
    EXPECT_EQ(Chro()->m_chroDisplay.IsDetectorOk(), 0);
    Frame()->SetActiveView(Qual(), false);
    EXPECT_FALSE(Frame()->QueryCommandUI(ID_ZOOM_IN_X).m_bEnabled);
}
