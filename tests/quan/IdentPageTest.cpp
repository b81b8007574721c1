/*
 * Drives the identification page as a user does, through its name box, fields and buttons, and
 * checks what an accepted or refused edit leaves behind. The page tests open a fresh two-component
 * method, edit the page, queue the answer to a message they expect and click Accept; queuing comes
 * first because the message is answered within the click. The result is then read from the page's
 * controls, the stored component and the history of audited changes. A second fixture delays the
 * usual set-up to catch a question asked while a new method is made.
 */
#include "tests/quan/QuanPageFixture.h"

#include "document/Hints.h"
#include "quan/CQuanIdentView.h"
#include "services/WarningBits.h"

#include <QComboBox>
#include <QLineEdit>

namespace {
using V = CQuanIdentView;
constexpr int kMs = 0;

class IdentPageTest : public QuanPageTest
{
public:
    // "Caffeine" (current, RT 1) and "Theobromine" (RT 2), both MS mass-range traces over 100-200.
    CQuanIdentView* ShowIdent()
    {
        // Clears the modified flag so that replacing a method changed earlier in the same test
        // does not raise the save question.
        Doc()->SetModifiedFlag(false);
        OpenMethod([&](CProcMethod& m) {
            for (auto [name, rt] : {std::pair{"Caffeine", 1.0}, {"Theobromine", 2.0}}) {
                CComponentIO* c = Component(name, 0, kMs, rt);
                c->Record().Trace1Type = 0;   // mass range
                // The count comes before the element, since it makes the slot that is written
                // next.
                c->NumMassRanges(1);
                (*c)[0] = {100.0, 200.0};
                m.AddOrReplaceComponent(c);
            }
        });
        return ShowPage<CQuanIdentView>(ID_PAGE_QUAN_IDENTIFICATION);
    }
    static QComboBox* Names(QWidget* page) { return GetDlgItemAs<QComboBox>(page, V::IDC_COMPONENT_NAME); }
    // setEditText does not emit textEdited, which Qt keeps for typing by the user, so it is
    // emitted by hand for the page to notice the edit.
    static void TypeName(QWidget* page, const QString& text)
    {
        QComboBox* box = Names(page);
        box->setEditText(text);
        emit box->lineEdit()->textEdited(text);
    }
    static void PickName(QWidget* page, const QString& name)
    {
        QComboBox* box = Names(page);
        const int index = box->findText(name);
        box->setCurrentIndex(index);
        emit box->activated(index);
    }
};
}

TEST_F(IdentPageTest, ShowsTheCurrentComponentAndNewEntryFirst)
{
    CQuanIdentView* page = ShowIdent();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Names(page)->itemText(0), "<New>");
    EXPECT_EQ(Names(page)->currentText(), "Caffeine");
    EXPECT_EQ(GetDlgItemText(page, V::IDC_RANGE1), "100.00-200.00");
    EXPECT_FALSE(IsDlgItemEnabled(page, V::IDC_ACCEPT)) << "nothing pending after a load";
}

TEST_F(IdentPageTest, RefusedNamesLeaveTheMethodUnchanged)
{
    // "<nEw>" shows that the reserved name is recognised whatever its case, and "Theobromine" that
    // a new component cannot take a name in use.
    const struct { QString typed, message; } cases[] = {
        {"", "Component name cannot be empty."},
        {"<nEw>", "Enter a name for the component, or cancel changes.\nChanges cannot be applied to component <New>"},
        {"Theobromine", "Component <Theobromine> is already defined."},
    };
    for (const auto& c : cases) {
        CQuanIdentView* page = ShowIdent();
        ASSERT_NE(page, nullptr);
        PickName(page, "<New>");
        TypeName(page, c.typed);
        prompts->ExpectMessage(IDOK, c.message);
        ClickDlgButton(page, V::IDC_ACCEPT);
        EXPECT_FALSE(page->IsApplied()) << c.typed.toStdString();
        EXPECT_EQ(Doc()->NumComponents(), 2) << c.typed.toStdString();
        EXPECT_EQ(Names(page)->currentText(), "<New>") << "OK shows the new entry again";
        EXPECT_TRUE(page->IsPending()) << "the edits stay";
        // Drops the edits the refusal kept, so the next case starts from an unedited page.
        ClickDlgButton(page, V::IDC_DISCARD);
    }
}

