// The identification page beside the quantitation preview, on runs our builder writes and on
// the same runs as pwiz lite writes them: the scan filters of the run in the filter combo, a
// range dragged over the spectrum in the field it is meant for, and the peak detected anew
// after OK.
#include "PreviewFixture.h"
#include "PwizReference.h"

#include "framework/CWndHelpers.h"
#include "quan/CQuanIdentView.h"
#include "suite/methodmodel/CFilter.h"
#include "suite/methodmodel/CPeak.h"

#include <QComboBox>

namespace {
using V = CQuanIdentView;

const QString kFullScan = QStringLiteral("ITMS + c ESI Full ms [100.0000-600.0000]");
const QString kProductScan = QStringLiteral("ITMS + c ESI d Full ms2 300.0000@cid35.00 [80.0000-400.0000]");

// How the run reached the disk.
enum class Writer { Builder, PwizIndexedZlib, PwizPlain };
const Writer kWriters[] = {Writer::Builder, Writer::PwizIndexedZlib, Writer::PwizPlain};
const char* Name(Writer w)
{
    return w == Writer::Builder ? "builder" : w == Writer::PwizIndexedZlib ? "pwiz lite, indexed zlib" : "pwiz lite, plain";
}

class IdentPicksTest : public PreviewTest
{
public:
    // Full scans (m/z 200 and five times as much m/z 300 at 6.0 minutes) alternating with
    // product scans, and PDA spectra with a band at 280 nm at 6.0 minutes.
    static MzmlBuilder PickRun()
    {
        MzmlBuilder b;
        b.scans(720, 0.0, 12.0).event({1, kFullScan, 100.0, 600.0, 0.0}).event({2, kProductScan, 80.0, 400.0, 300.0});
        b.peak(6.0, 0.05, 1.0e4, 200.0, 0).peak(6.0, 0.05, 5.0e4, 300.0, 0).peak(6.0, 0.05, 4.0e3, 150.0, 1);
        b.noise(2.0, 5);
        b.pda(240, 0.0, 12.0, 200.0, 400.0, 4.0);
        MzmlBuilder::Peak band;
        band.rt = 6.0;
        band.height = 500.0;
        band.mz = 280.0;
        b.pdaPeak(band);
        return b;
    }
    // The run as the writer writes it.
    QString WriteRunAs(Writer writer)
    {
        const QString source = WriteRun(PickRun(), "pick.mzML");
        if (writer == Writer::Builder)
            return source;
        const bool plain = writer == Writer::PwizPlain;
        const QString target = env.path(plain ? "data/pwiz-plain.mzML" : "data/pwiz-zlib.mzML");
        pwizref::WriteOptions options;
        options.indexed = !plain;
        options.zlib = !plain;
        options.wide = plain;
        std::string error;
        EXPECT_TRUE(pwizref::write(source.toStdString(), target.toStdString(), options, error)) << error;
        return target;
    }
    // Opens a method with the target changed by `edit`, attaches the run and shows the page.
    CQuanIdentView* ShowIdentOn(const QString& run, const std::function<void(CComponentIO&)>& edit)
    {
        // The last case's edits are dropped and its method closed as saved.
        if (auto* shown = dynamic_cast<CQuanIdentView*>(Frame()->GetActiveFormView()); shown && shown->IsPending())
            ClickDlgButton(shown, V::IDC_DISCARD);
        Doc()->SetModifiedFlag(false);
        methodPath = WriteMethod([&](CComponentIO& c) {
            c.Record().ExpectedRT = 6.1;
            edit(c);
        });
        prompts->ExpectFile(methodPath);
        Command(ID_FILE_OPEN);
        Command(ID_PAGE_QUAN_IDENTIFICATION);
        auto* page = dynamic_cast<CQuanIdentView*>(Frame()->GetActiveFormView());
        Attach(run);   // the page on show learns of the run from the attach
        EXPECT_EQ(Frame()->GetActiveFormView(), page);
        return page;
    }
    // A drag over the spectrum from low to high with the chromatogram pane current: a pick.
    void PickInSpectrum(double low, double high)
    {
        SelectPane(Quan(), Quan()->ChroSet());
        Drag(Quan(), At(Quan()->SpecSet(), low, 20.0), At(Quan()->SpecSet(), high, 80.0));
    }
    void Focus(QWidget* page, int id)
    {
        Frame()->activateWindow();
        GetDlgItem(page, id)->setFocus(Qt::OtherFocusReason);
        Pump();
    }
    // What the pick writes: one decimal, as the document holds the picked range.
    QString PickedText() const
    {
        return QString::asprintf("%.1f-%.1f", Doc()->GetPreviewState().m_dRawTimeLow, Doc()->GetPreviewState().m_dRawTimeHigh);
    }
    QStringList History()
    {
        app->m_CFRUtil.CommitAllRecords("preview.pmd", env.path("methods"));
        return Audit().HistoryChanges();
    }
};
}

