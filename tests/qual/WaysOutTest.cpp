// The five Qual pages where they meet the rest of the program: a change committed on a page, by
// its OK or by the leave question of a save, is saved; a change the question dropped is not, and
// no page keeps it pending after the save.
#include "QualPageFixture.h"

#include "frame/CViewBar.h"
#include "qual/CLibrarySearchView.h"
#include "qual/CQualConstraintsView.h"
#include "qual/CQualIdentView.h"
#include "qual/CQualPurityView.h"
#include "qual/CSpecEnhanceView.h"
#include "services/WarningBits.h"
#include "suite/methodmodel/CConstraints.h"
#include "suite/methodmodel/CLibrarySearchOptions.h"
#include "suite/methodmodel/CPeakPurity.h"
#include "suite/methodmodel/CSpecEnhanceOptions.h"
#include "suite/methodmodel/MethodTypes.h"

#include <QAction>

namespace {
// A page, one of its fields, the text typed there and how the method stores the field.
struct QualField
{
    const char* name;
    UINT command;
    int edit;
    const char* typed;
    std::function<QString(const CProcMethod&)> stored;
};

const QualField kFields[] = {
    {"identification", ID_PAGE_QUAL_IDENTIFICATION, CQualIdentView::IDC_SMOOTHING, "5",
     [](const CProcMethod& m) { return QString::number(m.GetPeakDetection()->Record().SmoothingPoints); }},
    {"spectrum enhancement", ID_PAGE_QUAL_SPEC_ENHANCE, CSpecEnhanceView::IDC_WINDOW_SIZE, "9.00",
     [](const CProcMethod& m) { return QString::number(m.GetSpecEnhanceOptions()->Record().WindowSize); }},
    {"library search options", ID_PAGE_QUAL_LIBRARY_SEARCH, CLibrarySearchView::IDC_MAX_HITS, "12",
     [](const CProcMethod& m) { return QString::number(m.GetLibrarySearchOptions()->Record().MaxHits); }},
    {"library search constraints", ID_PAGE_QUAL_CONSTRAINTS, CQualConstraintsView::IDC_ELEMENTS, "C,H",
     [](const CProcMethod& m) { return m.GetConstraints()->ElementInCompound(); }},
    {"peak purity", ID_PAGE_QUAL_PURITY, CQualPurityView::IDC_PEAK_COVERAGE, "60.0",
     [](const CProcMethod& m) { return QString::number(m.GetPeakPurity()->Record().PeakCoverage); }},
};
}

class QualWaysOutTest : public QualPageTest
{
public:
    // A method with PDA detection, so that every Qual tab is open, enhancement and purity on.
    QString WriteMethod()
    {
        CProcMethod m;
        m.GetOptions()->Record().CalibrationMode = 1;
        PeakDetectionRecord& r = m.GetPeakDetection()->Record();
        r.DetectorType = VDT_PDA;
        r.Trace1Type = 22;
        m.GetSpecEnhanceOptions()->Record().Enabled = 1;
        m.GetPeakPurity()->Record().Enabled = 1;
        m.FileName(env.path("methods/qual.pmd"));
        EXPECT_NE(m.SaveToDisk(), 0);
        return m.FileName();
    }
    CMevrickFormView* OpenOnPage(const QualField& f)
    {
        Doc()->SetModifiedFlag(false);
        prompts->ExpectFile(WriteMethod());
        Run(ID_FILE_OPEN);
        Run(ID_VIEW_QUAL);
        Run(f.command);
        return Frame()->GetActiveFormView();
    }
    static void Remember(bool apply)
    {
        CMevrickDoc::SetWarningBit(WARN_COMP_DATA, true);
        CMevrickDoc::SetWarningBit(WARN_COMP_DATA_APPLY, apply);
    }
};

// A change committed by OK, or by a save whose leave question was answered Yes, marks the method
// modified and reaches the file. Answered No, it is dropped: nothing recorded, nothing in the
// file, and the page holds nothing pending after the save, as the other ways out leave it.
TEST_F(QualWaysOutTest, ACommittedChangeIsSavedAndADroppedOneLeavesNothing)
{
    for (const QualField& f : kFields)
        for (int how : {0, 1, 2}) {   // OK, Save answered Yes, Save answered No
            SCOPED_TRACE(std::string(f.name) + (how == 0 ? ", OK" : how == 1 ? ", Save, Yes" : ", Save, No"));
            CMevrickFormView* page = OpenOnPage(f);
            ASSERT_NE(page, nullptr);
            const QString before = f.stored(*Doc()->GetProcMethod());
            const qsizetype records = History().size();
            Type(page, f.edit, f.typed);
            if (how == 0) {
                ClickDlgButton(page, CQualPageBase::IDC_ACCEPT);
                EXPECT_TRUE(Doc()->IsModified());
                Run(ID_FILE_SAVE);
            } else {
                Remember(how == 1);
                Frame()->GetToolbarAction(ID_FILE_SAVE)->trigger();
                Pump();
            }
            ASSERT_TRUE(prompts->AllUsed());
            EXPECT_FALSE(Doc()->IsModified());
            const CProcMethod saved(env.path("methods/qual.pmd"), CProcMethod::OPEN_READ_ONLY);
            const bool applied = how != 2;
            EXPECT_EQ(f.stored(*Doc()->GetProcMethod()) != before, applied);
            EXPECT_EQ(f.stored(saved), f.stored(*Doc()->GetProcMethod()));
            EXPECT_EQ(History().size() - records > 0, applied);
            page = Frame()->GetActiveFormView();
            ASSERT_NE(page, nullptr);
            EXPECT_FALSE(IsDlgItemEnabled(page, CQualPageBase::IDC_ACCEPT)) << "nothing pending after the save";
            if (IsDlgItemEnabled(page, CQualPageBase::IDC_ACCEPT))
                ClickDlgButton(page, CQualPageBase::IDC_DISCARD);
            CMevrickDoc::ClearWarningBits(WARN_COMP_DATA | WARN_COMP_DATA_APPLY);
        }
}

