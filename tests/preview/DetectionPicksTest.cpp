// Picks in the quantitation preview beside the Detection page: a reference spectrum taken from
// the picked scan and range (on our builder's run and on the same run as pwiz lite writes it),
// and a picked time into the open event list.
#include "PreviewFixture.h"
#include "PwizReference.h"

#include "framework/CWndHelpers.h"
#include "quan/CQuanGCDetectView.h"
#include "quan/CQuanLCDetectView.h"

#include <QAbstractButton>

namespace {
class DetectionPicksTest : public PreviewTest
{
public:
    // The method opened again with the target changed by edit, the run attached, the page on show.
    template <class Page>
    Page* ShowPage(UINT command, const std::function<void(CComponentIO&)>& edit, const QString& run = QString())
    {
        prompts->ExpectFile(WriteMethod(edit));
        Command(ID_FILE_OPEN);
        Attach(run.isEmpty() ? rawPath : run);
        Command(command);
        return dynamic_cast<Page*>(Frame()->GetActiveFormView());
    }
    CrawDisplaySet* Chro() const { return Quan()->ChroSet(); }
    CrawDisplaySet* Spec() const { return Quan()->SpecSet(); }
};
}

TEST_F(DetectionPicksTest, ATimeAndThenARangePickedBesideTheSpectrumIdentificationMakeTheReferenceSpectrum)
{
    struct Writer
    {
        const char* name;
        const char* file;   // empty: the builder's own run
        pwizref::WriteOptions options;
    };
    pwizref::WriteOptions numpress;
    numpress.zlib = true;
    numpress.mzNumpress = pwizref::WriteOptions::Linear;
    numpress.intensityNumpress = pwizref::WriteOptions::Slof;
    pwizref::WriteOptions gzip;
    gzip.wide = false;
    gzip.gzip = true;
    const Writer writers[] = {{"builder", "", {}},
                              {"pwiz lite, MS-Numpress and zlib", "data/pwiz-numpress.mzML", numpress},
                              {"pwiz lite, 32-bit, gzip", "data/pwiz.mzML.gz", gzip}};
    for (const Writer& w : writers) {
        SCOPED_TRACE(w.name);
        QString run;
        if (*w.file) {
            run = env.path(w.file);
            std::string error;
            ASSERT_TRUE(pwizref::write(rawPath.toStdString(), run.toStdString(), w.options, error)) << error;
        }
        Doc()->SetModifiedFlag(false);   // the last writer's method is left as saved
        auto* page = ShowPage<CQuanGCDetectView>(ID_PAGE_QUAN_GC_DETECTION,
                                                 [](CComponentIO& c) { c.Record().IdentificationType = 0; }, run);
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(GetDlgItemAs<QAbstractButton>(page, CQuanGCDetectView::IDC_SPECTRUM)->isChecked());

        // A time picked in the chromatogram, the spectrum the current pane: the whole spectrum of
        // that scan.
        SelectPane(Quan(), Spec());
        Click(Quan(), At(Chro(), kApex));
        Pump();
        CComponentIO* copy = page->GetComponent();
        ASSERT_GE(copy->NumMIPairs(), 1);
        EXPECT_TRUE(page->IsPending());

        // Then a range dragged over the spectrum, the chromatogram the current pane: its peaks only.
        SelectPane(Quan(), Chro());
        Drag(Quan(), At(Spec(), 199.0, 20.0), At(Spec(), 201.0, 80.0));
        Pump();
        ASSERT_EQ(copy->NumMIPairs(), 1);
        EXPECT_NEAR(copy->GetMIPair(0)->Mass, 200.0, 1e-3);
        EXPECT_DOUBLE_EQ(copy->GetMIPair(0)->Intensity, 100.0);
        ClickDlgButton(page, CQuanPageBase::IDC_ACCEPT);
        EXPECT_FALSE(page->IsPending());
        EXPECT_EQ(Doc()->GetProcMethod()->GetComponent("Target")->NumMIPairs(), 1);
        EXPECT_NE(TargetPeak(), nullptr) << "detected again with the reference spectrum";
    }
}

TEST_F(DetectionPicksTest, ATimePickedInTheChromatogramGoesIntoTheOpenEventList)
{
    auto* page = ShowPage<CQuanLCDetectView>(ID_PAGE_QUAN_LC_DETECTION,
                                             [](CComponentIO& c) { c.Record().PeakDetectionAlgorithm = 2; });
    ASSERT_NE(page, nullptr);
    ClickDlgButton(page, CQuanDetectViewBase::IDC_ADVANCED);
    CTirrelDlg* dialog = page->GetEventListDialog();
    ASSERT_NE(dialog, nullptr);
    Click(Quan(), At(Chro(), 6.3));
    Pump();
    EXPECT_NEAR(GetDlgItemText(dialog, CTirrelDlg::IDC_TIME).toDouble(), 6.3, 0.01);
    EXPECT_EQ(GetDlgItemText(dialog, CTirrelDlg::IDC_TIME).section('.', 1).size(), 3);
}