TEST_F(IdentPicksTest, TheFilterComboListsTheRunsFiltersAndTheChosenOneIsCommitted)
{
    for (Writer writer : kWriters) {
        SCOPED_TRACE(Name(writer));
        const QString run = WriteRunAs(writer);
        CQuanIdentView* page = ShowIdentOn(run, [](CComponentIO&) {});
        ASSERT_NE(page, nullptr);
        auto* filter = GetDlgItemAs<QComboBox>(page, V::IDC_FILTER);
        // The reference reader's filters of the file, in order of first appearance.
        pwizref::Run reference;
        std::string error;
        ASSERT_TRUE(pwizref::read(run.toStdString(), reference, error)) << error;
        QStringList expected;
        for (const pwizref::Spectrum& spectrum : reference.spectra)
            if (const QString f = QString::fromStdString(spectrum.filter); !f.isEmpty() && !expected.contains(f))
                expected << f;
        ASSERT_EQ(expected, (QStringList{kFullScan, kProductScan}));
        QStringList shown;
        for (int i = 0; i < filter->count(); ++i)
            shown << filter->itemText(i);
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(filter->currentText(), "") << "the component's own filter: every scan";

        filter->setCurrentIndex(1);
        emit filter->activated(1);
        EXPECT_TRUE(page->IsPending());
        const qsizetype before = History().size();
        ClickDlgButton(page, V::IDC_ACCEPT);
        ASSERT_TRUE(page->IsApplied());
        EXPECT_EQ(Doc()->GetProcMethod()->GetComponent("Target")->ScanFilter().FilterText(), kProductScan);
        EXPECT_EQ(History().mid(before), QStringList{"Quan: Filter||" + kProductScan});
        // The product scans hold no m/z 200: the peak has gone with the filter.
        EXPECT_EQ(TargetPeak(), nullptr);
    }
}

// A whole-signal trace has no range of its own: the pick makes it the range trace first. After
// OK the peak is that of the picked masses alone.
TEST_F(IdentPicksTest, ADragOverTheSpectrumMakesTheTraceAMassRangeAndOKDetectsItsPeak)
{
    for (Writer writer : kWriters) {
        SCOPED_TRACE(Name(writer));
        CQuanIdentView* page = ShowIdentOn(WriteRunAs(writer), [](CComponentIO& c) {
            c.Record().Trace1Type = 1;
            c.NumMassRanges(0);
            c.ScanFilter() = CFilter(kFullScan, 4);
        });
        ASSERT_NE(page, nullptr);
        ASSERT_NE(TargetPeak(), nullptr);
        EXPECT_GT(TargetPeak()->Record().Height, 4.0e4) << "the TIC: m/z 200 and 300";

        Focus(page, V::IDC_EXPECTED_RT);
        PickInSpectrum(199.0, 201.0);
        EXPECT_EQ(GetDlgItemText(page, V::IDC_TRACE1), "Mass Range");
        EXPECT_TRUE(IsDlgItemEnabled(page, V::IDC_RANGE1));
        EXPECT_NEAR(Doc()->GetPreviewState().m_dRawTimeLow, 199.0, 1.0);
        EXPECT_NEAR(Doc()->GetPreviewState().m_dRawTimeHigh, 201.0, 1.0);
        EXPECT_EQ(GetDlgItemText(page, V::IDC_RANGE1), PickedText());
        EXPECT_TRUE(page->IsPending());

        const QString range = PickedText();
        const qsizetype before = History().size();
        ClickDlgButton(page, V::IDC_ACCEPT);
        ASSERT_TRUE(page->IsApplied());
        const CComponentIO* stored = Doc()->GetProcMethod()->GetComponent("Target");
        EXPECT_EQ(stored->Record().Trace1Type, 0);
        ASSERT_EQ(stored->NumMassRanges(), 1);
        EXPECT_NEAR((*stored)[0].Low, 199.0, 1.0);
        ASSERT_NE(TargetPeak(), nullptr);
        EXPECT_NEAR(TargetPeak()->Record().ApexTime, 6.0, 0.05);
        EXPECT_LT(TargetPeak()->Record().Height, 1.5e4) << "m/z 200 alone";
        // The field shows the committed range at the component's mass precision.
        const QString committed = QString::asprintf("%.2f-%.2f", (*stored)[0].Low, (*stored)[0].High);
        EXPECT_EQ(committed, range.split('-').join("0-") + "0");
        EXPECT_EQ(History().mid(before),
                  (QStringList{"Quan: Trace 1|TIC|Mass Range", "Quan: Mass range (m/z)||" + committed}));
    }
}

