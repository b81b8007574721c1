// The dialogs of the detection pages, cancelled or accepted without a change, on both kinds of
// chromatography and with each algorithm: the method stays as it was, bit for bit, nothing is
// recorded, the method is not marked modified and the page holds nothing pending.
#include "tests/quan/DetectionFixture.h"

#include "quan/CQuanGCDetectView.h"
#include "quan/CQuanLCDetectView.h"
#include "resources/DetectionPageTemplates.h"
#include "suite/shareddialogs/COndrelPeakDetectionDlg.h"

namespace {
using B = CQuanDetectViewBase;

// Opens each advanced or data flags dialog from the detection page, answers it without an edit and
// compares the state before and after. The comparison covers the method, the options, the history,
// the modified flag and the pending state. The class adds nothing to its base; it only gives the
// test a suite name of its own.
class DetectionRefusalsTest : public DetectionPageTest
{
};
}

TEST_F(DetectionRefusalsTest, ADialogCancelledOrAcceptedUnchangedLeavesNoTrace)
{
    struct Dialog
    {
        const char* name;
        int algorithm;
        int button;   // on the page
        UINT template_;
    };
    const Dialog dialogs[] = {
        {"Halvard advanced", 0, B::IDC_ADVANCED, IDD_HALVARD_ADVANCED},
        {"Ondrel advanced", 1, B::IDC_ADVANCED, COndrelPeakDetectionDlg::IDD},
        {"data flags", 0, B::IDC_FLAGS, IDD_DETECTION_DATA_FLAGS},
    };
    for (int chromatography : {kGC, kLC})
        for (const Dialog& d : dialogs)
            for (int answer : {IDCANCEL, IDOK})
                for (bool attached : {false, true}) {
                    SCOPED_TRACE(std::string(chromatography == kGC ? "GC " : "LC ") + d.name +
                                 (answer == IDOK ? ", OK" : ", Cancel") + (attached ? ", run attached" : ""));
                    // Both arms are cast to the base, since the two page pointers have no common
                    // type the conditional could use.
                    auto* page = chromatography == kGC
                                     ? static_cast<B*>(ShowDetection<CQuanGCDetectView>(
                                           kGC, [&](CComponentIO& c) { c.Record().PeakDetectionAlgorithm = d.algorithm; }))
                                     : static_cast<B*>(ShowDetection<CQuanLCDetectView>(
                                           kLC, [&](CComponentIO& c) { c.Record().PeakDetectionAlgorithm = d.algorithm; }));
                    ASSERT_NE(page, nullptr);
                    if (attached)
                        Attach();
                    // Cleared after the setup, so that a set flag can only come from the dialog.
                    Doc()->SetModifiedFlag(false);
                    // Real copies, not pointers, or the comparison would be of the method with
                    // itself.
                    const CComponentIO before(*Method());
                    const COptions options(*Doc()->GetOptions());
                    const QStringList records = History();
                    prompts->ExpectDialog(d.template_, answer);
                    ClickDlgButton(page, d.button);
                    AfxPumpMessages();
                    // Without this check a button that opened no dialog would pass as leaving no
                    // trace.
                    ASSERT_TRUE(prompts->AllUsed());
                    EXPECT_TRUE(*Method() == before);
                    EXPECT_TRUE(*Doc()->GetOptions() == options);
                    EXPECT_EQ(History(), records);
                    EXPECT_FALSE(Doc()->IsModified());
                    EXPECT_FALSE(page->IsPending());
                }
}
