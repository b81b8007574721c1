// Every way of leaving a page asks it the same question, and the answer (remembered or given)
// is what happens to its pending edit: applied and audited, dropped, or kept on the page.
#include "tests/quan/QuanPageFixture.h"

#include "frame/CComponentListBar.h"
#include "frame/CComponentPage.h"
#include "frame/CSingleInstance.h"
#include "frame/CViewBar.h"
#include "framework/CStringTable.h"
#include "quan/CQuanCalibView.h"
#include "quan/CQuanIdentView.h"
#include "quan/CQuanPurityView.h"
#include "quan/CSuitabilityView.h"
#include "resources/OptionsTemplates.h"
#include "resources/WarningTemplates.h"
#include "services/WarningBits.h"
#include "suite/shareddialogs/CMassesOptions.h"

#include <QAction>
#include <QListWidget>
#include <QSpinBox>

namespace {
// The enumerators double as indexes into kAnswerNames, so the two lists have to keep the same
// order. The first two answers are given in advance through the warning bits and show no dialog;
// the third lets the dialog appear and cancels it.
enum Answer { RememberedYes, RememberedNo, AskedCancel };
const char* const kAnswerNames[] = {"remembered Yes", "remembered No", "asked, Cancel"};
// The save prompt is matched against this text, file name included, so it fits only while the open
// method is called quan.pmd.
const char* const kSaveQuestion = "Save changes to quan.pmd?";

class LeavePageTest : public QuanPageTest
{
public:
    // Caffeine (current) and Theine, external standard, both with the resolution test on, and
    // a second method file to open.
    void OpenCaffeine(int detector = 0)
    {
        // A round that ended with Yes leaves the method modified. Clearing the flag keeps that
        // from carrying over into the next open.
        Doc()->SetModifiedFlag(false);
        OpenMethod([&](CProcMethod& m) {
            m.GetOptions()->Record().CalibrationMode = 1;
            for (auto [name, rt] : {std::pair{"Caffeine", 1.0}, {"Theine", 2.0}}) {
                CComponentIO* c = Component(name, 0, detector, rt);
                c->Record().Trace1Type = 1;   // TIC: no range needed
                c->Record().ResolutionEnabled = 1;
                c->Record().PurityEnabled = 1;
                m.AddOrReplaceComponent(c);
            }
        });
        // Cleared again after the components are added, so that a later IsModified() tells about
        // the page's edit and not about this setup.
        Doc()->SetModifiedFlag(false);
    }
    QString OtherMethod()
    {
        // Writes a default method to disk and returns its path. The ways below call this while
        // they set up their prompts or arguments, so the file exists before the command tries to
        // open it.
        CProcMethod m;
        m.FileName(env.path("methods/other.pmd"));
        m.SaveToDisk();
        return m.FileName();
    }
    static void Remember(Answer answer)
    {
        // The first bit says whether an answer is remembered, the second which one: Yes sets both,
        // No sets just the first, and Cancel clears both so that the dialog comes up. Both are
        // written each time because the bits are not part of the method and would otherwise keep
        // the previous round's answer.
        CMevrickDoc::SetWarningBit(WARN_COMP_DATA, answer != AskedCancel);
        CMevrickDoc::SetWarningBit(WARN_COMP_DATA_APPLY, answer == RememberedYes);
    }
    // The audit records of a field committed so far (the session's pending ones included).
    int Records(const QString& label)
    {
        // Counts the history rows whose first column is the label. The added bar stops a label
        // from also matching a longer one that begins with it. The history grows over the rounds,
        // so callers compare the count before and after instead of expecting a fixed number.
        int n = 0;
        for (const QString& row : History())
            n += row.startsWith(label + "|") ? 1 : 0;
        return n;
    }
    CMevrickFormView* PageOnShow() const { return Frame()->GetActiveFormView(); }
};

// A way out: what the user does (the prompts that follow the page's answer included), and
// whether it replaces the method once the page agreed. When the page applied, the save question
// comes, and Cancel there keeps the method.
struct Way
{
    const char* name;
    // Where this is true and the answer was No, the old method may be gone afterwards, so its
    // components can't be looked up.
    bool replacesMethod;
    // Queues the prompts that follow the page's answer and then triggers the command, in that
    // order, because the command runs into them while it is being triggered. The page's own
    // question is queued by the test before this is called.
    std::function<void(LeavePageTest&, Answer)> leave;
};

// The first five ways stay within the method and need no prompt beyond the page's question. For
// the others the answer decides: Yes modifies the method and so brings the save question, No
// leaves nothing to save, and Cancel stops the command before any further prompt.
const Way kWays[] = {
    {"tab", false, [](LeavePageTest& t, Answer) { t.Tabs(t.PageOnShow())->ClickTab(2); }},
    {"previous arrow", false, [](LeavePageTest& t, Answer) { t.Tabs(t.PageOnShow())->ClickPrevious(); }},
    {"view bar", false,
     [](LeavePageTest& t, Answer) { ClickDlgButton(t.Frame()->m_wndViewBar->GetContent(), IDC_VIEW_REPORTS); }},
    {"View menu", false, [](LeavePageTest& t, Answer) { t.Frame()->FindMenuAction(ID_VIEW_PROGRAMS)->trigger(); }},
    {"component list", false,
     [](LeavePageTest& t, Answer) {
         // Selecting Theine would put another component on the page, so the list has to ask as
         // well. If no item matched, value(0) would give a null pointer instead of reading past an
         // empty list.
         QListWidget* list = t.Frame()->m_wndComponentList->GetPage()->GetList();
         list->setCurrentItem(list->findItems("Theine", Qt::MatchExactly).value(0));
     }},
    {"toolbar New", true,
     [](LeavePageTest& t, Answer answer) {
         if (answer == RememberedYes)
             t.prompts->ExpectMessage(IDCANCEL, kSaveQuestion);
         t.Frame()->GetToolbarAction(ID_FILE_NEW)->trigger();
     }},
    {"File > Open", true,
     [](LeavePageTest& t, Answer answer) {
         // The file dialog is queued ahead of the save question, so after Yes the user picks a
         // file and is then asked about saving. After Cancel on the page neither may appear.
         if (answer != AskedCancel)
             t.prompts->ExpectFile(t.OtherMethod());
         if (answer == RememberedYes)
             t.prompts->ExpectMessage(IDCANCEL, kSaveQuestion);
         t.Frame()->FindMenuAction(ID_FILE_OPEN)->trigger();
     }},
    {"a method handed over by a second start", true,
     [](LeavePageTest& t, Answer answer) {
         // The path arrives with the data, so no file dialog is expected here, unlike File > Open.
         if (answer == RememberedYes)
             t.prompts->ExpectMessage(IDCANCEL, kSaveQuestion);
         t.Frame()->OnCopyData(CSingleInstance::kOpenMethodCode, CSingleInstance::PathData(t.OtherMethod()));
     }},
    {"File > Import Method", true,
     [](LeavePageTest& t, Answer answer) {
         // Here the save question comes before the file dialog: Cancel there ends the command, so
         // after Yes no file dialog is queued. After No the file dialog is reached directly, and
         // the empty path stands for cancelling it.
         if (answer == RememberedYes)
             t.prompts->ExpectMessage(IDCANCEL, kSaveQuestion);
         else if (answer == RememberedNo)
             t.prompts->ExpectFile(QString());   // the result file dialog, cancelled
         t.Frame()->FindMenuAction(ID_FILE_IMPORT_METHOD)->trigger();
     }},
    {"closing", true,
     [](LeavePageTest& t, Answer answer) {
         // Cancel at the save question keeps the window open after Yes, which lets the checks read
         // the method. After No the close goes through.
         if (answer == RememberedYes)
             t.prompts->ExpectMessage(IDCANCEL, kSaveQuestion);
         t.Frame()->close();
     }},
};
}

