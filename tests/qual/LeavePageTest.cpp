// Leaving a Qual page with pending changes, for each answer to "Apply changes?".
#include "QualPageFixture.h"

#include "frame/CViewBar.h"
#include "services/WarningBits.h"
#include "qual/CQualIdentView.h"
#include "qual/CQualPurityView.h"
#include "qual/CSpecEnhanceView.h"
#include "suite/methodmodel/CPeakPurity.h"
#include "suite/methodmodel/CSpecEnhanceOptions.h"
#include "suite/methodmodel/MethodTypes.h"

#include <QAction>

// Runs nine cases, three pages times three answers, and each reopens the method so that the stored
// value starts at `before` again.
TEST_F(QualPageTest, LeavingAPendingPageFollowsTheAnswer)
{
    struct Page
    {
        UINT command;
        int edit;
        const char* typed;
        // Reads the value from the document's method, not from the control, so an edit that is
        // only pending doesn't count as applied.
        std::function<double(CProcMethod&)> stored;
        double before, after;
        short tab;   // the tab clicked to leave
        int detector;
    };
    const Page pages[] = {
        {ID_PAGE_QUAL_IDENTIFICATION, CQualIdentView::IDC_SMOOTHING, "5",
         [](CProcMethod& m) { return double(m.GetPeakDetection()->Record().SmoothingPoints); }, 3, 5, 1, VDT_MS},
        {ID_PAGE_QUAL_SPEC_ENHANCE, CSpecEnhanceView::IDC_WINDOW_SIZE, "9.00",
         [](CProcMethod& m) { return m.GetSpecEnhanceOptions()->Record().WindowSize; }, 6, 9, 0, VDT_MS},
        {ID_PAGE_QUAL_PURITY, CQualPurityView::IDC_PEAK_COVERAGE, "60.0",
         [](CProcMethod& m) { return m.GetPeakPurity()->Record().PeakCoverage; }, 95, 60, 0, VDT_PDA},
    };
    struct Answer
    {
        const char* name;
        DWORD bits;   // the remembered answer with the question switched off; 0: asked
        // Only read when `bits` is 0. With a remembered answer no dialog is expected, so the other
        // rows leave it 0.
        int button;
        bool left, applied;
    };
    // Yes takes both bits and No takes WARN_COMP_DATA alone. On the identification page, Yes
    // therefore stores 5, while No leaves the page with 3 still stored.
    const Answer answers[] = {{"Yes", WARN_COMP_DATA | WARN_COMP_DATA_APPLY, 0, true, true},
                              {"No", WARN_COMP_DATA, 0, true, false},
                              {"Cancel", 0, IDCANCEL, false, false}};
    for (const Page& p : pages)
        for (const Answer& a : answers) {
            SCOPED_TRACE(std::to_string(p.command) + " " + a.name);
            OpenMethod([&p](CProcMethod& m) {
                m.GetPeakDetection()->Record().DetectorType = p.detector;
                m.GetPeakDetection()->Record().Trace1Type = p.detector == VDT_PDA ? 22 : 1;
                m.GetSpecEnhanceOptions()->Record().Enabled = 1;
            });
            Run(p.command);
            CMevrickFormView* page = Frame()->GetActiveFormView();
            ASSERT_NE(page, nullptr);
            // The bits are set through the class, not on one document, so they can outlast a case.
            // A leftover bit would answer the question that the Cancel row expects to see.
            CMevrickDoc::ClearWarningBits(WARN_COMP_DATA | WARN_COMP_DATA_APPLY);
            CMevrickDoc::SetWarningBits(a.bits);
            Type(page, p.edit, p.typed);
            // The answer has to be queued before the click, because the dialog comes up while the
            // click is being handled.
            if (!a.bits)
                prompts->ExpectDialog(6151, a.button);
            Tabs(page)->ClickTab(p.tab);
            Pump();
            EXPECT_EQ(Frame()->GetActiveFormView() != page, a.left);
            EXPECT_EQ(p.stored(*Doc()->GetProcMethod()), a.applied ? p.after : p.before);
            // The same button identifier serves all three pages here, so the pages have to keep
            // sharing it.
            if (!a.left)
                ClickDlgButton(page, CQualIdentView::IDC_DISCARD);   // nothing pending for the next case
            CMevrickDoc::ClearWarningBits(WARN_COMP_DATA | WARN_COMP_DATA_APPLY);
        }
}

