// Not a check: with MEVRICK_QUAL_SCREENSHOT naming a folder, saves the main window with each of
// the Qual pages on show beside the preview, so that anyone can look at them without a desktop.
#include "QualPageFixture.h"

#include "document/CMevrickFormView.h"
#include "qual/CQualAdvancedDlg.h"
#include "suite/methodmodel/CPeakPurity.h"
#include "suite/methodmodel/CSpecEnhanceOptions.h"

#include <QDir>

// Runs in two rounds, a PDA method with the purity page and an MS method without it, because the
// detector decides which pages have something to show.
TEST_F(QualPageTest, Screenshot)
{
    const QString folder = qEnvironmentVariable("MEVRICK_QUAL_SCREENSHOT");
    if (folder.isEmpty())
        GTEST_SKIP() << "set MEVRICK_QUAL_SCREENSHOT to a folder";
    QDir().mkpath(folder);
    OpenMethod([](CProcMethod& m) {
        m.GetPeakDetection()->Record().DetectorType = 3;
        m.GetPeakDetection()->Record().Trace1Type = 22;
        m.GetPeakPurity()->Record().Enabled = 1;
        m.GetPeakPurity()->Record().PeakCoverage = 90.0;
    });
    MzmlBuilder pda;
    // The third peak comes at 6.15, just 0.15 after the second, and at 330 instead of 250, so the
    // two run into each other while the first stands alone.
    MzmlBuilder::Peak a{2.0, 0.1, 500.0, 250.0, -1, 15.0}, b{6.0, 0.1, 500.0, 250.0, -1, 15.0},
        c{6.15, 0.1, 300.0, 330.0, -1, 15.0};
    pda.scans(0, 0.0, 10.0).pda(500, 0.0, 10.0).pdaPeak(a).pdaPeak(b).pdaPeak(c);
    Attach(pda);
    for (auto [command, name] : {std::pair{ID_PAGE_QUAL_IDENTIFICATION, "ident"}, {ID_PAGE_QUAL_SPEC_ENHANCE, "enhance"},
                                 {ID_PAGE_QUAL_PURITY, "purity"}}) {
        Run(command);
        EXPECT_TRUE(Frame()->grab().save(folder + "/" + name + ".png"));
    }
    OpenMethod([](CProcMethod& m) {
        m.GetSpecEnhanceOptions()->Record().Enabled = 1;
        m.GetSpecEnhanceOptions()->Record().Mode = 1;
    });
    MzmlBuilder ms = MsRun();
    // A width of 100 against a run of 12 minutes makes this ion almost constant, a background
    // under the two real peaks.
    ms.peak(3.0, 100.0, 3.0e3, 150.0);
    Attach(ms);
    for (auto [command, name] : {std::pair{ID_PAGE_QUAL_IDENTIFICATION, "ident-ms"}, {ID_PAGE_QUAL_SPEC_ENHANCE, "enhance-ms"}}) {
        Run(command);
        EXPECT_TRUE(Frame()->grab().save(folder + "/" + name + ".png"));
    }
    // The handler must be queued before the click that opens the dialog. It takes the picture
    // while the dialog is up, then rejects it so the click can return.
    prompts->ExpectDialog(6598, [&](CDialog& d) {
        EXPECT_TRUE(d.grab().save(folder + "/advanced.png"));
        d.reject();
    });
    Run(ID_PAGE_QUAL_IDENTIFICATION);
    ClickDlgButton(Frame()->GetActiveFormView(), 6892);
}