// Runs each way out with each answer on a suitability page that holds an unsaved threshold of 77,
// then checks the page, the method and the audit records against the answer.
TEST_F(LeavePageTest, EveryWayOutAppliesDropsOrKeepsAsTheAnswerSays)
{
    // Closing comes last, and its "No" at the very end: the program then ends.
    for (const Way& way : kWays) {
        for (Answer answer : {RememberedYes, AskedCancel, RememberedNo}) {
            SCOPED_TRACE(std::string(way.name) + ", " + kAnswerNames[answer]);
            OpenCaffeine();
            // The starting threshold is read rather than written as a number, so the check for a
            // dropped edit holds whatever a new component starts with.
            const double before = Stored("Caffeine")->Record().ResolutionThreshold;
            const int records = Records("Quan: Resolution threshold");
            auto* page = ShowPage<CSuitabilityView>(ID_PAGE_QUAN_SUITABILITY);
            ASSERT_NE(page, nullptr);
            Type(page, CSuitabilityView::IDC_RESOLUTION_THRESHOLD, "77");
            Remember(answer);
            // A remembered answer must not raise the dialog, so it is queued for the third answer
            // alone.
            if (answer == AskedCancel)
                prompts->ExpectDialog(IDD_WARN_COMP_DATA, IDCANCEL);
            way.leave(*this, answer);
            AfxPumpMessages();

            if (answer == AskedCancel) {
                // Comparing pointers shows that this is the same page object, not a new page of
                // the same kind.
                EXPECT_EQ(PageOnShow(), page) << "the page stays";
                EXPECT_TRUE(page->IsPending());
                EXPECT_EQ(GetDlgItemText(page, CSuitabilityView::IDC_RESOLUTION_THRESHOLD), "77");
            }
            // After No, a replacing way may have removed Caffeine, so its record is not read.
            // After Yes the method is still there, because the save question was cancelled.
            if (answer == RememberedYes || !way.replacesMethod) {
                ASSERT_NE(Stored("Caffeine"), nullptr);
                EXPECT_EQ(Stored("Caffeine")->Record().ResolutionThreshold, answer == RememberedYes ? 77.0 : before);
                EXPECT_EQ(Doc()->IsModified(), answer == RememberedYes);
            }
            // Checked for the replacing ways too: one record when the edit was applied, none when
            // it was dropped or kept.
            EXPECT_EQ(Records("Quan: Resolution threshold") - records, answer == RememberedYes ? 1 : 0);
            // A prompt left in the queue would be taken by the next round and blur its result, so
            // the test stops here.
            ASSERT_TRUE(prompts->AllUsed());
            // A page that stayed still has its edit pending and would ask again when the next
            // round opens a method. Visibility is tested first, so that a closed frame is not
            // asked for its page.
            if (Frame()->isVisible() && PageOnShow() == page)
                ClickDlgButton(page, CSuitabilityView::IDC_DISCARD);
        }
    }
}

