/*
 * Drives the controls, form view, dialog, menu and dialog bars as a user would, with message boxes
 * and modal dialogs answered from a script. An answer is queued on prompts before the action that
 * raises the prompt. BuildForm supplies the one layout shared by TestForm and TestDialog, an edit
 * limited to 0..5 and four buttons, so both are checked against the same message. The Test...
 * classes count the commands, hints and layouts that reach them, which shows where a command ended
 * up.
 */
#include "framework/CDialogTemplate.h"
#include "framework/CDocument.h"
#include "framework/CFrameWnd.h"
#include "framework/CMenuResource.h"
#include "framework/CWinApp.h"
#include "framework/CWndHelpers.h"
#include "suite/controls/CKC_Dialog.h"
#include "suite/controls/CKC_DoubleEditCtrl.h"
#include "suite/controls/CKC_DoubleRangeEditCtrl.h"
#include "suite/controls/CKC_FilterStruct.h"
#include "suite/controls/CKC_FormView.h"
#include "suite/controls/CKC_IntEditCtrl.h"
#include "suite/controls/CKC_Menu.h"
#include "suite/controls/CKC_ScanFilterComboBoxCtrl.h"
#include "suite/controls/CKC_StringEditCtrl.h"
#include "suite/controls/CResizableSheet.h"
#include "suite/controls/CResizeDlgBar.h"
#include "suite/controls/CResizeSheetDlgBar.h"
#include "suite/controls/ControlBarStyles.h"
#include "suite/controls/KC_ListSeparator.h"
#include "suite/methodmodel/CFilter.h"
#include "support/ScriptedPrompts.h"

#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {
constexpr UINT kFormTemplate = 91001;
constexpr UINT kBarTemplate = 91002;
constexpr int kEdit = 100, kRun = 200, kExempt = 201, kFrameCmd = 300;

// Each control gets its id through SetDlgCtrlID, since the tests find and click the controls by id
// alone. The widget w is the parent of them all and so owns them.
void BuildForm(QWidget* w)
{
    auto* col = new QVBoxLayout(w);
    auto* edit = new CKC_DoubleEditCtrl(w);
    SetDlgCtrlID(edit, kEdit);
    col->addWidget(edit);
    for (int id : {kRun, kExempt, int(IDOK), int(IDCANCEL)}) {
        auto* b = new QPushButton(QString::number(id), w);
        SetDlgCtrlID(b, id);
        col->addWidget(b);
    }
}

struct TestForm : CKC_FormView
{
    TestForm() : CKC_FormView(kFormTemplate)
    {
        OnCommand(kRun, [this] { ++runs; });
        OnCommand(kExempt, [this] { ++exempt; });
        // Both buttons have the same kind of handler, so this exemption is what makes kExempt run
        // while the edit is out of range and kRun not.
        AddNoValidateId(kExempt);
    }
    void OnUpdate(CView*, long hint, QObject*) override { hints << hint; }
    CKC_DoubleEditCtrl* Edit() { return GetDlgItemAs<CKC_DoubleEditCtrl>(this, kEdit); }
    int runs = 0, exempt = 0;
    QList<long> hints;
};

struct TestFrame : CFrameWnd
{
    // The frame counts its own command, so a test can tell a command that reached the frame from
    // one that was stopped by the form or taken by a bar.
    TestFrame() { OnCommand(kFrameCmd, [this] { ++frameRuns; }); }
    int frameRuns = 0;
};

struct TestDialog : CKC_Dialog
{
    TestDialog() : CKC_Dialog(kFormTemplate) {}
    bool OnInitDialog() override
    {
        GetDlgItemAs<CKC_DoubleEditCtrl>(this, kEdit)->Initialize(1.0, 0.0, 5.0, 8, 1);
        return true;
    }
};

// The limits appear with the edit's one decimal, so this text belongs to Initialize(1.0, 0.0, 5.0,
// 8, 1). Changing the limits or decimals in either place means changing it here.
const QString kNumberMessage = "Please enter a number between 0.0 and 5.0.";