// With an operator the pick goes to the field that had the focus; the newest pick stands first.
// A pick fills only its field: a typed retention time stays as typed.
TEST_F(IdentPicksTest, WithAnOperatorThePickGoesToTheFocusedFieldNewestFirst)
{
    CQuanIdentView* page = ShowIdentOn(WriteRunAs(Writer::Builder), [](CComponentIO& c) {
        c.Record().TraceOperator = 1;
        c.Record().Trace2Type = 0;
        c.NumMassRanges2(1);
        c.MassRanges2(0) = {299.5, 300.5};
    });
    ASSERT_NE(page, nullptr);
    auto* rt = GetDlgItemAs<QLineEdit>(page, V::IDC_EXPECTED_RT);
    rt->setText("6.50");
    emit rt->textEdited("6.50");
    Focus(page, V::IDC_RANGE2);
    PickInSpectrum(249.0, 251.0);
    EXPECT_EQ(GetDlgItemText(page, V::IDC_RANGE2), PickedText() + ", 299.50-300.50");
    EXPECT_EQ(GetDlgItemText(page, V::IDC_RANGE1), "199.50-200.50");
    EXPECT_EQ(GetDlgItemText(page, V::IDC_EXPECTED_RT), "6.50");

    // A click over the spectrum picks one mass.
    Focus(page, V::IDC_RANGE1);
    SelectPane(Quan(), Quan()->ChroSet());
    Click(Quan(), At(Quan()->SpecSet(), 150.0));
    EXPECT_EQ(GetDlgItemText(page, V::IDC_RANGE1),
              QString::asprintf("%.1f", Doc()->GetPreviewState().m_dRawTimeLow) + ", 199.50-200.50");

    // Cancel drops the picks with the other edits.
    ClickDlgButton(page, V::IDC_DISCARD);
    EXPECT_EQ(GetDlgItemText(page, V::IDC_RANGE1), "199.50-200.50");
    EXPECT_EQ(GetDlgItemText(page, V::IDC_RANGE2), "299.50-300.50");
    EXPECT_FALSE(page->IsPending());
}

// A PDA trace takes a wavelength range; a channel detector takes no pick.
TEST_F(IdentPicksTest, APickIsAWavelengthRangeForPDAAndNothingForAChannel)
{
    CQuanIdentView* page = ShowIdentOn(WriteRunAs(Writer::Builder), [](CComponentIO& c) {
        c.Record().DetectorType = 3;
        c.Record().Trace1Type = 22;
        c.NumMassRanges(0);
    });
    ASSERT_NE(page, nullptr);
    PickInSpectrum(270.0, 290.0);
    EXPECT_EQ(GetDlgItemText(page, V::IDC_TRACE1), "Wavelength Range");
    EXPECT_EQ(GetDlgItemText(page, V::IDC_RANGE1), PickedText());
    EXPECT_NEAR(Doc()->GetPreviewState().m_dRawTimeLow, 270.0, 2.0);
    EXPECT_TRUE(GetDlgItem(page, V::IDC_LABEL_WAVE)->isVisibleTo(page)) << "Wavelength (n&m):";

    page = ShowIdentOn(WriteRunAs(Writer::Builder), [](CComponentIO& c) {
        c.Record().DetectorType = 4;
        c.Record().Trace1Type = 31;
    });
    ASSERT_NE(page, nullptr);
    const QString before = GetDlgItemText(page, V::IDC_RANGE1);
    PickInSpectrum(270.0, 290.0);
    EXPECT_EQ(GetDlgItemText(page, V::IDC_RANGE1), before);
    EXPECT_FALSE(page->IsPending());
}
