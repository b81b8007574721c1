// Not a check: with MEVRICK_DETECTION_SCREENSHOT naming a folder, saves the GC and LC detection
// pages for each algorithm and the pages' dialogs, so that anyone can look at them without a
// desktop.
#include "tests/quan/DetectionFixture.h"

#include "quan/CQuanGCDetectView.h"
#include "quan/CQuanLCDetectView.h"

TEST_F(DetectionPageTest, Screenshots)
{
    const QString folder = qEnvironmentVariable("MEVRICK_DETECTION_SCREENSHOT");
    if (folder.isEmpty())
        GTEST_SKIP() << "set MEVRICK_DETECTION_SCREENSHOT to a folder";
    ShowWindow();
    for (int algorithm : {0, 1, 2}) {
        for (int chromatography : {kGC, kLC}) {
            auto edit = [algorithm](CComponentIO& c) {
                c.Record().PeakDetectionAlgorithm = algorithm;
                c.Record().IdentificationType = algorithm == 0 ? 0 : 1;
                c.Record().IRCEnabled = 1;
            };
            if (chromatography == kGC)
                ShowDetection<CQuanGCDetectView>(chromatography, edit);
            else
                ShowDetection<CQuanLCDetectView>(chromatography, edit);
            Attach();
            QApplication::processEvents();
            EXPECT_TRUE(Frame()->grab().save(
                QStringLiteral("%1/%2-%3.png").arg(folder, chromatography == kGC ? "gc" : "lc").arg(algorithm)));
        }
    }
    // The dialogs of the last page (the event-driven integrator's list) and of the others.
    auto* page = dynamic_cast<CQuanDetectViewBase*>(Frame()->GetActiveFormView());
    ASSERT_NE(page, nullptr);
    ClickDlgButton(page, CQuanDetectViewBase::IDC_ADVANCED);
    ASSERT_NE(page->GetEventListDialog(), nullptr);
    EXPECT_TRUE(page->GetEventListDialog()->grab().save(folder + "/event-list.png"));
    const auto grab = [&](const char* name) {
        return [folder, name](CDialog& d) {
            EXPECT_TRUE(d.grab().save(folder + "/" + name + ".png"));
            ClickDlgButton(&d, IDCANCEL);
        };
    };
    prompts->ExpectDialog(6582, grab("flags"));
    ClickDlgButton(page, 6027);
    CQuanLCDetectView* lc = ShowDetection<CQuanLCDetectView>(kLC);
    prompts->ExpectDialog(6152, grab("halvard"));
    ClickDlgButton(lc, CQuanDetectViewBase::IDC_ADVANCED);
}