class ControlsTest : public ::testing::Test
{
protected:
    // Registered before the test body runs, since the form view and the dialog are both built from
    // this template id.
    ControlsTest() { AfxRegisterDialogTemplate(kFormTemplate, BuildForm); }
    ScopedPrompts prompts;
};

// The form becomes a child of the frame, which deletes it. Members are destroyed in reverse order,
// so the frame and its form go before doc, and the document outlives its view.
struct FormInFrame
{
    FormInFrame()
    {
        frame.SetDocument(&doc);
        form = new TestForm;
        frame.setCentralWidget(form);
        doc.AddView(form);
        form->OnInitialUpdate();
        frame.SetActiveView(form);
        // Limits are set after OnInitialUpdate, so the edit must exist by then. The starting value
        // 1.0 is inside 0..5.
        form->Edit()->Initialize(1.0, 0.0, 5.0, 8, 1);
    }
    CDocument doc;
    TestFrame frame;
    TestForm* form;
};
}

TEST_F(ControlsTest, FormViewRefusesEveryCommandButTheExemptOnesWhileAnEditIsOutOfRange)
{
    FormInFrame f;
    EXPECT_EQ(f.form->hints, QList<long>({0})) << "the initial update runs OnUpdate once with hint 0";

    f.form->Edit()->setText("7");
    // Two messages are queued because two commands are refused below: the page's button and the
    // frame's menu command each validate the page and complain once.
    prompts->ExpectMessage(IDOK, kNumberMessage).ExpectMessage(IDOK, kNumberMessage);
    ClickDlgButton(f.form, kRun);                  // the page's own button
    f.frame.RouteCommand(kFrameCmd);               // a menu command of the frame
    EXPECT_EQ(f.form->runs, 0);
    EXPECT_EQ(f.frame.frameRuns, 0);
    // QWidget::focusWidget gives the child that last asked for the focus, so this works although
    // the frame is never shown.
    EXPECT_EQ(f.frame.focusWidget(), f.form->Edit()) << "the refusing edit keeps the focus";

    ClickDlgButton(f.form, kExempt);               // exempt: no validation, no message
    EXPECT_EQ(f.form->exempt, 1);

    f.form->Edit()->setText("5.0");
    ClickDlgButton(f.form, kRun);
    f.frame.RouteCommand(kFrameCmd);
    EXPECT_EQ(f.form->runs, 1);
    EXPECT_EQ(f.frame.frameRuns, 1);
}

TEST_F(ControlsTest, DialogValidatesBeforeOkButNeverBeforeCancel)
{
    {
        TestDialog dlg;
        // The script runs inside DoModal, so both this expectation and the message it will cause
        // are queued before the call.
        prompts->ExpectDialog(kFormTemplate, [](CDialog& d) {
            SetDlgItemText(&d, kEdit, "9");
            ClickDlgButton(&d, IDOK);          // refused: the message, the dialog stays
            EXPECT_FALSE(d.HasEnded());
            ClickDlgButton(&d, IDCANCEL);      // never refused
        });
        prompts->ExpectMessage(IDOK, kNumberMessage);
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    }
    TestDialog dlg;
    // The second dialog keeps its initial 1.0, which lies inside 0..5, so OK closes it without a
    // message.
    prompts->ExpectDialog(kFormTemplate, IDOK);
    EXPECT_EQ(dlg.DoModal(), IDOK);
}

TEST_F(ControlsTest, DoubleEditInitializeReplacesValueLimitsAndDecimals)
{
    CKC_DoubleEditCtrl e;
    e.Initialize(1.5, 0.0, 10.0, 8, 2);
    EXPECT_EQ(e.text(), "1.50");
    EXPECT_TRUE(e.Validate());
    // The value 3.0 lies inside the old limits 0..10 but below the new minimum of 5. It is still
    // shown, and the refusal comes from Validate, which proves that the new limits are the ones in
    // force.
    e.Initialize(3.0, 5.0, 9.0, 4, 1);
    EXPECT_EQ(e.text(), "3.0");
    EXPECT_EQ(e.maxLength(), 4);
    prompts->ExpectMessage(IDOK, "Please enter a number between 5.0 and 9.0.");
    EXPECT_FALSE(e.Validate()) << "the old limits are gone";
}