// The space and the tab each become an underscore, so "Para xanthine\t" is stored as
// "Para_xanthine_". Picking "<New>" by itself puts nothing in the method; the component comes into
// being with the commit.
TEST_F(IdentPageTest, AddingCleansTheNameMakesItCurrentAndLogsAdd)
{
    CQuanIdentView* page = ShowIdent();
    ASSERT_NE(page, nullptr);
    PickName(page, "<New>");
    EXPECT_EQ(Stored("<New>"), nullptr);
    TypeName(page, "Para xanthine\t");
    Type(page, V::IDC_RANGE1, "150.0-151.0");
    ClickDlgButton(page, V::IDC_ACCEPT);
    ASSERT_TRUE(page->IsApplied());
    ASSERT_NE(Stored("Para_xanthine_"), nullptr);
    EXPECT_EQ(Stored("Para_xanthine_")->Record().ComponentType, 0) << "undefined becomes a target";
    EXPECT_EQ(Doc()->GetCurrentComponent()->ComponentName(), "Para_xanthine_");
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_EQ(Names(page)->currentText(), "Para_xanthine_");
    EXPECT_TRUE(History().contains("Quan: Component name|<New>|Para_xanthine_"));
}

// Three attempts in turn: the question answered Cancel, then OK, then a name already taken. The
// last brings a refusal without a rename question, as just the one message is queued.
TEST_F(IdentPageTest, RenameAsksFirstAndCancelLeavesTheMethod)
{
    CQuanIdentView* page = ShowIdent();
    ASSERT_NE(page, nullptr);
    TypeName(page, "Coffein");
    prompts->ExpectMessage(IDCANCEL, "Rename existing Caffeine to Coffein?");
    ClickDlgButton(page, V::IDC_ACCEPT);
    EXPECT_NE(Stored("Caffeine"), nullptr);
    EXPECT_EQ(Stored("Coffein"), nullptr);

    TypeName(page, "Coffein");
    prompts->ExpectMessage(IDOK, "Rename existing Caffeine to Coffein?");
    ClickDlgButton(page, V::IDC_ACCEPT);
    EXPECT_EQ(Stored("Caffeine"), nullptr);
    ASSERT_NE(Stored("Coffein"), nullptr);
    EXPECT_EQ(Names(page)->findText("Caffeine"), -1);

    TypeName(page, "Theobromine");
    prompts->ExpectMessage(IDOK, "Cannot rename component <Coffein> to already defined <Theobromine>.");
    ClickDlgButton(page, V::IDC_ACCEPT);
    EXPECT_NE(Stored("Coffein"), nullptr);
}

// Every check runs before the rename: a refused OK leaves the method and the typed name as they
// were, and the next OK renames.
TEST_F(IdentPageTest, ARenameWaitsForEveryCheckAndARefusalKeepsTheTypedName)
{
    CQuanIdentView* page = ShowIdent();
    ASSERT_NE(page, nullptr);
    TypeName(page, "Theine");
    // With the range emptied, the range message is the sole prompt queued, so the rename question
    // must not come before it.
    Type(page, V::IDC_RANGE1, "");
    prompts->ExpectMessage(IDOK, "Mass field must contain a range.");
    ClickDlgButton(page, V::IDC_ACCEPT);
    EXPECT_NE(Stored("Caffeine"), nullptr);
    EXPECT_EQ(Stored("Theine"), nullptr);
    EXPECT_EQ(Names(page)->currentText(), "Theine");

    Type(page, V::IDC_RANGE1, "150.0-151.0");
    prompts->ExpectMessage(IDCANCEL, "Rename existing Caffeine to Theine?");
    ClickDlgButton(page, V::IDC_ACCEPT);
    EXPECT_EQ(Stored("Theine"), nullptr);
    EXPECT_EQ(Names(page)->currentText(), "Theine") << "Cancel leaves the page as the user left it";
    // Still one decimal, as typed; a reload from the method would show two, as in "100.00-200.00".
    EXPECT_EQ(GetDlgItemText(page, V::IDC_RANGE1), "150.0-151.0");
    EXPECT_TRUE(page->IsPending());

    prompts->ExpectMessage(IDOK, "Rename existing Caffeine to Theine?");
    ClickDlgButton(page, V::IDC_ACCEPT);
    EXPECT_EQ(Stored("Caffeine"), nullptr);
    ASSERT_NE(Stored("Theine"), nullptr);
    EXPECT_EQ((*Stored("Theine"))[0].Low, 150.0);
    // value(0) gives an empty string when no record matches, so a missing record fails the
    // comparison and does not crash the test.
    EXPECT_EQ(History().filter("Quan: Component name|").value(0), "Quan: Component name|Caffeine|Theine");
}