// Each page's answer to the leave question, through one way out (View > Reports).
TEST_F(LeavePageTest, EveryPageAnswersTheLeaveQuestionTheSameWay)
{
    // One page with one editable field. The stored value is read back as text, so a single
    // comparison serves both strings and numbers: a threshold of 77.0 reads "77", the same as what
    // was typed.
    struct PageCase
    {
        const char* name;
        UINT command;
        // Handed to OpenCaffeine for both components. The peak purity case uses 3, the others 0.
        int detector;
        int field;
        QString typed;
        const char* label;
        std::function<QString(const CComponentIO&)> stored;
    };
    const PageCase pages[] = {
        {"identification", ID_PAGE_QUAN_IDENTIFICATION, 0, CQuanIdentView::IDC_KEYS, "stimulant", "Quan: Keys",
         [](const CComponentIO& c) { return c.Keys(); }},
        {"calibration", ID_PAGE_QUAN_CALIBRATION, 0, CQuanCalibView::IDC_CURVE_UNITS, "ng/mL",
         "Quan: Calibration curve units", [](const CComponentIO& c) { return c.CalibrationUnits(); }},
        {"system suitability", ID_PAGE_QUAN_SUITABILITY, 0, CSuitabilityView::IDC_RESOLUTION_THRESHOLD, "77",
         "Quan: Resolution threshold",
         [](const CComponentIO& c) { return QString::number(c.Record().ResolutionThreshold); }},
        {"peak purity", ID_PAGE_QUAN_PURITY, 3, CQuanPurityView::IDC_SCAN_THRESHOLD, "7",
         "Quan: Scan Threshold (mAU)",
         [](const CComponentIO& c) { return QString::number(c.Record().PurityScanThreshold); }},
    };
    for (const PageCase& p : pages) {
        for (Answer answer : {RememberedYes, RememberedNo, AskedCancel}) {
            SCOPED_TRACE(std::string(p.name) + ", " + kAnswerNames[answer]);
            OpenCaffeine(p.detector);
            // Read before the page opens, as the value that No and Cancel must leave in place.
            const QString before = p.stored(*Stored("Caffeine"));
            const int records = Records(p.label);
            Run(p.command);
            CMevrickFormView* page = PageOnShow();
            ASSERT_NE(page, nullptr);
            Type(page, p.field, p.typed);
            Remember(answer);
            if (answer == AskedCancel)
                prompts->ExpectDialog(IDD_WARN_COMP_DATA, IDCANCEL);
            Frame()->FindMenuAction(ID_VIEW_REPORTS)->trigger();
            AfxPumpMessages();

            EXPECT_EQ(p.stored(*Stored("Caffeine")), answer == RememberedYes ? p.typed : before);
            EXPECT_EQ(Records(p.label) - records, answer == RememberedYes ? 1 : 0);
            EXPECT_EQ(Doc()->IsModified(), answer == RememberedYes);
            // Checks both directions at once: the page is still on show after Cancel, and no
            // longer after Yes or No.
            EXPECT_EQ(PageOnShow() == page, answer == AskedCancel);
            if (PageOnShow() == page)
                ClickDlgButton(page, CQuanPageBase::IDC_DISCARD);
            // Yes and No have left Reports on show, so the next round is brought back to the quan
            // view before it opens its page.
            Run(ID_VIEW_QUAN);
        }
    }
}