// A stored value wider than its field used to be cut to the field's width: 123456 in a field of
// four became 1234, which passed the range check and was written back without notice.
TEST_F(ControlsTest, AValueWiderThanItsFieldIsShownWholeAndRefused)
{
    CKC_IntEditCtrl i;
    i.Initialize(123456, 0, 9999, 4);
    EXPECT_EQ(i.text(), "123456");
    prompts->ExpectMessage(IDOK, "Please enter a whole number between 0 and 9999.");
    EXPECT_FALSE(i.Validate());

    CKC_DoubleEditCtrl d;
    d.Initialize(0.0, 0.0, 99.0, 4, 1);
    // The text has six characters in a field of four. SetValue has to keep the whole value just as
    // Initialize does.
    d.SetValue(1234.5);
    EXPECT_EQ(d.text(), "1234.5");

    CKC_StringEditCtrl s;
    s.Initialize("Caffeine", 4);
    EXPECT_EQ(s.text(), "Caffeine");

    QWidget parent;
    auto* e = new QLineEdit(&parent);
    // A plain QLineEdit cuts text given to setText at its maxLength, which would leave "12" here.
    // SetDlgItemText must get all five characters in.
    e->setMaxLength(2);
    SetDlgCtrlID(e, 100);
    SetDlgItemText(&parent, 100, "12345");
    EXPECT_EQ(GetDlgItemText(&parent, 100), "12345");
}

TEST_F(ControlsTest, DoubleEditAcceptsExactlyTheNumbersInsideItsLimits)
{
    // Both limits belong to the range, blanks around a number are ignored and an exponent is read.
    // A comma is no decimal point, and "nan" is refused although number parsers commonly accept
    // it.
    struct Case { const char* text; bool valid; } cases[] = {
        {"0", true}, {"5", true}, {"5.0", true}, {" 2.25 ", true}, {"1e0", true},
        {"5.01", false}, {"-0.1", false}, {"", false}, {"abc", false}, {"1,5", false}, {"nan", false},
    };
    CKC_DoubleEditCtrl e;
    e.Initialize(1.0, 0.0, 5.0, 8, 1);
    for (const Case& c : cases) {
        e.setText(c.text);
        if (!c.valid)
            prompts->ExpectMessage(IDOK, kNumberMessage);
        EXPECT_EQ(e.Validate(), c.valid) << c.text;
    }
    e.setText("2.5");
    EXPECT_DOUBLE_EQ(e.GetValue(), 2.5);
}

TEST_F(ControlsTest, IntEditAcceptsWholeNumbersInsideItsLimits)
{
    CKC_IntEditCtrl e;
    e.Initialize(3, 1, 10, 4);
    EXPECT_EQ(e.text(), "3");
    // Both ends, 1 and 10, are accepted. A fraction is refused even when it lies between them, as
    // 3.5 does, and so is an empty field.
    struct Case { const char* text; bool valid; } cases[] = {{"1", true}, {"10", true}, {"0", false}, {"11", false},
                                                            {"3.5", false}, {"", false}, {"x", false}};
    for (const Case& c : cases) {
        e.setText(c.text);
        if (!c.valid)
            prompts->ExpectMessage(IDOK, "Please enter a whole number between 1 and 10.");
        EXPECT_EQ(e.Validate(), c.valid) << c.text;
    }
    e.Initialize(50, 40, 60, 4);
    EXPECT_EQ(e.GetValue(), 50);
    EXPECT_TRUE(e.Validate());
}

