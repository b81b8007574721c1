// The advanced dialogs of the qualitative identification page, cancelled or accepted without a
// change, with and without a run attached: the method stays as it was, bit for bit, nothing is
// recorded, the method is not marked modified and the page holds nothing pending.
#include "QualPageFixture.h"

#include "qual/CQualIdentView.h"
#include "suite/shareddialogs/COndrelPeakDetectionDlg.h"

TEST_F(QualPageTest, AnAdvancedDialogCancelledOrAcceptedUnchangedLeavesNoTrace)
{
    struct Dialog
    {
        const char* name;
        int algorithm;
        UINT template_;
    };
    const Dialog dialogs[] = {{"Halvard", 0, 6598}, {"Ondrel", 1, COndrelPeakDetectionDlg::IDD}};
    for (const Dialog& d : dialogs)
        for (int answer : {IDCANCEL, IDOK})
            for (bool attached : {false, true}) {
                SCOPED_TRACE(std::string(d.name) + (answer == IDOK ? ", OK" : ", Cancel") +
                             (attached ? ", run attached" : ""));
                OpenMethod([&d](CProcMethod& m) { m.GetPeakDetection()->Record().PeakDetectionType = d.algorithm; });
                auto* page = dynamic_cast<CQualIdentView*>(Frame()->GetActiveFormView());
                ASSERT_NE(page, nullptr);
                if (attached)
                    Attach();
                Doc()->SetModifiedFlag(false);
                const CPeakDetection before(*Method());
                const QStringList records = History();
                prompts->ExpectDialog(d.template_, answer);
                ClickDlgButton(page, CQualIdentView::IDC_ADVANCED);
                Pump();
                ASSERT_TRUE(prompts->AllUsed());
                EXPECT_TRUE(*Method() == before);
                EXPECT_EQ(History(), records);
                EXPECT_FALSE(Doc()->IsModified());
                EXPECT_FALSE(page->IsModified());
            }
}
