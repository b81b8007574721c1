// The qualitative preview beside the Qual pages: the qualitative detection's trace with every
// peak it found, and the picks that fill the Qual identification page.
#include "PreviewFixture.h"

#include "framework/CWndHelpers.h"
#include "qual/CQualIdentView.h"
#include "qual/CSpecEnhanceView.h"
#include "suite/methodmodel/CSpecEnhanceOptions.h"

#include <QScrollBar>

#include <algorithm>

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
    double earliest = 1e9;
    for (const auto& p : Chro()->m_chroDisplay.AutoPeaks())
        earliest = std::min(earliest, p->Record().ApexTime);
    EXPECT_DOUBLE_EQ(Doc()->GetSpectrumTime(), earliest);
    EXPECT_NEAR(Spec()->m_specDisplay.ScanTime(), earliest, 0.011);
    double low, high;
    Chro()->GetTimeLimits(low, high);
    EXPECT_DOUBLE_EQ(XLow(Chro()), low) << "the whole run";
    EXPECT_DOUBLE_EQ(XHigh(Chro()), high);
}

TEST_F(QualPreviewTest, ATimeDragOnTheIdentificationPageSendsTheRangeAndMarksIt)
{
    HintRecorder* recorder = AddRecorder();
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
    recorder->hints.clear();
    const QPoint p = At(Chro(), 7.0, 20.0);
    Drag(Qual(), p, p + QPoint(0, 30));
    EXPECT_TRUE(recorder->hints.isEmpty());
}

TEST_F(QualPreviewTest, AMassClickOnTheSpectrumWithTheChromatogramCurrentPicksThatMass)
{
    QLineEdit* edit = FocusEditOnPage();
    SelectPane(Qual(), Chro());
    HintRecorder* recorder = AddRecorder();
    Click(Qual(), At(Spec(), 300.0));
    ASSERT_EQ(recorder->hints, QList<long>{HINT_PICK_MASS_RANGE});
    EXPECT_EQ(recorder->objects.front(), edit);
    EXPECT_NEAR(Doc()->GetPreviewState().m_dRawTimeLow, 300.0, 1.0);
    EXPECT_DOUBLE_EQ(Doc()->GetPreviewState().m_dRawTimeLow, Doc()->GetPreviewState().m_dRawTimeHigh);
}

TEST_F(QualPreviewTest, AClickOnTheChromatogramMovesTheSpectrumAndHint12BesideIdentificationChoosesItAgain)
{
    Click(Qual(), At(Chro(), 8.0));
    EXPECT_NEAR(Doc()->GetSpectrumTime(), 8.0, 0.01);
    EXPECT_NEAR(Spec()->m_specDisplay.ScanTime(), 8.0, 0.02);
    Doc()->UpdateViews(nullptr, HINT_REPLOT);
    EXPECT_LT(Doc()->GetSpectrumTime(), 7.0) << "the earliest apex again";
}

TEST_F(QualPreviewTest, AMethodDetectorMissingFromTheRunDisablesTheZoomCommands)
{
    Doc()->GetQualPeakDetection()->Record().DetectorType = VDT_PDA;
    Doc()->GetQualPeakDetection()->Record().Trace1Type = 22;
    Doc()->UpdateViews(nullptr, HINT_REPLOT);
    EXPECT_EQ(Qual()->m_bDetectorOK, 0);
    EXPECT_EQ(Chro()->m_chroDisplay.IsDetectorOk(), 0);
    Frame()->SetActiveView(Qual(), false);
    EXPECT_FALSE(Frame()->QueryCommandUI(ID_ZOOM_IN_X).m_bEnabled);
}

// --- the picks as the Qual pages take them ---------------------------------------------------------

TEST_F(QualPreviewTest, ATimeDragFillsTheIdentificationPagesWindowAndEqualEndsPickNothing)
{
    auto* page = dynamic_cast<CQualIdentView*>(Frame()->GetActiveFormView());
    ASSERT_NE(page, nullptr);
    const QPoint p = At(Chro(), 7.0, 20.0);
    Drag(Qual(), p, p + QPoint(0, 30));
    EXPECT_FALSE(page->IsModified()) << "equal ends";
    Drag(Qual(), At(Chro(), 2.5, 30.0), At(Chro(), 3.5, 30.0));
    const QString expected = QString::asprintf("%.1f-%.1f", Doc()->GetPreviewState().m_dQualTimeLow, Doc()->GetPreviewState().m_dQualTimeHigh);
    EXPECT_EQ(GetDlgItemText(page, CQualIdentView::IDC_RT_RANGE), expected);
    EXPECT_TRUE(page->IsModified());
    ClickDlgButton(page, CQualIdentView::IDC_ACCEPT);
    EXPECT_NEAR(Doc()->GetQualPeakDetection()->Record().RTWindowStart, 2.5, 0.05);
    EXPECT_NEAR(Chro()->m_chroDisplay.ProcessBoxHigh(), 3.5, 0.05) << "the process box follows the window";
}

