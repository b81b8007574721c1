/*
 * Checks the page base class and the helpers for dialog controls on a bare widget, without
 * starting the program. CountingPage supplies the controls that the helpers look up by id, and its
 * public fields set the answers that the base class receives through the virtual methods. The
 * tests then look at the return values, the state of the controls, the counters and the beeps.
 */
#include "document/CMevrickFormView.h"
#include "document/FormHelpers.h"
#include "framework/CWndHelpers.h"
#include "support/ScriptedPrompts.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {
// A page whose two validity answers a test chooses, counting how often each was asked.
struct CountingPage : CMevrickFormView
{
    CountingPage() : CMevrickFormView(6150)
    {
        auto* col = new QVBoxLayout(this);
        for (int id : {6012, 6013}) {
            auto* combo = new QComboBox(this);
            SetDlgCtrlID(combo, id);
            col->addWidget(combo);
        }
        // The ids run without a gap because GetFirstCheckedButton walks a range id by id and stops
        // at the first one missing.
        for (int id = 6100; id <= 6105; ++id) {
            auto* radio = new QRadioButton(this);
            SetDlgCtrlID(radio, id);
            col->addWidget(radio);
        }
    }
    BOOL AreControlsValid() override { ++controlsAsked; return controls; }
    BOOL ValidatePage() override { ++pageAsked; return page; }
    QWidget* GetInvalidControl() override { return invalid; }
    bool controls = true, page = true;
    int controlsAsked = 0, pageAsked = 0;
    QWidget* invalid = nullptr;
};
}

TEST(FormViewTest, IsPageValidAsksThePageOnlyWhenItsControlsAreValid)
{
    CountingPage p;
    EXPECT_EQ(p.GetHelpId(), 6150) << "the template id is the help id";
    p.controls = false;
    EXPECT_FALSE(p.IsPageValid());
    EXPECT_EQ(p.pageAsked, 0);
    p.controls = true;
    p.page = false;
    EXPECT_FALSE(p.IsPageValid());
    p.page = true;
    EXPECT_TRUE(p.IsPageValid());
    // The call with invalid controls never reached ValidatePage; the two later calls asked it once
    // each.
    EXPECT_EQ(p.pageAsked, 2);
}

TEST(FormViewTest, AnInvalidControlGetsTheFocusAndTheExclamationSound)
{
    ScopedPrompts prompts;
    CountingPage p;
    EXPECT_FALSE(p.FocusInvalidControl());
    EXPECT_EQ(prompts->Beeps(), 0);
    // With no invalid control the call above returned false and stayed silent; from here on the
    // page names its second combo.
    p.invalid = GetDlgItem(&p, 6013);
    EXPECT_TRUE(p.FocusInvalidControl()) << "the caller refuses its operation";
    // QWidget::focusWidget remembers the child that last asked for the focus, so this holds
    // although the page is never shown.
    EXPECT_EQ(p.focusWidget(), p.invalid);
    EXPECT_EQ(prompts->Beeps(), 1);
}

TEST(FormViewTest, ComboTextsTakeTheSelectionElseTheEditTextAndABlankIsEmpty)
{
    CountingPage p;
    auto* combo = GetDlgItemAs<QComboBox>(&p, 6012);
    combo->setEditable(true);
    combo->addItems({"Caffeine", "Theobromine"});
    CString text;
    combo->setCurrentIndex(1);
    EXPECT_TRUE(p.GetComboSelText(6012, text));
    EXPECT_EQ(text, "Theobromine");
    // The text still holds "Theobromine" at this point, so the check below also proves that a
    // failed call empties it.
    combo->setCurrentIndex(-1);
    EXPECT_FALSE(p.GetComboSelText(6012, text));
    EXPECT_EQ(text, "");
    // Only a single blank counts as empty; two blanks come back unchanged.
    struct Case { const char* edit; const char* text; } cases[] = {{"Typed", "Typed"}, {" ", ""}, {"  ", "  "}};
    for (const Case& c : cases) {
        combo->setEditText(c.edit);
        p.GetComboText(6012, text);
        EXPECT_EQ(text, c.text) << '"' << c.edit << '"';
    }
}

TEST(FormViewTest, ControlListsSkipIdsTheWindowDoesNotHave)
{
    CountingPage p;
    // The zero ends the list. 9999 has no control and sits in the middle, so 6013 is reached only
    // if the walk goes on past it.
    const int ids[] = {6012, 9999, 6013, 0};
    EnableControls(&p, ids, false);
    EXPECT_FALSE(IsDlgItemEnabled(&p, 6012));
    EXPECT_FALSE(IsDlgItemEnabled(&p, 6013));
    ShowControls(&p, ids, false);
    // isVisibleTo leaves out that the page itself is not shown; isVisible would be false here in
    // either case.
    EXPECT_FALSE(GetDlgItem(&p, 6013)->isVisibleTo(&p));

    auto* combo = GetDlgItemAs<QComboBox>(&p, 6012);
    // The first part left this combo disabled, so it is enabled again to make the next call a real
    // change.
    combo->setEnabled(true);
    combo->setEditable(true);
    combo->setEditText("abc");
    // Start 1 and length 2 select "bc" of "abc", which leaves "a" once the selected text is
    // removed.
    combo->lineEdit()->setSelection(1, 2);
    const int one[] = {6012, 0};
    EnableControls(&p, one, false);
    EXPECT_EQ(combo->currentText(), "a") << "a combo being disabled loses its selected text";
}

TEST(FormViewTest, StringsAreUniqueIgnoringCase)
{
    EXPECT_TRUE(IsStringArrayUnique({}));
    EXPECT_TRUE(IsStringArrayUnique({"Level 1"}));
    EXPECT_TRUE(IsStringArrayUnique({"Level 1", "Level 2"}));
    EXPECT_FALSE(IsStringArrayUnique({"Level 1", "Level 2", "LEVEL 1"}));
}

TEST(FormViewTest, TheFirstCheckedButtonOfARange)
{
    CountingPage p;
    EXPECT_EQ(GetFirstCheckedButton(&p, 6100, 6105), 0);
    CheckDlgButton(&p, 6103, 1);
    EXPECT_EQ(GetFirstCheckedButton(&p, 6100, 6105), 6103);
    EXPECT_EQ(GetFirstCheckedButton(&p, 6100, 6102), 0);
    // 6098 has no control, so the walk stops there and does not get as far as 6103, which is still
    // checked.
    EXPECT_EQ(GetFirstCheckedButton(&p, 6098, 6105), 0) << "an id without a control ends the walk";
}

TEST(FormViewTest, TheDroppedListFitsItsWidestEntry)
{
    CountingPage p;
    auto* combo = GetDlgItemAs<QComboBox>(&p, 6012);
    FitComboDroppedWidth(combo);
    const int empty = combo->view()->minimumWidth();
    EXPECT_GT(empty, 0) << "the width of \"0\"";
    combo->addItem(QString(60, 'W'));
    FitComboDroppedWidth(combo);
    // The entry has 60 characters but the check asks for growth by only 50, so it does not depend
    // on exact margins.
    EXPECT_GT(combo->view()->minimumWidth(), empty + combo->fontMetrics().horizontalAdvance(QString(50, 'W')));
}
