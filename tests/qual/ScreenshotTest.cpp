// Not a check: with MEVRICK_QUAL_SCREENSHOT naming a folder, saves the main window with each of
// the Qual pages on show beside the preview, so that anyone can look at them without a desktop.
#include "QualPageFixture.h"

#include "document/CMevrickFormView.h"
#include "qual/CQualAdvancedDlg.h"

#include <QDir>

TEST_F(QualPageTest, Screenshot)
{
    const QString folder = qEnvironmentVariable("MEVRICK_QUAL_SCREENSHOT");
    if (folder.isEmpty())
        GTEST_SKIP() << "set MEVRICK_QUAL_SCREENSHOT to a folder";
    QDir().mkpath(folder);
    OpenMethod([](CProcMethod& m) { m.GetPeakDetection()->Record().DetectorType = 3; m.GetPeakDetection()->Record().Trace1Type = 22; });
    Attach();
    for (auto [command, name] : {std::pair{ID_PAGE_QUAL_IDENTIFICATION, "ident"}, {ID_PAGE_QUAL_SPEC_ENHANCE, "enhance"},
                                 {ID_PAGE_QUAL_PURITY, "purity"}}) {
        Run(command);
        EXPECT_TRUE(Frame()->grab().save(folder + "/" + name + ".png"));
    }
    OpenMethod();
    Attach();
    for (auto [command, name] : {std::pair{ID_PAGE_QUAL_IDENTIFICATION, "ident-ms"}, {ID_PAGE_QUAL_SPEC_ENHANCE, "enhance-ms"}}) {
        Run(command);
        EXPECT_TRUE(Frame()->grab().save(folder + "/" + name + ".png"));
    }
    prompts->ExpectDialog(6598, [&](CDialog& d) {
        EXPECT_TRUE(d.grab().save(folder + "/advanced.png"));
        d.reject();
    });
    Run(ID_PAGE_QUAL_IDENTIFICATION);
    ClickDlgButton(Frame()->GetActiveFormView(), 6892);
}