TEST_F(ControlsTest, RangeEditReadsAndWritesLowHighListsWithTheListSeparator)
{
    // The cases below are written with a comma between ranges. If the separator were another
    // character they would fail for that reason, so it is checked first.
    EXPECT_EQ(KC_GetListSeparator(), QChar(','));
    using P = KI_Pair<double>;
    // A single value reads as a range with equal ends, and a reversed pair is put in order, so
    // "9-3" gives 3 to 9. Blank text is a valid empty list, but a separator with nothing after it
    // is an error.
    struct Case { const char* text; bool reads; QList<P> ranges; } cases[] = {
        {"127.0-129.0, 50.5", true, {{127.0, 129.0}, {50.5, 50.5}}},
        {"1-2,3 - 4", true, {{1, 2}, {3, 4}}},
        {"", true, {}},
        {"  ", true, {}},
        {"9-3", true, {{3, 9}}},
        {"1-", false, {}},
        {"1-2,", false, {}},
        {"a-b", false, {}},
        {"1;2", false, {}},
    };
    for (const Case& c : cases) {
        QList<P> got;
        EXPECT_EQ(CKC_DoubleRangeEditCtrl::ParseRanges(c.text, got), c.reads) << c.text;
        // After a failed read the content of got is left open, so it is compared for readable
        // texts alone.
        if (c.reads) {
            EXPECT_EQ(got, c.ranges) << c.text;
        }
    }
    EXPECT_EQ(CKC_DoubleRangeEditCtrl::FormatRanges({{127.0, 129.0}, {50.5, 50.5}}, 1), "127.0-129.0, 50.5");
}

TEST_F(ControlsTest, RangeEditRefusesValuesOutsideItsBoundsAndKeepsTheFocus)
{
    QWidget window;
    auto* e = new CKC_DoubleRangeEditCtrl(&window);
    KI_RngStruct<double> r;
    r.List = {{100.0, 200.0}};
    // The range 100-200 is the value to show, while 50 and 500 are the bounds for what may be
    // entered. Both the text and the message use two decimals.
    e->Initialize(r, 50.0, 500.0, 12, 2, 100, 1, 1, 1, 1, 1, 0, 0);
    EXPECT_EQ(e->text(), "100.00-200.00");
    EXPECT_TRUE(e->Validate());

    // The low end, 100, is within 50..500 and the high end, 600, is not, so one end outside is
    // enough for a refusal.
    e->setText("100-600");
    prompts->ExpectMessage(IDOK, "Please enter values between 50.00 and 500.00.");
    EXPECT_FALSE(e->Validate());
    EXPECT_EQ(window.focusWidget(), e);

    // Text that cannot be read as ranges gets a message about the form of the input, not about the
    // bounds.
    e->setText("100-");
    prompts->ExpectMessage(IDOK, "Please enter ranges as low-high, separated by \", \".");
    EXPECT_FALSE(e->Validate());

    e->setText("60-70, 80");
    KI_RngStruct<double> got;
    ASSERT_TRUE(e->GetRanges(got));
    EXPECT_EQ(got.List, (QList<KI_Pair<double>>{{60, 70}, {80, 80}}));
}

TEST_F(ControlsTest, StringEditLimitsTypingToItsLength)
{
    CKC_StringEditCtrl e;
    e.Initialize("ab", 3);
    // QLineEdit::insert respects the maximum length as typing does: "ab" leaves room for one more
    // character in a field of three, so just the "c" goes in.
    e.insert("cdef");
    EXPECT_EQ(e.GetString(), "abc");
    e.Initialize("xy", 0);
    e.SetString(QString(40, 'z'));
    EXPECT_EQ(e.GetString().size(), 40) << "0 means no limit";
}

TEST_F(ControlsTest, ScanFilterComboListsTheRunFiltersAndKeepsTheTypedFilter)
{
    CKC_ScanFilterComboBoxCtrl combo;
    // The text is typed before the list is filled. A QComboBox filled from empty normally makes
    // its first entry current and so replaces the edit text, which ReInitialize has to prevent.
    combo.setEditText("+ c Full ms");
    combo.ReInitialize({"+ c EI Full ms [50.0000-650.0000]", "- c ESI ms"}, 8, 2, 2);
    ASSERT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.itemText(0), CFilter("+ c EI Full ms [50.0000-650.0000]").GetFilterString(2));
    EXPECT_EQ(combo.currentText(), "+ c Full ms") << "refilling the list is no choice of the user";

    CKC_FilterStruct fs(9, 2, 2);
    // Blanks at the ends are dropped and runs of blanks inside become one.
    fs.ParseFilterStructString("  + c   Full ms ");
    EXPECT_EQ(fs.GetFilterStructString(), "+ c Full ms");
    fs.MassPrecision(3);
    combo.SetFilterStruct(fs);
    CKC_FilterStruct back(9, 3, 2);
    combo.GetFilterStruct(back);
    EXPECT_EQ(back, fs);
    CFilter filter;
    back.ToCFilter(filter);
    EXPECT_EQ(filter.FilterText(), "+ c Full ms");
    EXPECT_EQ(filter.FilterMassPrecision(), 3);
}