// The other ways out of a Qual page ask the same question: with the remembered Yes the edit is
// applied and recorded (and a way that replaces the method then asks to save, answered Cancel
// here), with Cancel the page stays with its edit pending and nothing is recorded.
TEST_F(QualPageTest, EveryWayOutOfAQualPageAsksTheSameQuestion)
{
    const char* const kSaveQuestion = "Save changes to qual.pmd?";
    struct Way
    {
        const char* name;
        bool replacesMethod;
        // Calls Frame() when it runs, not when the table is built, so it acts on the frame as it
        // is after OpenMethod.
        std::function<void()> leave;
    };
    const Way ways[] = {
        {"view bar", false, [this] { ClickDlgButton(Frame()->m_wndViewBar->GetContent(), IDC_VIEW_REPORTS); }},
        {"View menu", false, [this] { Frame()->FindMenuAction(ID_VIEW_QUAN)->trigger(); }},
        {"toolbar New", true, [this] { Frame()->GetToolbarAction(ID_FILE_NEW)->trigger(); }},
        {"closing", true, [this] { Frame()->close(); }},
    };
    for (const Way& way : ways)
        for (bool apply : {true, false}) {
            SCOPED_TRACE(std::string(way.name) + (apply ? ", Yes" : ", Cancel"));
            OpenMethod();
            auto* page = dynamic_cast<CQualIdentView*>(Frame()->GetActiveFormView());
            ASSERT_NE(page, nullptr);
            // Earlier cases may already have left such records, so the check below compares the
            // growth and not the total.
            const qsizetype records = History().filter("Qual: Smoothing points|").size();
            Type(page, CQualIdentView::IDC_SMOOTHING, "5");
            CMevrickDoc::ClearWarningBits(WARN_COMP_DATA | WARN_COMP_DATA_APPLY);
            if (apply) {
                CMevrickDoc::SetWarningBits(WARN_COMP_DATA | WARN_COMP_DATA_APPLY);
                // Applying the edit modifies the method, so New and closing go on to ask about
                // saving. After a Cancel at the first question that second one is never reached.
                if (way.replacesMethod)
                    prompts->ExpectMessage(IDCANCEL, kSaveQuestion);
            } else {
                prompts->ExpectDialog(6151, IDCANCEL);
            }
            way.leave();
            Pump();
            // The page goes away only for the view bar and the View menu with Yes. Closing with
            // Yes gives true || true: the save question was cancelled, so the page stays although
            // 5 is already stored.
            EXPECT_EQ(Frame()->GetActiveFormView() == page, !apply || way.replacesMethod);
            EXPECT_EQ(Doc()->GetQualPeakDetection()->Record().SmoothingPoints, apply ? 5 : 3);
            EXPECT_EQ(History().filter("Qual: Smoothing points|").size() - records, apply ? 1 : 0);
            EXPECT_TRUE(Frame()->isVisible());
            // Stops here if an expected question never came, since its unused answer could be
            // taken by the next case.
            ASSERT_TRUE(prompts->AllUsed());
            if (Frame()->GetActiveFormView() == page)
                ClickDlgButton(page, CQualIdentView::IDC_DISCARD);
            CMevrickDoc::ClearWarningBits(WARN_COMP_DATA | WARN_COMP_DATA_APPLY);
            // An applied edit leaves the document modified. Clearing the flag lets the next case
            // open its method without a question about saving.
            Doc()->SetModifiedFlag(false);
        }
}