TEST_F(IdentPageTest, EditsAreCommittedAndAudited)
{
    CQuanIdentView* page = ShowIdent();
    ASSERT_NE(page, nullptr);
    Type(page, V::IDC_EXPECTED_RT, "3.50");
    Type(page, V::IDC_KEYS, "stimulant");
    ClickDlgButton(page, V::IDC_ACCEPT);
    ASSERT_TRUE(page->IsApplied());
    EXPECT_DOUBLE_EQ(Stored("Caffeine")->Record().ExpectedRT, 3.5);
    EXPECT_EQ(Stored("Caffeine")->Keys(), "stimulant");
    const QStringList history = History();
    EXPECT_TRUE(history.contains("Quan: Expected RT(min)|1.00|3.50")) << history.join('\n').toStdString();
    EXPECT_TRUE(history.contains("Quan: Keys||stimulant"));
    // The name is on the page that was committed but was not changed, so it must leave no record.
    EXPECT_FALSE(history.join('\n').contains("Quan: Component name"));
}

TEST_F(IdentPageTest, AnEmptyMassRangeIsRefusedAndTheNameStays)
{
    CQuanIdentView* page = ShowIdent();
    ASSERT_NE(page, nullptr);
    Type(page, V::IDC_RANGE1, "");
    prompts->ExpectMessage(IDOK, "Mass field must contain a range.");
    ClickDlgButton(page, V::IDC_ACCEPT);
    EXPECT_FALSE(page->IsApplied());
    EXPECT_EQ(Names(page)->currentText(), "Caffeine");
    EXPECT_EQ(Stored("Caffeine")->NumMassRanges(), 1);
}

TEST_F(IdentPageTest, AdjustingWithoutAReferenceIsRefused)
{
    CQuanIdentView* page = ShowIdent();
    ASSERT_NE(page, nullptr);
    // Theobromine becomes a reference, so Caffeine may adjust by it.
    PickName(page, "Theobromine");
    ClickDlgButton(page, V::IDC_USE_AS_REFERENCE);
    ClickDlgButton(page, V::IDC_ACCEPT);
    ASSERT_TRUE(page->IsApplied());
    PickName(page, "Caffeine");
    ASSERT_TRUE(IsDlgItemEnabled(page, V::IDC_ADJUST_USING));
    ClickDlgButton(page, V::IDC_ADJUST_USING);
    EXPECT_FALSE(IsDlgItemEnabled(page, V::IDC_USE_AS_REFERENCE));
    // Empties the reference choice by program, leaving a component that adjusts its time but names
    // nothing to adjust by.
    GetDlgItemAs<QComboBox>(page, V::IDC_REFERENCE)->setCurrentIndex(-1);
    prompts->ExpectMessage(IDOK, "Need to select a component to serve as a retention time reference.");
    ClickDlgButton(page, V::IDC_ACCEPT);
    EXPECT_FALSE(page->IsApplied());
    EXPECT_EQ(Names(page)->currentText(), "Caffeine") << "not a refusal of the name";
}

TEST_F(IdentPageTest, SwitchingWhilePendingWithRememberedNoDropsTheEdits)
{
    CQuanIdentView* page = ShowIdent();
    ASSERT_NE(page, nullptr);
    Type(page, V::IDC_KEYS, "dropped");
    // The first bit switches the question off and the second, cleared, makes the remembered answer
    // No, so the switch goes ahead without a prompt.
    CMevrickDoc::SetWarningBit(WARN_COMP_DATA, true);
    CMevrickDoc::SetWarningBit(WARN_COMP_DATA_APPLY, false);
    PickName(page, "Theobromine");
    EXPECT_EQ(Doc()->GetCurrentComponent()->ComponentName(), "Theobromine");
    EXPECT_EQ(Stored("Caffeine")->Keys(), "");
}

// A new method without a saved type asks once; Escape keeps GC and writes no setting.
class IdentChromatographyTest : public QuanPageTest
{
public:
    // Sets the flag and leaves the base set-up to the test, which has to queue the dialog's answer
    // before that set-up raises it.
    void SetUp() override { m_bAskChromatography = true; }
};

TEST_F(IdentChromatographyTest, ANewMethodAsksForTheChromatographyOnce)
{
    prompts->ExpectDialog(6158, IDCANCEL);
    QuanPageTest::SetUp();
    EXPECT_EQ(Doc()->GetOptions()->Record().Chromatography, 0);
    EXPECT_FALSE(UserSetting("Mevrick/Settings/DefaultChromatography").isValid());
    // Moves between two pages to show that the question does not come back.
    Run(ID_PAGE_QUAN_CALIBRATION);
    Run(ID_PAGE_QUAN_IDENTIFICATION);
    EXPECT_EQ(prompts->Dialogs().size(), 1);
}