TEST_F(ControlsTest, MenuLoadsOnlyARegisteredMenu)
{
    AfxRegisterMenu(91010, [] { return MenuDef{"", 0, {{"&File", 0, {{"E&xit", 57665, {}}}}}}; });
    CKC_Menu menu;
    EXPECT_FALSE(menu.LoadMenu(91011));
    // A failed load leaves the menu unloaded, and Detach below returns it to that state by handing
    // the definition to the caller.
    EXPECT_FALSE(menu.IsLoaded());
    ASSERT_TRUE(menu.LoadMenu(91010));
    const MenuDef m = menu.Detach();
    ASSERT_EQ(m.items.size(), 1u);
    EXPECT_EQ(m.items[0].items[0].id, 57665u);
    EXPECT_FALSE(menu.IsLoaded());
}

namespace {
// The bar handles kRun but not kFrameCmd, so a click on the second button shows whether unhandled
// commands go on to the frame.
struct TestBar : CResizeDlgBar
{
    TestBar() { OnCommand(kRun, [this] { ++runs; }); }
    void RepositionChildren() override { ++layouts; }
    int runs = 0, layouts = 0;
};

struct TestSheetBar : CResizeSheetDlgBar
{
    void AddPages(CResizableSheet* sheet) override
    {
        auto* page = new QWidget;
        page->setWindowTitle("Components");
        sheet->AddPage(page, -1);
    }
};
}

TEST_F(ControlsTest, DialogBarDocksOnItsSideAndOffersItsButtonsToItselfBeforeTheFrame)
{
    AfxRegisterDialogTemplate(kBarTemplate, [](QWidget* w) {
        for (int id : {kRun, kFrameCmd}) {
            auto* b = new QPushButton(QString::number(id), w);
            SetDlgCtrlID(b, id);
        }
    });
    TestFrame frame;
    auto* bar = new TestBar;
    ASSERT_TRUE(bar->Create(&frame, kBarTemplate, CBRS_LEFT | CBRS_TOOLTIPS, 6667, true));
    bar->SetResizeLimits(70, 350, 70, 350);
    EXPECT_EQ(frame.dockWidgetArea(bar), Qt::LeftDockWidgetArea);
    EXPECT_EQ(bar->GetBarId(), 6667u);
    EXPECT_EQ(bar->minimumWidth(), 70);
    EXPECT_EQ(bar->maximumWidth(), 350);

    ClickDlgButton(bar->GetContent(), kRun);
    ClickDlgButton(bar->GetContent(), kFrameCmd);
    EXPECT_EQ(bar->runs, 1);
    EXPECT_EQ(frame.frameRuns, 1) << "what the bar does not take goes to the frame";

    // Qt holds back the resize event of a hidden widget until it is shown, so the frame is shown
    // before the content is resized.
    frame.show();
    bar->GetContent()->resize(120, 400);
    EXPECT_GE(bar->layouts, 1) << "a resize lays the controls out again";
    QRect r;
    EXPECT_TRUE(bar->GetBarClientRect(r));

    auto* sheetBar = new TestSheetBar;
    // This bar is created with template id 0, as its content is the sheet filled by AddPages. The
    // tab takes its text from the page's window title.
    ASSERT_TRUE(sheetBar->Create(&frame, 0, CBRS_RIGHT, 6672, false));
    EXPECT_EQ(frame.dockWidgetArea(sheetBar), Qt::RightDockWidgetArea);
    ASSERT_EQ(sheetBar->GetSheet()->count(), 1);
    EXPECT_EQ(sheetBar->GetSheet()->tabText(0), "Components");
}