// Every way out of each Qual page asks the same question: with the remembered Yes the edit is
// applied and recorded (a way that replaces the method then asks to save, answered Cancel
// here, so the page stays), with Cancel the page stays with its edit pending, nothing recorded.
TEST_F(QualWaysOutTest, EveryWayOutOfEachPageAsksTheSameQuestion)
{
    const char* const kSaveQuestion = "Save changes to qual.pmd?";
    struct Way
    {
        const char* name;
        bool replacesMethod;
        std::function<void(QualWaysOutTest&, CMevrickFormView*, bool)> leave;
    };
    const Way ways[] = {
        {"tab", false,
         [](QualWaysOutTest&, CMevrickFormView* page, bool) {
             Tabs(page)->ClickTab(dynamic_cast<CQualIdentView*>(page) ? 1 : 0);
         }},
        {"view bar", false,
         [](QualWaysOutTest& t, CMevrickFormView*, bool) {
             ClickDlgButton(t.Frame()->m_wndViewBar->GetContent(), IDC_VIEW_REPORTS);
         }},
        {"View menu", false,
         [](QualWaysOutTest& t, CMevrickFormView*, bool) { t.Frame()->FindMenuAction(ID_VIEW_QUAN)->trigger(); }},
        {"toolbar New", true,
         [kSaveQuestion](QualWaysOutTest& t, CMevrickFormView*, bool apply) {
             if (apply)
                 t.prompts->ExpectMessage(IDCANCEL, kSaveQuestion);
             t.Frame()->GetToolbarAction(ID_FILE_NEW)->trigger();
         }},
        {"File > Open", true,
         [kSaveQuestion](QualWaysOutTest& t, CMevrickFormView*, bool apply) {
             if (apply)
                 t.prompts->ExpectFile(t.env.path("methods/qual.pmd")).ExpectMessage(IDCANCEL, kSaveQuestion);
             t.Frame()->FindMenuAction(ID_FILE_OPEN)->trigger();
         }},
        {"closing", true,
         [kSaveQuestion](QualWaysOutTest& t, CMevrickFormView*, bool apply) {
             if (apply)
                 t.prompts->ExpectMessage(IDCANCEL, kSaveQuestion);
             t.Frame()->close();
         }},
    };
    for (const QualField& f : kFields)
        for (const Way& way : ways)
            for (bool apply : {true, false}) {
                SCOPED_TRACE(std::string(f.name) + ", " + way.name + (apply ? ", Yes" : ", Cancel"));
                CMevrickFormView* page = OpenOnPage(f);
                ASSERT_NE(page, nullptr);
                const QString before = f.stored(*Doc()->GetProcMethod());
                const qsizetype records = History().size();
                Type(page, f.edit, f.typed);
                CMevrickDoc::ClearWarningBits(WARN_COMP_DATA | WARN_COMP_DATA_APPLY);
                if (apply)
                    Remember(true);
                else
                    prompts->ExpectDialog(6151, IDCANCEL);
                way.leave(*this, page, apply);
                Pump();
                ASSERT_TRUE(prompts->AllUsed());
                EXPECT_EQ(Frame()->GetActiveFormView() == page, !apply || way.replacesMethod);
                EXPECT_EQ(f.stored(*Doc()->GetProcMethod()) != before, apply);
                EXPECT_EQ(History().size() > records, apply);
                EXPECT_EQ(Doc()->IsModified(), apply);
                EXPECT_TRUE(Frame()->isVisible());
                if (Frame()->GetActiveFormView() == page && IsDlgItemEnabled(page, CQualPageBase::IDC_ACCEPT))
                    ClickDlgButton(page, CQualPageBase::IDC_DISCARD);
                CMevrickDoc::ClearWarningBits(WARN_COMP_DATA | WARN_COMP_DATA_APPLY);
            }
}
