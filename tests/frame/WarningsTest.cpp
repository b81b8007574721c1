/*
 * Checks the warning boxes and the bit mask that decides whether they appear. A test sets the
 * mask, queues a handler for the next dialog, and calls ShowWarning; the handler inspects the box
 * and presses a button while that call is still waiting, and the test then checks the returned
 * result and the mask. A table drives the tests shared by the ordinary boxes, where a set bit
 * means the warning is off. "Apply changes?" has its own tests, because it also keeps the user's
 * answer in the mask.
 */
#include "tests/frame/FrameFixture.h"

#include "frame/CCompDataWarning.h"
#include "frame/CInvalidFileWarning.h"
#include "frame/CMassPrecisionChangeWarning.h"
#include "frame/CSaveAsDefaultWarning.h"
#include "framework/CDialog.h"
#include "framework/CWndHelpers.h"
#include "services/WarningBits.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>

namespace {
// Labels are compared as whole strings, so blanks count, including the three at the end of kOk.
const char* const kDontShow = "&Don't tell me about this again.";
const char* const kReEnable = "Re-enable this warning using Options | Enable Warnings.";
const char* const kOk = "OK to apply all changes and reprocess.   ";
const char* const kCancel = "Cancel to ignore all changes.";

// Every box of the dispatcher but "Apply changes?": its template, its texts and whether it has
// a Cancel button.
struct BoxRow
{
    DWORD bit;
    UINT templateId;
    QStringList texts;
    bool cancel;
    // Text passed to ShowWarning for boxes whose message comes from the caller; where it is filled
    // in, the same string is expected among the labels. It is empty for boxes with fixed wording.
    QString callerText;
};

const QString kMissingFile = "The file '/opt/run/convert.exe' does not exist on this computer.";
const QString kDuplicate =
    "Report template 'summary.dot' has been specified multiple times with the same Save As setting. If you click OK, "
    "when the reports are produced, only the last of those from the same template will remain - all others will be "
    "lost..";
const QString kLevels = "'Caffeine' component:\nInsufficient number of calibration levels defined for the specified "
                        "calibration curve.\nThis will need to be corrected before using this method for quantitation.";

// The list is built on the first call and then shared by the tests that loop over it.
const QList<BoxRow>& Boxes()
{
    static const QList<BoxRow> rows = {
        {0x8, 6617, {"This component is an ISTD and does not have any levels, so the Levels page will be empty."}, false, {}},
        {0x10, 6619, {"Now that a detector type other than MS or PDA has been selected, no more pages in Qual will be "
                      "available. Only this page is available for detector types other than MS or PDA."}, false, {}},
        {0x20, 6621, {"Ion Ratio Confirmation has been enabled on the GC Detection page. Switching to a non-MS detector "
                      "type will make Ion Ratio Confirmation unavailable.           Do you want to continue?"}, true, {}},
        {0x40, 6690, {"You have changed a parameter that will require Qual and Quan reprocessing in order to to keep the "
                      "previews up-to-date.", kOk, kCancel}, true, {}},
        {0x80, 6689, {"You have changed a parameter that will require reprocessing of all components in order to keep "
                      "the previews up-to-date.", kOk, kCancel}, true, {}},
        {0x100, 6693, {"The detection type currently selected on the GC Detection page is Spectrum . Switching to a "
                       "non-MS detector type will change the detection type to Nearest RT. Do you want to continue?"}, true, {}},
        {0x200, 6755, {"Changing the mass spectral peak constraints type will clear the grid. Do you want to continue?"}, true, {}},
        {0x400, 6695, {kMissingFile}, false, kMissingFile},
        {0x800, 6695, {kMissingFile}, false, kMissingFile},
        {0x1000, 6695, {kDuplicate}, true, kDuplicate},
        {0x2000, 6974, {"'Molecular weight' constraint has been enabled on the Library Search Constraints page. "
                        "Enabling 'Search with MW' will make Molecular weight unavailable.\nDo you want to continue?"}, true, {}},
        {0x4000, 6751, {"Spectrum Enhancement has been enabled on the Spectrum Enhancement page. Switching to a PDA "
                        "detector type will make Spectrum Enhancement unavailable.\nDo you want to continue?"}, true, {}},
        {0x8000, 6847, {kLevels}, false, kLevels},
        {0x20000, 6849, {"The peak identification type currently selected in the Advanced Chromatogram Options dialog is "
                         "Spectrum. Switching to a detector type other than MS or PDA will change the peak identification "
                         "type to Highest Peak. Do you want to continue?"}, true, {}},
        {0x80000, 6863, {"When changing mass precision, all masses within the method are adjusted to reflect the new "
                         "value. If the precision is adjusted from a high to low value, the mass values are rounded.",
                         "Trying to return back to a high precision will not necessarily produce the original values.",
                         "An example: Current precision set to 3 with a mass value of 127.146. Changing the precision to "
                         "2 will result in a mass value of  127.15. If the precision is now put back to the original "
                         "value of 3, the mass will be 127.150, not 127.146",
                         "Do you wish to apply the new values?"}, true, {}},
    };
    return rows;
}

// Collects the text of the labels at any depth and leaves out empty ones, such as labels that show
// only a picture.
QStringList Labels(const QWidget& w)
{
    QStringList texts;
    for (const QLabel* l : w.findChildren<QLabel*>())
        if (!l->text().isEmpty())
            texts << l->text();
    return texts;
}

// isVisibleTo asks whether the control would show if the dialog did, so a button hidden on purpose
// is told apart from one whose window is not on screen. A control that does not exist counts as
// not shown.
bool Shown(const QWidget& w, int id)
{
    const QWidget* c = GetDlgItem(&w, id);
    return c && c->isVisibleTo(&w);
}

class WarningsTest : public FrameFixture
{
protected:
    // A failed ASSERT in SetUp keeps the test body from running, so the tests can use app without
    // checking it.
    void SetUp() override { ASSERT_TRUE(Start()); }
    DWORD Mask() const { return app->m_dwWarningMask; }
};
}

