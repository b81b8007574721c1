/*
 * Drives the purity page through its controls and checks what the document makes of them. Each
 * test opens a PDA method with known settings, works the check boxes and fields, and then compares
 * the stored method, the history, the events and the update hints. One test also attaches a
 * generated run, because detection after OK shows only when there are data. The others cover the
 * enable rules, a refused OK followed by Cancel, and the arrows at the end of the tab row.
 */
#include "QualPageFixture.h"

#include "qual/CQualConstraintsView.h"
#include "qual/CQualPurityView.h"
#include "suite/plot/CrawDisplaySet.h"
#include "suite/methodmodel/CPeakPurity.h"
#include "suite/methodmodel/CRsltFile.h"
#include "suite/methodmodel/MethodTypes.h"

namespace {
using P = CQualPurityView;

class PurityPageTest : public QualPageTest
{
public:
    // A PDA method whose purity is `enabled`, coverage 50 %, limited to 200-400 nm.
    CQualPurityView* ShowPurity(bool enabled, bool limit = true)
    {
        OpenMethod([&](CProcMethod& m) {
            m.GetPeakDetection()->Record().DetectorType = VDT_PDA;
            m.GetPeakDetection()->Record().Trace1Type = 22;
            CPeakPurity& p = *m.GetPeakPurity();
            p.Record().Enabled = enabled;
            p.Record().PeakCoverage = 50.0;
            p.Record().ScanThreshold = 3;
            p.Record().LimitScanWavelength = limit;
            // The range is set even when the limit is off, so turning the limit on has a range to
            // show.
            p.SetWaveRange(200.0, 400.0);
        });
        return ShowPage<CQualPurityView>(ID_PAGE_QUAL_PURITY);
    }
    // A PDA run: 300 spectra over 10 minutes, a band at 250 nm eluting at 4 minutes.
    static MzmlBuilder PdaRun()
    {
        MzmlBuilder b;
        // Asks for no MS scans at all, so the run holds PDA spectra only.
        b.scans(0, 0.0, 10.0).pda(300, 0.0, 10.0);
        MzmlBuilder::Peak p;
        p.rt = 4.0;
        p.width = 0.1;
        p.height = 500.0;
        // For a PDA peak this field carries the wavelength in nm.
        p.mz = 250.0;
        b.pdaPeak(p);
        return b;
    }
    const CPeakPurity& Stored() const { return *Doc()->GetProcMethod()->GetPeakPurity(); }
    // These controls follow the purity check box alone. Those in kRange also need the wavelength
    // limit to be on.
    static constexpr int kParameters[] = {6963, 6961, 6969, 6955, 6956};
    static constexpr int kRange[] = {6967, 6965};
};
}

TEST_F(PurityPageTest, TheCheckBoxesDecideWhatCanBeEdited)
{
    CQualPurityView* page = ShowPurity(false);
    ASSERT_NE(page, nullptr);
    for (int id : kParameters)
        EXPECT_FALSE(IsDlgItemEnabled(page, id)) << id;
    // Disabled fields still show the method's values.
    EXPECT_EQ(GetDlgItemText(page, P::IDC_PEAK_COVERAGE), "50.0");
    EXPECT_EQ(GetDlgItemText(page, P::IDC_WAVE_RANGE), "200.0-400.0");

    page = ShowPurity(true, false);
    ASSERT_NE(page, nullptr);
    for (int id : kParameters)
        EXPECT_TRUE(IsDlgItemEnabled(page, id)) << id;
    for (int id : kRange)
        EXPECT_FALSE(IsDlgItemEnabled(page, id)) << id;
    ClickDlgButton(page, P::IDC_LIMIT_WAVELENGTH);
    EXPECT_TRUE(IsDlgItemEnabled(page, P::IDC_WAVE_RANGE));
    // Purity was on, so this click turns it off. That overrides the limit just switched on, and
    // both groups are disabled.
    ClickDlgButton(page, P::IDC_PURITY_ENABLE);
    EXPECT_TRUE(page->IsModified());
    for (int id : {6963, 6961, 6969, 6955, 6956, 6967, 6965})
        EXPECT_FALSE(IsDlgItemEnabled(page, id)) << id;
}