TEST_F(QualPreviewTest, AMassPickGoesIntoTheRangeFieldTheNewestFirst)
{
    auto* page = dynamic_cast<CQualIdentView*>(Frame()->GetActiveFormView());
    ASSERT_NE(page, nullptr);
    SelectPane(Qual(), Chro());
    Click(Qual(), At(Spec(), 300.0));
    EXPECT_EQ(GetDlgItemText(page, CQualIdentView::IDC_TRACE1), "Mass Range") << "a TIC takes no range";
    EXPECT_EQ(GetDlgItemText(page, CQualIdentView::IDC_RANGE1),
              QString::asprintf("%.1f", Doc()->GetPreviewState().m_dRawTimeLow));
    const QString first = GetDlgItemText(page, CQualIdentView::IDC_RANGE1);
    Drag(Qual(), At(Spec(), 190.0, 30.0), At(Spec(), 210.0, 30.0));
    EXPECT_EQ(GetDlgItemText(page, CQualIdentView::IDC_RANGE1),
              QString::asprintf("%.1f-%.1f, ", Doc()->GetPreviewState().m_dRawTimeLow, Doc()->GetPreviewState().m_dRawTimeHigh) + first);
    // A drag beyond the spectrum's end is kept within the detector's masses.
    Drag(Qual(), At(Spec(), 590.0, 30.0), At(Spec(), 700.0, 30.0));
    EXPECT_LE(Doc()->GetPreviewState().m_dRawTimeHigh, 600.0);
    EXPECT_LE(Doc()->GetPreviewState().m_dRawTimeLow, Doc()->GetPreviewState().m_dRawTimeHigh);
}

TEST_F(QualPreviewTest, ADragBesideSpectrumEnhancementGivesTheFocusedPointEditItsScanCount)
{
    Doc()->GetSpecEnhanceOptions()->Record().Enabled = 1;
    Doc()->GetSpecEnhanceOptions()->Record().Mode = 1;
    Command(ID_PAGE_QUAL_SPEC_ENHANCE);
    auto* page = dynamic_cast<CSpecEnhanceView*>(Frame()->GetActiveFormView());
    ASSERT_NE(page, nullptr);
    ASSERT_NE(Qual(), nullptr);
    Frame()->activateWindow();
    GetDlgItem(page, CSpecEnhanceView::IDC_LEFT_WIDTH)->setFocus(Qt::OtherFocusReason);
    Pump();
    Drag(Qual(), At(Chro(), 4.0, 30.0), At(Chro(), 4.24, 30.0));   // 0.02 minutes a scan
    EXPECT_EQ(GetDlgItemText(page, CSpecEnhanceView::IDC_LEFT_WIDTH), "12");
    EXPECT_TRUE(page->IsModified());

    // With "Enable" off the same drag picks nothing.
    ClickDlgButton(page, CSpecEnhanceView::IDC_DISCARD);
    ClickDlgButton(page, CSpecEnhanceView::IDC_ENABLE);
    ClickDlgButton(page, CSpecEnhanceView::IDC_ACCEPT);
    GetDlgItem(page, CSpecEnhanceView::IDC_ENABLE)->setFocus(Qt::OtherFocusReason);
    Pump();
    HintRecorder* recorder = AddRecorder();
    GetDlgItem(page, CSpecEnhanceView::IDC_LEFT_WIDTH)->setEnabled(true);
    GetDlgItem(page, CSpecEnhanceView::IDC_LEFT_WIDTH)->setFocus(Qt::OtherFocusReason);
    Pump();
    Drag(Qual(), At(Chro(), 4.0, 30.0), At(Chro(), 4.24, 30.0));
    EXPECT_TRUE(recorder->hints.isEmpty());
}

TEST_F(QualPreviewTest, TheZoomIsHandedOverBetweenQualPagesAndForgottenInQuan)
{
    SelectPane(Qual(), Chro());
    Drag(Qual(), At(Chro(), 2.0, 50.0), At(Chro(), 8.0, 50.0));   // a zoom along the time axis
    ASSERT_NEAR(XLow(Chro()), 2.0, 0.05);
    for (UINT page : {UINT(ID_PAGE_QUAL_SPEC_ENHANCE), UINT(ID_PAGE_QUAL_PURITY), UINT(ID_PAGE_QUAL_IDENTIFICATION)}) {
        SCOPED_TRACE(page);
        Command(page);
        ASSERT_NE(Qual(), nullptr);
        EXPECT_NEAR(XLow(Qual()->ChroSet()), 2.0, 0.05);
        EXPECT_NEAR(XHigh(Qual()->ChroSet()), 8.0, 0.05);
    }
    Command(ID_VIEW_QUAN);
    ASSERT_NE(Quan(), nullptr);
    EXPECT_EQ(Quan()->m_bChroRangeKept, 0);
}

TEST_F(QualPreviewTest, AScrollBarMovesTheIntensityWindowOfItsPane)
{
    SelectPane(Qual(), Chro());
    Qual()->OnZoomInY();
    QScrollBar* bar = Chro()->VScrollBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isEnabled());
    bar->triggerAction(QAbstractSlider::SliderToMinimum);
    double low = 0.0, high = 0.0;
    Chro()->GetIntensityRange(low, high);
    EXPECT_DOUBLE_EQ(low, 50.0);
    EXPECT_DOUBLE_EQ(high, 100.0);
    EXPECT_FALSE(Spec()->VScrollBar()->isEnabled()) << "the other pane is not zoomed";
}

TEST_F(QualPreviewTest, TheSpectrumOfADetectedPeakShowsItsEnhancement)
{
    CSpecEnhanceOptions& options = *Doc()->GetSpecEnhanceOptions();
    options.Record().Enabled = 1;
    options.Record().Mode = 2;   // threshold
    Doc()->UpdateViews(nullptr, HINT_REPLOT);
    EXPECT_EQ(Spec()->m_specDisplay.Enhanced().mode, 2) << "the earliest apex lies in a detected peak";
    Click(Qual(), At(Chro(), 11.5));
    EXPECT_EQ(Spec()->m_specDisplay.Enhanced().mode, -1) << "no peak there";
}