TEST_F(WarningsTest, EveryBoxShowsItsTextsTheCheckBoxAndTheReEnableLine)
{
    for (const BoxRow& row : Boxes()) {
        SCOPED_TRACE(row.bit);
        // 0x1 is not a bit of any row, so no box in the table is switched off. Being nonzero, it
        // also reveals a mask that gets overwritten instead of kept.
        app->m_dwWarningMask = 0x1;
        // Queued before ShowWarning is called, because that call returns only after the box has
        // been closed.
        prompts->ExpectDialog(row.templateId, [&](CDialog& d) {
            EXPECT_EQ(d.windowTitle(), "Mevrick");
            const QStringList labels = Labels(d);
            for (const QString& t : row.texts)
                EXPECT_TRUE(labels.contains(t)) << t.toStdString();
            EXPECT_TRUE(labels.contains(kReEnable));
            auto* check = GetDlgItemAs<QCheckBox>(&d, 6118);
            ASSERT_NE(check, nullptr);
            EXPECT_EQ(check->text(), kDontShow);
            EXPECT_FALSE(check->isChecked());
            EXPECT_EQ(Shown(d, IDCANCEL), row.cancel);
            // The duplicate template box, bit 0x1000, hides IDOK and is accepted with button 6757
            // instead.
            ClickDlgButton(&d, row.bit == 0x1000 ? 6757 : IDOK);
        });
        EXPECT_EQ(CMevrickDoc::ShowWarning(row.bit, row.callerText), WARNING_ACCEPTED);
        EXPECT_EQ(Mask(), 0x1u) << "OK without the check box leaves the warning on";
    }
}

TEST_F(WarningsTest, OkWithTheCheckBoxSwitchesTheWarningOffAndItIsNotShownAgain)
{
    for (const BoxRow& row : Boxes()) {
        SCOPED_TRACE(row.bit);
        app->m_dwWarningMask = 0x1;
        prompts->ExpectDialog(row.templateId, [&](CDialog& d) {
            ClickDlgButton(&d, 6118);
            ClickDlgButton(&d, row.bit == 0x1000 ? 6757 : IDOK);
        });
        EXPECT_EQ(CMevrickDoc::ShowWarning(row.bit, row.callerText), WARNING_ACCEPTED);
        // The row's bit is added and the rest is kept: for the ISTD box, 0x1 and 0x8 give 0x9.
        EXPECT_EQ(Mask(), 0x1u | row.bit);
        // No dialog is queued for this second call, as the bit now set must stop the box from
        // opening.
        EXPECT_EQ(CMevrickDoc::ShowWarning(row.bit, row.callerText), WARNING_NOT_SHOWN);
    }
}