// The Options-menu commands that replace the page's component (a new calibration mode, a new
// chromatography, new mass settings) ask the page first. Cancel keeps the page with its edit
// and the method with its options, without a record of the choice the dialog offered; Yes
// applies the edit, No drops it, and the option is applied in both cases.
TEST_F(LeavePageTest, OptionsThatReplaceThePagesComponentAskTheLeaveQuestionFirst)
{
    struct OptionCase
    {
        const char* name;
        UINT command;
        UINT page;   // one whose menu offers the command
        std::function<void(LeavePageTest&)> dialogs;   // the command's own dialogs, answered OK
        // Queued after Yes and No but not after Cancel, since the command then stops at the page's
        // question.
        std::function<void(LeavePageTest&)> after;     // what follows the page's agreement
        std::function<QString(LeavePageTest&)> option;
        QString newOption;
        // Audit labels that gain one record each when the option is applied. The calibration case
        // changes two settings and so lists two.
        QStringList labels;
    };
    const OptionCase options[] = {
        {"calibration mode and %RSD", ID_OPTIONS_CALIBRATION, ID_PAGE_QUAN_SUITABILITY,
         [](LeavePageTest& t) {
             t.prompts->ExpectDialog(IDD_CALIBRATION_OPTIONS, [](CDialog& d) {
                 // The casts give the braced list a single element type. IDOK stands last because
                 // it closes the dialog.
                 for (int id : {int(IDC_CALIBRATION_INTERNAL), int(IDC_RSD_FROM_RESPONSE), int(IDOK)})
                     ClickDlgButton(&d, id);
             });
         },
         [](LeavePageTest& t) { t.prompts->ExpectMessage(IDOK, AfxLoadString(IDS_CONFIRM_INTERNAL_STANDARD)); },
         [](LeavePageTest& t) {
             // OpenCaffeine starts with calibration mode 1. Choosing the internal standard turns
             // it to 0 and the response button sets the second value to 1, hence "0 1".
             const OptionsRecord& r = t.Doc()->GetOptions()->Record();
             return QString("%1 %2").arg(r.CalibrationMode).arg(r.RSDFromResponse);
         },
         "0 1", {"Calibration by", "RSD calculation method"}},
        {"chromatography", ID_OPTIONS_CHROMATOGRAPHY, ID_PAGE_QUAN_SUITABILITY,
         [](LeavePageTest& t) {
             t.prompts->ExpectDialog(IDD_CHROMATOGRAPHY_OPTIONS, [](CDialog& d) {
                 ClickDlgButton(&d, IDC_CHROMATOGRAPHY_LC);
                 ClickDlgButton(&d, IDOK);
             });
         },
         [](LeavePageTest&) {},
         [](LeavePageTest& t) { return QString::number(t.Doc()->GetOptions()->Record().Chromatography); }, "1",
         {"Chromatography by"}},
        {"masses", ID_OPTIONS_MASSES, ID_PAGE_QUAN_CALIBRATION,
         [](LeavePageTest& t) {
             t.prompts->ExpectDialog(CMassesOptions::IDD, [](CDialog& d) {
                 GetDlgItemAs<QSpinBox>(&d, CMassesOptions::IDC_MASS_PRECISION)->setValue(4);
                 ClickDlgButton(&d, IDOK);
             });
             // This warning follows the OK of the masses dialog, so it is queued second.
             t.prompts->ExpectDialog(6863, IDOK);   // the mass precision warning
         },
         [](LeavePageTest&) {},
         [](LeavePageTest& t) { return QString::number(t.Doc()->GetMassPrecision()); }, "4",
         {"Options: Mass Precision(decimals)"}},
    };
    // The page's edit: a text on the calibration page, a number on the suitability page.
    const auto edit = [](UINT page) {
        // Must agree with the lambda below on which field belongs to which page. A page other than
        // calibration is treated as suitability, so an option case on a third page needs a branch
        // in both.
        if (page == ID_PAGE_QUAN_CALIBRATION)
            return std::pair{int(CQuanCalibView::IDC_CURVE_UNITS), QString("ng/mL")};
        return std::pair{int(CSuitabilityView::IDC_RESOLUTION_THRESHOLD), QString("77")};
    };
    const auto stored = [](UINT page, const CComponentIO& c) {
        if (page == ID_PAGE_QUAN_CALIBRATION)
            return c.CalibrationUnits();
        return QString::number(c.Record().ResolutionThreshold);
    };
    for (const OptionCase& o : options) {
        for (Answer answer : {AskedCancel, RememberedYes, RememberedNo}) {
            SCOPED_TRACE(std::string(o.name) + ", " + kAnswerNames[answer]);
            OpenCaffeine();
            // Set by hand so that choosing LC, which stores 1, is a real change and leaves an
            // audit record.
            Doc()->GetOptions()->Record().Chromatography = 0;
            const QString before = o.option(*this);
            const QString storedBefore = stored(o.page, *Stored("Caffeine"));
            QList<int> records;
            for (const QString& label : o.labels)
                records << Records(label);
            Run(o.page);
            // The cast gives access to IsPending() and yields null if some other kind of view is
            // on show, which the assertion then catches.
            auto* page = dynamic_cast<CQuanPageBase*>(PageOnShow());
            ASSERT_NE(page, nullptr);
            const auto [field, typed] = edit(o.page);
            Type(page, field, typed);
            Remember(answer);
            // The command's own dialogs are queued before the page's question: the user first
            // confirms the new option, and then the page is asked whether it may be applied.
            o.dialogs(*this);
            if (answer == AskedCancel)
                prompts->ExpectDialog(IDD_WARN_COMP_DATA, IDCANCEL);
            else
                o.after(*this);
            Run(o.command);

            // Yes and No differ only in what happens to the edit; the option goes through with
            // both.
            const bool applied = answer != AskedCancel;
            EXPECT_EQ(o.option(*this), applied ? o.newOption : before);
            for (int i = 0; i < o.labels.size(); ++i)
                EXPECT_EQ(Records(o.labels[i]) - records[i], applied ? 1 : 0) << o.labels[i].toStdString();
            EXPECT_EQ(stored(o.page, *Stored("Caffeine")), answer == RememberedYes ? typed : storedBefore);
            // The page object outlives the change of its component, so the pointer is still valid
            // for the checks that follow.
            EXPECT_EQ(PageOnShow(), page);
            EXPECT_EQ(page->IsPending(), answer == AskedCancel) << "the edit stays only when the page stayed";
            if (answer == RememberedNo) {
                EXPECT_EQ(GetDlgItemText(page, field), storedBefore) << "No drops the edit from the page";
            }
            // After Cancel the edit is still pending and would raise the question again when the
            // next round opens its method.
            if (page->IsPending())
                ClickDlgButton(page, CQuanPageBase::IDC_DISCARD);
            ASSERT_TRUE(prompts->AllUsed());
        }
    }
}