TEST_F(PurityPageTest, OkRecordsItsChangesAndDetectsOnlyWhilePurityIsOn)
{
    CQualPurityView* page = ShowPurity(true);
    ASSERT_NE(page, nullptr);
    // Added before OK is pressed, so that it sees the hint OK sends.
    QualHintProbe* probe = AddHintProbe();
    Type(page, P::IDC_PEAK_COVERAGE, "60.0");
    ClickDlgButton(page, P::IDC_ACCEPT);
    EXPECT_EQ(Stored().Record().PeakCoverage, 60.0);
    EXPECT_EQ(probe->hints, QList<long>{HINT_REPLOT}) << "without a run too";
    EXPECT_EQ(HistoryWithActions(), QStringList({"Qual: Purity peak coverage|50.0|60.0|Edit|NA|NA"}));
    EXPECT_EQ(Events().count("Qual Purity parameters changed"), 1);

    Attach(PdaRun());
    // The page is looked up again after the run is attached instead of relying on the old pointer.
    page = dynamic_cast<CQualPurityView*>(Frame()->GetActiveFormView());
    ASSERT_NE(page, nullptr);
    // The preview shows the purity of the detected peak.
    ASSERT_NE(Preview(), nullptr);
    const CchroDisplay& chro = Preview()->ChroSet()->m_chroDisplay;
    EXPECT_EQ(chro.m_bPurityShown, 1);
    ASSERT_FALSE(chro.PurityResults().empty());
    EXPECT_GT(chro.PurityResults().front().purity, 99.0) << "one compound";
    struct Case
    {
        int click;
        bool detects;
        const char* record;
    };
    // The order counts: the limit check box is changed while purity is still on, so that OK
    // detects. The second case then turns purity off and expects no detection, though the replot
    // hint is sent in both.
    for (const Case& c : {Case{P::IDC_LIMIT_WAVELENGTH, true, "Qual: Purity limit scan wavelength|Enabled|Disabled"},
                          Case{P::IDC_PURITY_ENABLE, false, "Qual: Purity parameters|Enabled|Disabled"}}) {
        SCOPED_TRACE(c.record);
        probe->hints.clear();
        ASSERT_NE(Doc()->GetResultFile(), nullptr);
        // With the peaks removed, any generic peak found after OK must come from a new detection
        // and not from the one made earlier.
        Doc()->GetResultFile()->RemoveAllPeaks();
        ClickDlgButton(page, c.click);
        ClickDlgButton(page, P::IDC_ACCEPT);
        EXPECT_EQ(probe->hints, QList<long>{HINT_REPLOT});
        EXPECT_EQ(Doc()->GetResultFile()->NumPeaks(CRsltFile::GENERIC_PEAKS) > 0, c.detects);
        EXPECT_EQ(History().last(), c.record);
    }
}

TEST_F(PurityPageTest, CancelShowsTheMethodsSettingsAgainAlsoAfterARefusedOk)
{
    CQualPurityView* page = ShowPurity(true);
    ASSERT_NE(page, nullptr);
    // A valid edit next to an unreadable range: if the fields were committed one by one, 70 would
    // reach the method.
    Type(page, P::IDC_PEAK_COVERAGE, "70.0");
    Type(page, P::IDC_WAVE_RANGE, "nm");
    Doc()->UpdateViews(nullptr, HINT_COMMIT_PAGE);   // OK without the form's own checks
    EXPECT_EQ(Stored().Record().PeakCoverage, 50.0) << "a range that does not read commits nothing";
    EXPECT_TRUE(History().isEmpty());
    EXPECT_TRUE(page->IsModified());
    ClickDlgButton(page, P::IDC_DISCARD);
    EXPECT_EQ(GetDlgItemText(page, P::IDC_PEAK_COVERAGE), "50.0");
    EXPECT_EQ(GetDlgItemText(page, P::IDC_WAVE_RANGE), "200.0-400.0");
    EXPECT_FALSE(IsDlgItemEnabled(page, P::IDC_ACCEPT));
    EXPECT_FALSE(IsDlgItemEnabled(page, P::IDC_DISCARD));
    // Checks the page's working copy as well as the controls, since a value left there by the
    // refused OK could be stored by a later one.
    EXPECT_TRUE(*page->GetWorkingCopy() == Stored());
}

// Next has nowhere to go from here and must keep the same page, while Previous leads to the
// constraints page.
TEST_F(PurityPageTest, OnlyThePreviousArrowLeavesTheLastPage)
{
    CQualPurityView* page = ShowPurity(true);
    ASSERT_NE(page, nullptr);
    Tabs(page)->ClickNext();
    Pump();
    EXPECT_EQ(Frame()->GetActiveFormView(), page);
    Tabs(page)->ClickPrevious();
    Pump();
    auto* constraints = dynamic_cast<CQualConstraintsView*>(Frame()->GetActiveFormView());
    ASSERT_NE(constraints, nullptr);
    EXPECT_TRUE(Tabs(constraints)->IsTabEnabled(4)) << "a PDA detector";
}