// The check box is ticked before the box is cancelled, so an unchanged mask shows that the tick
// counts only when the box is accepted.
TEST_F(WarningsTest, CancelAndEscEndTheBoxWithoutTouchingTheMask)
{
    for (const BoxRow& row : Boxes()) {
        SCOPED_TRACE(row.bit);
        app->m_dwWarningMask = 0x1;
        if (row.cancel) {
            prompts->ExpectDialog(row.templateId, [](CDialog& d) {
                ClickDlgButton(&d, 6118);
                ClickDlgButton(&d, IDCANCEL);
            });
            EXPECT_EQ(CMevrickDoc::ShowWarning(row.bit, row.callerText), WARNING_CANCELLED);
        }
        // Runs for rows without a Cancel button too: closing the box still reports
        // WARNING_CANCELLED there, although the user was offered only OK.
        prompts->ExpectDialog(row.templateId, [](CDialog& d) {
            ClickDlgButton(&d, 6118);
            d.reject();   // Esc, the close box
        });
        EXPECT_EQ(CMevrickDoc::ShowWarning(row.bit, row.callerText), WARNING_CANCELLED);
        EXPECT_EQ(Mask(), 0x1u);
    }
}

TEST_F(WarningsTest, BitsWithoutABoxOfTheDispatcherAreNeverShown)
{
    // The mask is 0, so a refusal cannot come from a warning that is switched off. 0x18 combines
    // 0x8 and 0x10, each of which has a box of its own, which shows that the value is matched as a
    // whole and not bit by bit.
    for (DWORD bit : {0x1u, 0x4u, 0x40000u, 0x3u, 0x18u, 0x100000u, 0x0u}) {
        app->m_dwWarningMask = 0;
        EXPECT_EQ(CMevrickDoc::ShowWarning(bit, "x"), WARNING_NOT_SHOWN) << bit;
    }
}

// Two bits are in play: 0x1 holds the answer, set for Yes and clear for No, and 0x2 holds the
// check box. Starting from 0x1, Yes with the tick gives 0x3, while No with the tick clears 0x1 and
// leaves 0x2.
TEST_F(WarningsTest, ApplyChangesRemembersTheAnswerAndItsCheckBox)
{
    struct Case { int button; bool check; DWORD mask; } cases[] = {
        {IDYES, false, 0x1}, {IDYES, true, 0x3}, {IDNO, false, 0x0}, {IDNO, true, 0x2},
    };
    for (const Case& c : cases) {
        app->m_dwWarningMask = 0x1;
        prompts->ExpectDialog(6151, [&](CDialog& d) {
            EXPECT_EQ(d.windowTitle(), "Apply changes?");
            EXPECT_EQ(GetDlgItemAs<QCheckBox>(&d, 6118)->text(), "&Don't tell me about this again. (See Help for operation)");
            const QStringList labels = Labels(d);
            for (const char* t : {"Your changes have not been applied.", "Yes to apply and proceed.",
                                  "No to undo changes and proceed."})
                EXPECT_TRUE(labels.contains(t)) << t;
            if (c.check)
                ClickDlgButton(&d, 6118);
            ClickDlgButton(&d, c.button);
        });
        // Both Yes and No return WARNING_ACCEPTED, so a caller has to read the answer from the
        // mask; only Cancel has a result of its own.
        EXPECT_EQ(CMevrickDoc::ShowWarning(WARN_COMP_DATA), WARNING_ACCEPTED);
        EXPECT_EQ(Mask(), c.mask) << c.button << c.check;
    }
    // Even with the box ticked, Cancel keeps both the old answer and the old setting.
    app->m_dwWarningMask = 0x1;
    prompts->ExpectDialog(6151, [](CDialog& d) {
        ClickDlgButton(&d, 6118);
        ClickDlgButton(&d, IDCANCEL);
    });
    EXPECT_EQ(CMevrickDoc::ShowWarning(WARN_COMP_DATA), WARNING_CANCELLED);
    EXPECT_EQ(Mask(), 0x1u);
}

TEST_F(WarningsTest, ApplyChangesOffersTheRememberedAnswerFirstAndOpensItsHelp)
{
    const QString help = env.path("help/korvane.html");
    // Opening for writing creates an empty file, and the temporary object closes it again at the
    // end of the statement.
    QFile(help).open(QIODevice::WriteOnly);
    SetUserSetting("Korvane/HTMLHelpFile", help);
    for (DWORD mask : {0x1u, 0x0u}) {
        app->m_dwWarningMask = mask;
        prompts->ExpectDialog(6151, [&](CDialog& d) {
            // The remembered answer picks the default button and the focus: mask 0x1 gives Yes and
            // mask 0x0 gives No.
            const int preferred = mask ? IDYES : IDNO;
            EXPECT_TRUE(GetDlgItemAs<QPushButton>(&d, preferred)->isDefault());
            EXPECT_EQ(d.focusWidget(), GetDlgItem(&d, preferred));
            // Help leaves the box open, so it has to be closed separately before ShowWarning can
            // return.
            ClickDlgButton(&d, 9);
            d.reject();
        });
        CMevrickDoc::ShowWarning(WARN_COMP_DATA);
    }
    // One help call is expected from each of the two passes. The ASSERT also protects the index on
    // the next line.
    ASSERT_EQ(helpShown.size(), 2);
    EXPECT_EQ(helpShown[0].second, 6151);
}

// Two warnings share template 6695 and differ in the buttons they show, so the template id alone
// does not say how the box can be answered.
TEST_F(WarningsTest, TheMissingFileBoxShowsOnlyOkTheDuplicateTemplateBoxItsAcceptButtonAndCancel)
{
    app->m_dwWarningMask = 0x1;
    prompts->ExpectDialog(6695, [](CDialog& d) {
        EXPECT_TRUE(Shown(d, IDOK));
        EXPECT_FALSE(Shown(d, 6757));
        EXPECT_FALSE(Shown(d, IDCANCEL));
        ClickDlgButton(&d, IDOK);
    });
    EXPECT_EQ(CMevrickDoc::ShowWarning(WARN_INVALID_PROGRAM_FILE, kMissingFile), WARNING_ACCEPTED);
    prompts->ExpectDialog(6695, [](CDialog& d) {
        EXPECT_FALSE(Shown(d, IDOK));
        EXPECT_TRUE(Shown(d, 6757));
        EXPECT_EQ(GetDlgItemText(&d, 6757), "OK");
        EXPECT_TRUE(Shown(d, IDCANCEL));
        ClickDlgButton(&d, IDCANCEL);
    });
    EXPECT_EQ(CMevrickDoc::ShowWarning(WARN_DUPLICATE_REPORT_TEMPLATE, kDuplicate), WARNING_CANCELLED);
}

// This box is opened by its own DoModal and not through ShowWarning, yet ticking it and pressing
// OK sets its bit in the same way.
TEST_F(WarningsTest, TheSaveAsDefaultBoxIsShownByItsCallersWithTheSameRule)
{
    app->m_dwWarningMask = 0x1;
    CSaveAsDefaultWarning box;
    prompts->ExpectDialog(6850, [](CDialog& d) {
        EXPECT_TRUE(Labels(d).contains("Using \"Save As Default\" also causes the data to be accepted for the entire "
                                       "component. Do you want to continue?"));
        ClickDlgButton(&d, 6118);
        ClickDlgButton(&d, IDOK);
    });
    EXPECT_EQ(box.DoModal(), IDOK);
    EXPECT_TRUE(CMevrickDoc::IsWarningBitSet(WARN_SAVE_AS_DEFAULT));
    // ShowWarning opens nothing for this bit, and so no dialog is queued for the call.
    EXPECT_EQ(CMevrickDoc::ShowWarning(WARN_SAVE_AS_DEFAULT), WARNING_NOT_SHOWN);
}
