// The library search constraints page, driven through its controls and grids: the checks of OK
// with their messages, the elements list, the grids' records, row deletes, the peak kind, Cancel
// and the leave question, and what survives a save.
#include "QualPageFixture.h"

#include "tests/suite/grid/GridUser.h"

#include "qual/CQualConstraintsView.h"
#include "resources/ProgramsTemplates.h"
#include "resources/WarningTemplates.h"
#include "services/CMevrickSession.h"
#include "services/WarningBits.h"
#include "suite/grid/CGridPopupMenu.h"
#include "suite/grid/COcxGridCtrl.h"
#include "suite/methodmodel/CConstraints.h"
#include "suite/methodmodel/CLibrarySearchOptions.h"
#include "suite/shareddialogs/DefaultSettings.h"

#include <QApplication>
#include <QDir>
#include <QRegularExpression>

#include <set>

using namespace grid_user;

namespace {
using K = CQualConstraintsView;

// Opening line of the messages about rows that contradict each other; the cases append the element
// and the two conditions to it. The texts are compared as a whole, so line breaks and blanks
// count.
const QString kWithin = "There is a contradiction within the 'Individual element' grid.\n";
const QString kAgainst = "There is a contradiction between the 'Individual element' grid and the 'Elements in compound' group.\n";

// "C>2", "N<0", "Cl=1", ">3" (a blank element).
CIndividualConstraint Element(const QString& text)
{
    // Splits the text into symbol, sign and number. The symbol may be empty, which is how a row
    // with a blank element is written. A text that does not match fails the test but still returns
    // a constraint, as an ASSERT cannot be used in a function that returns a value.
    const QRegularExpressionMatch m = QRegularExpression("^([A-Za-z]*)([<>=])(\\d+)$").match(text);
    EXPECT_TRUE(m.hasMatch()) << text.toStdString();
    CIndividualConstraint c;
    c.Element(m.captured(1));
    // The position in this string is the stored code: '>' is 0, '<' is 1 and '=' is 2, the same
    // order as the grid's condition list. "H<40" gives condition 1 and value 40.
    c.Condition = QString("><=").indexOf(m.captured(2));
    c.Value = m.captured(3).toInt();
    return c;
}

// The type is the index in the absolute grid's list less one: -1 is <New>, 0 Normal, 1 Loss, 2
// Rank and 3 Maxmass. Nothing is checked here, so the cases can build rows that the page refuses.
CIonConstraint Ion(int type, int mz, int from, int to)
{
    CIonConstraint i;
    i.Type = type;
    i.Mz = mz;
    i.From = from;
    i.To = to;
    return i;
}

// Fixture for the constraints page. Edits live in the page's working copy, and records of grid
// changes wait in a batch held by the session; OK moves both into the document and its trail,
// Cancel drops both. Stored(), Queued() and History() let a test look at each stage by itself.
class ConstraintsPageTest : public QualPageTest
{
public:
    void TearDown() override
    {
        // The chooser is static and outlives the test, and the one left by Menu() refers to locals
        // of that call, so it is emptied before the base class tears down.
        CGridPopupMenu::SetChooser({});
        QualPageTest::TearDown();
    }

    // Opens a method with both constraint groups switched on and shows the page. "fill" works on
    // the constraints alone, "more" on the whole method, for settings that belong to other parts
    // such as the search options. Each call opens the method again, so a page pointer from an
    // earlier call should not be used afterwards.
    CQualConstraintsView* ShowConstraints(const std::function<void(CConstraints&)>& fill = {},
                                          const std::function<void(CProcMethod&)>& more = {})
    {
        OpenMethod([&](CProcMethod& m) {
            ConstraintsRecord& r = m.GetConstraints()->Record();
            r.ElementConstraintsOn = 1;
            r.MsPeakConstraintsOn = 1;
            // Both callbacks may be left out, and calling an empty std::function throws.
            if (fill)
                fill(*m.GetConstraints());
            if (more)
                more(m);
        });
        return ShowPage<CQualConstraintsView>(ID_PAGE_QUAL_CONSTRAINTS);
    }
    // What has been committed to the document, as against GetWorkingCopy(), which already shows
    // the pending edits.
    const CConstraints& Stored() const { return *Doc()->GetConstraints(); }
    static COcxGridCtrl* GridOf(QWidget* page, int id) { return GetDlgItemAs<COcxGridCtrl>(page, id); }
    static CDBHistoryArray* Batch() { return SessionHistoryBatch(CMevrickSession::BATCH_CONSTRAINT_GRID); }
    static QStringList Queued()
    {
        // Flattens each waiting record to "item|old|new|action|number1|number2", the layout the
        // tests also expect from HistoryWithActions(), so queued and written records can be
        // compared in the same form.
        QStringList out;
        for (const DBHistoryRecord& r : *Batch())
            out << QStringList({r.item, r.oldValue, r.newValue, r.action, r.number1, r.number2}).join('|');
        return out;
    }
    // A change that leaves the constraints as they were, so that OK is on offer.
    static void MakePending(QWidget* page)
    {
        // Clicking the option that is already chosen marks the page as modified without changing a
        // value. A refusal or an event seen afterwards therefore comes from the constraints given
        // and not from this click.
        ClickDlgButton(page, IsDlgButtonChecked(page, K::IDC_SOME) ? K::IDC_SOME : K::IDC_ALL);
        ASSERT_TRUE(IsDlgItemEnabled(page, K::IDC_ACCEPT));
    }
    // Opens the grid's context menu on a cell, notes the greyed items and chooses one.
    std::set<UINT> Menu(COcxGridCtrl* ctrl, int row, int col, UINT choose = 0)
    {
        std::set<UINT> greyed;
        // The chooser stands in for the user: it gets the greyed items when the menu opens and
        // returns the command to run. With the default of 0 no command is chosen, and the call
        // only reports what was greyed.
        CGridPopupMenu::SetChooser([&](const MenuDef&, const std::set<UINT>& disabled) {
            greyed = disabled;
            return choose;
        });
        ContextMenu(ctrl, row, col);
        // Lets pending events run, so that the effect of the chosen command can be checked on
        // return.
        Pump();
        return greyed;
    }
};
}

TEST_F(ConstraintsPageTest, OkRefusesInconsistentConstraintsWithOneMessageAndCommitsNothing)
{
    struct Case
    {
        const char* name;
        // Rows for one element must leave a whole number that fits them all: C>2 with C<4 leaves
        // 3, while C>2 with C<3 leaves none. Two '=' rows are refused as well. A single row is not
        // held to this, so C>99 passes alone and is refused once C>5 joins it.
        QStringList elements;
        // The listed elements are checked against the grid. With All, no listed element may be set
        // to zero, by C=0 or C<1. With Some, this is refused only when every listed element is
        // zero. An element the grid requires, by C>0 or C=1, must be listed, but C<5 also allows
        // zero and so passes. An empty list turns these checks off.
        const char* listed;   // as stored, blanks between the symbols
        int mode;             // 0 All, 1 Some
        // The limits depend on the type: m/z runs from 0 to 64 for a loss and from 1 to 2000 for a
        // normal peak, and a rank ends at 16. From may equal To but not exceed it.
        QList<CIonConstraint> ions;
        // For relative peaks the limits also depend on the row: the first row's To stops at 100,
        // while in the second row a To of 1000 passes and From stops at 999.
        int peakType;         // 0 Absolute, 1 Relative
        QString message;      // empty: accepted
    };
    // An acceptable row, put first where a case needs its own row to be the second one.
    const CIonConstraint normal = Ion(0, 77, 5, 50);
    const QString none;
    // Several cases hold two faults to pin down which is reported. A value below zero comes before
    // a contradiction: N<0 is named although C=2 and C=3 stand above it. A contradiction comes
    // before a blank element, even when the blank row is the first. For the peaks, the limits of
    // all rows come before the types, so the second row's m/z of 0 is named ahead of the first
    // row's <New>.
    const Case cases[] = {
        {"no element constraints", {}, "", 0, {}, 0, none},
        {"two equals", {"C=2", "C=3"}, "", 0, {}, 0, kWithin + "Element: 'C'.\nContradiction: '=' and '='."},
        {"three equals", {"C=2", "C=1", "C=3"}, "", 0, {}, 0, kWithin + "Element: 'C'.\nContradiction: '=' and '='."},
        {"a gap", {"C>2", "C<4"}, "", 0, {}, 0, none},
        {"no gap", {"C>2", "C<3"}, "", 0, {}, 0, kWithin + "Element: 'C'.\nContradiction: '<' and '>'."},
        {"equal at less", {"C=3", "C<3"}, "", 0, {}, 0, kWithin + "Element: 'C'.\nContradiction: '<' and '='."},
        {"equal at greater", {"C=3", "C>3"}, "", 0, {}, 0, kWithin + "Element: 'C'.\nContradiction: '>' and '='."},
        {"above 99", {"C>99", "C>5"}, "", 0, {}, 0, kWithin + "Element: 'C'.\nContradiction: '<' and '>'."},
        {"99 alone", {"C>99"}, "", 0, {}, 0, none},
        {"below zero first", {"H>1", "C=2", "C=3", "N<0"}, "", 0, {}, 0,
         "The entry, 'N < 0' in the 'Individual element' grid, is invalid"},
        {"all, less than one", {"C<1"}, "C", 0, {}, 0,
         kAgainst + "Element: 'C'.\nContradiction: 'C < 1' in grid but listed in the edit field with 'All' selected."},
        {"all, equal zero", {"C=0"}, "C", 0, {}, 0,
         kAgainst + "Element: 'C'.\nContradiction: 'C = 0' in grid but listed in the edit field with 'All' selected."},
        {"some, one zero", {"C<1"}, "C H", 1, {}, 0, none},
        {"some, all zero", {"C=0", "H<1"}, "C H", 1, {}, 0,
         kAgainst + "'Some' is selected but all the elements listed in the edit field have been set to zero in the grid"},
        {"present, not listed", {"C>0"}, "H", 0, {}, 0,
         kAgainst + "Element: 'C'.\nContradiction: 'C' specified as present in the grid but not listed in the edit field."},
        {"one, not listed", {"C=1"}, "H", 1, {}, 0,
         kAgainst + "Element: 'C'.\nContradiction: 'C' specified as present in the grid but not listed in the edit field."},
        {"fewer than five, not listed", {"C<5"}, "H", 0, {}, 0, none},
        {"no list", {"C>0"}, "", 0, {}, 0, none},
        {"the issue's example", {"C>2", "H<40"}, "C H", 0, {normal}, 0, none},
        {"blank element", {"C>1", ">2"}, "", 0, {}, 0,
         "One or more Elements are blank in the Individual Elements grid.  A valid Element is required in all rows."},
        {"contradiction before blank", {">2", "C=2", "C=3"}, "", 0, {}, 0,
         kWithin + "Element: 'C'.\nContradiction: '=' and '='."},
        {"loss at 0", {}, "", 0, {Ion(1, 0, 5, 50)}, 0, none},
        {"loss at 65", {}, "", 0, {Ion(1, 65, 5, 50)}, 0, "The 'm/z' value must be in the range 0 - 64."},
        {"normal at 0", {}, "", 0, {Ion(0, 0, 5, 50)}, 0, "The 'm/z' value must be in the range 1 - 2000."},
        {"rank from 17", {}, "", 0, {Ion(2, 100, 17, 10)}, 0, "The 'From' value can not be greater than 16."},
        {"rank to 17", {}, "", 0, {Ion(2, 100, 1, 17)}, 0, "The 'To' value can not be greater than 16."},
        {"from above to", {}, "", 0, {Ion(3, 100, 60, 50)}, 0, "The 'From' value can not be greater then the 'To' value."},
        {"relative row 1 to 101", {}, "", 0, {Ion(0, 100, 5, 101)}, 1, "The 'To' value can not be greater than 100."},
        {"relative row 2 to 1000", {}, "", 0, {normal, Ion(0, 100, 5, 1000)}, 1, none},
        {"relative row 2 from 1000", {}, "", 0, {normal, Ion(0, 100, 1000, 1000)}, 1,
         "The 'From' value can not be greater than 999."},
        {"type new", {}, "", 0, {normal, Ion(-1, 100, 5, 50)}, 0,
         "One or more of the Types are invalid in the Mass Spectral Peak Constraints grid.  The Type <New> is not valid."},
        {"limits before types", {}, "", 0, {Ion(-1, 100, 5, 50), Ion(0, 0, 5, 50)}, 0,
         "The 'm/z' value must be in the range 1 - 2000."},
    };
    for (const Case& c : cases) {
        // The checks below do not stop the loop when they fail, so the case name is needed to tell
        // which entry a failure belongs to.
        SCOPED_TRACE(c.name);
        CConstraints filled;
        CQualConstraintsView* page = ShowConstraints([&](CConstraints& k) {
            for (const QString& e : c.elements)
                k.AddIndConstraint(Element(e));
            for (const CIonConstraint& i : c.ions)
                k.AddIonConstraint(i);
            k.ElementInCompound(c.listed);
            k.Record().ElementsInCompoundMode = c.mode;
            k.Record().MsPeakConstraintType = c.peakType;
            // Copied last, when every field has been set, so that it is the complete state to
            // compare with after OK.
            filled = k;
        });
        ASSERT_NE(page, nullptr);
        // The event list grows over the whole loop, so each case looks at the difference from this
        // snapshot and not at the total.
        const QStringList eventsBefore = Events();
        MakePending(page);
        // An accepted case registers no message, so the expectation and the click together cover
        // both outcomes.
        if (!c.message.isEmpty())
            prompts->ExpectMessage(IDOK, c.message);
        ClickDlgButton(page, K::IDC_ACCEPT);
        EXPECT_EQ(page->IsModified(), !c.message.isEmpty());
        EXPECT_EQ(page->IsApplyComplete(), c.message.isEmpty());
        // Holds for accepted cases as well, because MakePending() changes no value; for the same
        // reason the trail stays empty either way.
        EXPECT_EQ(Stored(), filled);
        EXPECT_TRUE(History().isEmpty());
        // An accepted OK logs the event even though no value changed; a refused one logs nothing.
        EXPECT_EQ(Events().count("Qual Constraints parameters changed") - eventsBefore.count("Qual Constraints parameters changed"),
                  c.message.isEmpty() ? 1 : 0);
        // A refused page keeps its pending edits, and the next case opens the method again, so
        // they are dropped first.
        if (!c.message.isEmpty())
            ClickDlgButton(page, K::IDC_DISCARD);
    }
}

TEST_F(ConstraintsPageTest, TheElementsListIsShownWithTheSeparatorAndStoredWithBlanks)
{
    // Three blanks in the stored text still show as one separator.
    CQualConstraintsView* page = ShowConstraints([](CConstraints& k) { k.ElementInCompound("C   N"); });
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(GetDlgItemText(page, K::IDC_ELEMENTS), "C,N");
    EXPECT_TRUE(IsDlgItemEnabled(page, K::IDC_CLEAR_ELEMENTS));

    // Leaving the field tidies the text: the blank after the comma and the empty entry between two
    // commas disappear.
    Type(page, K::IDC_ELEMENTS, "C, H,,Cl");
    Leave(page, K::IDC_ELEMENTS);
    EXPECT_EQ(GetDlgItemText(page, K::IDC_ELEMENTS), "C,H,Cl");

    // Symbols are case-sensitive, so "c" is refused next to a valid "C". The text is not tidied or
    // reset, and the focus returns to the field so that the user can correct it.
    Type(page, K::IDC_ELEMENTS, "C,c");
    prompts->ExpectMessage(IDOK, "The element 'c' is invalid");
    Leave(page, K::IDC_ELEMENTS);
    EXPECT_EQ(GetDlgItemText(page, K::IDC_ELEMENTS), "C,c");
    EXPECT_EQ(QApplication::focusWidget(), GetDlgItem(page, K::IDC_ELEMENTS));
    Tabs(page)->ClickTab(2);
    Pump();
    EXPECT_EQ(Frame()->GetActiveFormView(), page) << "refused without a message";
    // OK checks the field again and repeats the message; the list in the document stays at C and
    // N, and no record is written.
    prompts->ExpectMessage(IDOK, "The element 'c' is invalid");
    ClickDlgButton(page, K::IDC_ACCEPT);
    EXPECT_EQ(Stored().ElementInCompound(), "C N");
    EXPECT_TRUE(History().isEmpty());

    // OK is clicked without Leave() this time, and the same tidying has to take place, here with a
    // blank at the end too.
    Type(page, K::IDC_ELEMENTS, "C, H,,Cl ");
    ClickDlgButton(page, K::IDC_ACCEPT);
    EXPECT_EQ(Stored().ElementInCompound(), "C H Cl");
    EXPECT_EQ(GetDlgItemText(page, K::IDC_ELEMENTS), "C,H,Cl");
    // The trail uses the shown form with separators, while the document stores the symbols with
    // blanks between them.
    EXPECT_EQ(HistoryWithActions(), QStringList({"Qual: Elements in compound list|C,N|C,H,Cl|Edit|NA|NA"}));

    // Clearing is an ordinary pending edit: the field empties and its button greys at once, but
    // the page still waits for OK.
    ClickDlgButton(page, K::IDC_CLEAR_ELEMENTS);
    EXPECT_EQ(GetDlgItemText(page, K::IDC_ELEMENTS), "");
    EXPECT_FALSE(IsDlgItemEnabled(page, K::IDC_CLEAR_ELEMENTS));
    EXPECT_TRUE(page->IsModified());
}

TEST_F(ConstraintsPageTest, TheElementGridQueuesOneRecordPerChangeAndCancelDropsThemAll)
{
    CQualConstraintsView* page = ShowConstraints();
    ASSERT_NE(page, nullptr);
    COcxGridCtrl* grid = GridOf(page, K::IDC_ELEMENT_GRID);
    // An empty grid still has one row, the new row, in which typing creates an item.
    ASSERT_EQ(grid->rowCount(), 1);
    const char* label = "Qual Element constraints: Element  Condition  Value";

    // A symbol must be a known element in its exact spelling: "cl" and "CL" fail on their case,
    // "J" is no element.
    for (const char* refused : {"cl", "J", "CL"}) {
        prompts->ExpectMessage(IDOK, "An invalid element was entered, please correct before continuing.");
        // The qualified name picks the grid helper, which takes a row and a column; plain Type()
        // in these tests fills a dialog control.
        ASSERT_TRUE(grid_user::Type(grid, 0, 0, refused));
    }
    EXPECT_EQ(page->GetWorkingCopy()->NumIndividualConstraints(), 0) << "a refused element adds nothing";
    EXPECT_TRUE(Queued().isEmpty());
    EXPECT_FALSE(page->IsModified());

    ASSERT_TRUE(grid_user::Type(grid, 0, 0, "Cl"));
    EXPECT_EQ(grid->rowCount(), 2) << "a new row follows";
    // Values are whole numbers, and the fraction is cut off rather than rounded: 4.9 becomes 4.
    ASSERT_TRUE(grid_user::Type(grid, 0, 2, "4.9"));
    EXPECT_EQ(Text(grid, 0, 2), "4");
    EXPECT_EQ(ListOf(grid, 0, 1), QStringList({" > ", " < ", " = "}));
    ASSERT_TRUE(Pick(grid, 0, 1, 1));
    ASSERT_TRUE(Pick(grid, 1, 1, 2));   // the new row: an item with a blank element, no new row
    EXPECT_EQ(grid->rowCount(), 2);
    EXPECT_TRUE(page->IsModified());
    // The typed element turns the new row into an item, so it is an Add whose old text is the new
    // row's default, a blank element with "> 0". The value and the condition then give an Edit
    // each, every one starting from the text the previous one ended with. The pick in the second
    // row is an Add again, numbered 2.
    EXPECT_EQ(Queued(), QStringList({QString(label) + "|  >  0|Cl  >  0|Add|1|1", QString(label) + "|Cl  >  0|Cl  >  4|Edit|1|1",
                                     QString(label) + "|Cl  >  4|Cl  <  4|Edit|1|1", QString(label) + "|  >  0|  =  0|Add|2|2"}));

    ClickDlgButton(page, K::IDC_DISCARD);
    EXPECT_TRUE(Queued().isEmpty());
    EXPECT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(Text(grid, 0, 0), "");
    EXPECT_EQ(Stored().NumIndividualConstraints(), 0);
    // Shows that the queue was emptied and not merely hidden: if a record had stayed behind, this
    // OK would write it to the trail.
    MakePending(page);
    ClickDlgButton(page, K::IDC_ACCEPT);
    EXPECT_TRUE(History().isEmpty()) << "nothing of the cancelled edits reaches the trail";
}

TEST_F(ConstraintsPageTest, DeletedRowsAreRecordedHighestFirstEachNamingItsRow)
{
    CQualConstraintsView* page = ShowConstraints([](CConstraints& k) {
        for (const char* e : {"C>1", "H<40", "N=2", "O>0", "S<3"})
            k.AddIndConstraint(Element(e));
        k.AddIonConstraint(Ion(1, 18, 5, 50));
    });
    ASSERT_NE(page, nullptr);
    COcxGridCtrl* grid = GridOf(page, K::IDC_ELEMENT_GRID);
    // Five items and the new row below them.
    ASSERT_EQ(grid->rowCount(), 6);

    // The menu on the new row offers no delete; five items leave no room to insert.
    std::set<UINT> greyed = Menu(grid, 5, 0);
    EXPECT_TRUE(greyed.count(ID_GRID_DELETE_ROWS));
    EXPECT_TRUE(greyed.count(ID_GRID_INSERT_ROW));

    // Rows count from 0 here, so this selects H, N and O, while the trail numbers the same rows 2,
    // 3 and 4.
    SelectRows(grid, 1, 3);
    greyed = Menu(grid, 1, 0, ID_GRID_DELETE_ROWS);
    EXPECT_FALSE(greyed.count(ID_GRID_DELETE_ROWS));
    EXPECT_EQ(page->GetWorkingCopy()->NumIndividualConstraints(), 2);
    EXPECT_EQ(grid->rowCount(), 3);
    // S has moved up from row 4 to row 1, directly below C.
    EXPECT_EQ(Text(grid, 1, 0), "S");

    // Delete on a selection that ends on the new row deletes the rows above it only; on the new
    // row alone it beeps.
    SelectRows(grid, 1, 2);
    ReleaseKey(grid, Qt::Key_Delete);
    EXPECT_EQ(page->GetWorkingCopy()->NumIndividualConstraints(), 1);
    const int beeps = prompts->Beeps();
    // With S gone, row 1 is the new row itself, so there is nothing to delete. The beeps are
    // compared with a count taken just before, as earlier steps may have added some.
    SelectRows(grid, 1, 1);
    ReleaseKey(grid, Qt::Key_Delete);
    EXPECT_EQ(prompts->Beeps(), beeps + 1);
    EXPECT_EQ(page->GetWorkingCopy()->NumIndividualConstraints(), 1);

    COcxGridCtrl* ions = GridOf(page, K::IDC_ABSOLUTE_GRID);
    // The selection again runs from the only item into the new row; the menu command treats it as
    // the key does.
    SelectRows(ions, 0, 1);
    Menu(ions, 0, 0, ID_GRID_DELETE_ROWS);
    EXPECT_EQ(page->GetWorkingCopy()->NumIonConstraints(), 0);

    ClickDlgButton(page, K::IDC_ACCEPT);
    const char* label = "Qual Element constraints: Element  Condition  Value|";
    // Deleting from the bottom up keeps each number true to the row the user saw: O 4, N 3, H 2. S
    // was row 5 at the start but is recorded as 2, its place when it was deleted. Grid records
    // reach the trail in the order they were queued.
    EXPECT_EQ(HistoryWithActions(),
              QStringList({QString(label) + "O  >  0||Delete|4|NA", QString(label) + "N  =  2||Delete|3|NA",
                           QString(label) + "H  <  40||Delete|2|NA", QString(label) + "S  <  3||Delete|2|NA",
                           "Qual: Mass spectral peak constraints: Type  m/z  From  To|Loss 18  5  50||Delete|1|NA"}));
    EXPECT_EQ(Stored().NumIndividualConstraints(), 1);
    EXPECT_EQ(Stored().GetIndConstraint(0)->Element(), "C");
    EXPECT_EQ(Stored().NumIonConstraints(), 0);
}

TEST_F(ConstraintsPageTest, TheIonGridsOfferTheirTypesAndInsertRowQueuesAnAdd)
{
    CQualConstraintsView* page = ShowConstraints([](CConstraints& k) { k.AddIonConstraint(Ion(1, 77, 5, 50)); });
    ASSERT_NE(page, nullptr);
    COcxGridCtrl* grid = GridOf(page, K::IDC_ABSOLUTE_GRID);
    EXPECT_FALSE(Shown(page, K::IDC_RELATIVE_GRID));
    // The list starts with <New>, so an index here is one above the stored type: picking 1 sets
    // Normal, picking 2 sets Loss.
    EXPECT_EQ(ListOf(grid, 0, 0), QStringList({"<New>", "Normal", "Loss", "Rank", "Maxmass"}));
    ASSERT_TRUE(Pick(grid, 0, 0, 1));
    ASSERT_TRUE(grid_user::Type(grid, 0, 2, "5"));   // as it was: no record
    ASSERT_TRUE(grid_user::Type(grid, 0, 3, "60"));
    ASSERT_TRUE(Pick(grid, 1, 0, 2));     // the new row
    EXPECT_EQ(grid->rowCount(), 3) << "a new row follows a pick below six items";
    ASSERT_TRUE(grid_user::Type(grid, 2, 2, "7"));   // a number in the new row starts at the lowest mass
    // Inserts at row 1, so the picked Loss moves down and an item of type <New> takes its place.
    Menu(grid, 1, 0, ID_GRID_INSERT_ROW);
    const char* label = "Qual: Mass spectral peak constraints: Type  m/z  From  To|";
    // The texts differ by the way the change was made. A pick writes "Normal 77  5  50", a typed
    // number pads the columns more widely, the pick in the new row has NA as its old value, and
    // the inserted row names the peak kind and has NA as its first number. The comparison is
    // exact, so these blanks matter.
    EXPECT_EQ(Queued(), QStringList({QString(label) + "Loss 77  5  50|Normal 77  5  50|Edit|1|1",
                                     QString(label) + "Normal    77   5   50|Normal    77   5   60|Edit|1|1",
                                     QString(label) + "NA|Loss 0  0  0|Add|2|2",
                                     QString(label) + "<New>    0   0   0|<New>    0   7   0|Edit|3|3",
                                     "Qual: Absolute Mass spectral peak constraints: Type  m/z  From  To||<New>  0  0  0|Add|NA|2"}));
    // The four are the original row, the inserted one, the picked Loss and the row in which only a
    // number was typed.
    EXPECT_EQ(page->GetWorkingCopy()->NumIonConstraints(), 4);
    EXPECT_EQ(page->GetWorkingCopy()->GetIonConstraint(1)->Type, -1) << "inserted before the active row";
}

TEST_F(ConstraintsPageTest, SwitchingThePeakKindClearsTheGridOnlyWhenTheUserAgrees)
{
    CQualConstraintsView* page = ShowConstraints([](CConstraints& k) { k.AddIonConstraint(Ion(0, 77, 5, 50)); });
    ASSERT_NE(page, nullptr);
    ClickDlgButton(page, K::IDC_ABSOLUTE);   // the kind it is: nothing
    EXPECT_FALSE(page->IsModified());

    // Declining must undo the click as well: the old option is checked again, and the page does
    // not count as modified.
    prompts->ExpectDialog(IDD_WARN_CLEAR_MS_PEAK_CONSTRAINTS_GRID, IDCANCEL);
    ClickDlgButton(page, K::IDC_RELATIVE);
    EXPECT_TRUE(IsDlgButtonChecked(page, K::IDC_ABSOLUTE));
    EXPECT_FALSE(IsDlgButtonChecked(page, K::IDC_RELATIVE));
    EXPECT_EQ(page->GetWorkingCopy()->NumIonConstraints(), 1);
    EXPECT_TRUE(Queued().isEmpty());
    EXPECT_FALSE(page->IsModified());

    prompts->ExpectDialog(IDD_WARN_CLEAR_MS_PEAK_CONSTRAINTS_GRID, IDOK);
    ClickDlgButton(page, K::IDC_RELATIVE);
    EXPECT_TRUE(Shown(page, K::IDC_RELATIVE_GRID));
    EXPECT_FALSE(Shown(page, K::IDC_ABSOLUTE_GRID));
    EXPECT_EQ(page->GetWorkingCopy()->NumIonConstraints(), 0);
    // Rank and Maxmass are offered for absolute peaks but not for relative ones.
    EXPECT_EQ(ListOf(GridOf(page, K::IDC_RELATIVE_GRID), 0, 0), QStringList({"<New>", "Normal", "Loss"}));
    ClickDlgButton(page, K::IDC_ACCEPT);
    // The removal of all rows is one record with no row numbers, and it comes before the change of
    // kind that caused it.
    EXPECT_EQ(HistoryWithActions(),
              QStringList({"Qual: Mass spectral peak constraints|Delete all rows from Absolute Mass spectral peak "
                           "constraints||Delete|NA|NA",
                           "Qual: Mass spectral peak constraints|Absolute|Relative|Modify|NA|NA"}));
    EXPECT_EQ(Stored().Record().MsPeakConstraintType, 1);

    // Without constraints the grids swap at once, with no warning and no record.
    ClickDlgButton(page, K::IDC_ABSOLUTE);
    EXPECT_TRUE(Shown(page, K::IDC_ABSOLUTE_GRID));
    EXPECT_TRUE(Queued().isEmpty());
}

TEST_F(ConstraintsPageTest, AMolecularWeightSearchTakesTheRangesPlace)
{
    // The search option lives outside the constraints, so it is set through the second callback.
    // While it is on, a notice stands where the range controls would be.
    CQualConstraintsView* page =
        ShowConstraints({}, [](CProcMethod& m) { m.GetLibrarySearchOptions()->Record().SearchWithMW = 1; });
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(Shown(page, K::IDC_MW_NOTICE));
    for (int id : {K::IDC_MW_ENABLE, K::IDC_MW_RANGE_LABEL, K::IDC_MW_RANGE})
        EXPECT_FALSE(Shown(page, id)) << id;

    // The method is opened again without the option, and the range controls have to come back. The
    // range itself stays greyed until its check box is ticked.
    page = ShowConstraints();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(Shown(page, K::IDC_MW_NOTICE));
    EXPECT_TRUE(Shown(page, K::IDC_MW_RANGE));
    EXPECT_FALSE(IsDlgItemEnabled(page, K::IDC_MW_RANGE));
    ClickDlgButton(page, K::IDC_MW_ENABLE);
    EXPECT_TRUE(IsDlgItemEnabled(page, K::IDC_MW_RANGE));
    // A range that does not read commits nothing, as the leave question's apply runs OK.
    Type(page, K::IDC_MW_RANGE, "heavy");
    page->OnOK();
    // The check box was ticked before the bad range was typed, yet not even that setting gets
    // through: the commit takes everything or nothing.
    EXPECT_EQ(Stored().Record().MolecularWeightOn, 0);
    EXPECT_TRUE(History().isEmpty());
    EXPECT_EQ(Events().count("Qual Constraints parameters changed"), 0);
    EXPECT_TRUE(page->IsModified());
    // Both ends lose their fraction: 100.7 becomes 100 and 200.2 becomes 200.
    Type(page, K::IDC_MW_RANGE, "100.7-200.2");
    ClickDlgButton(page, K::IDC_ACCEPT);
    EXPECT_EQ(Stored().Record().MolecularWeightLow, 100);
    EXPECT_EQ(Stored().Record().MolecularWeightHigh, 200);
    EXPECT_EQ(Stored().Record().MolecularWeightOn, 1);
}

TEST_F(ConstraintsPageTest, NoToTheLeaveQuestionDropsTheQueuedRecordsWithTheEdits)
{
    CQualConstraintsView* page = ShowConstraints();
    ASSERT_NE(page, nullptr);
    // A single typed element is enough to queue a record and leave the page with a pending edit.
    ASSERT_TRUE(grid_user::Type(GridOf(page, K::IDC_ELEMENT_GRID), 0, 0, "C"));
    EXPECT_FALSE(Queued().isEmpty());
    // Two bits hold the remembered answer: WARN_COMP_DATA says that there is one, and
    // WARN_COMP_DATA_APPLY that it is "Yes". With the second bit cleared, leaving the page
    // discards without a question.
    CMevrickDoc::ClearWarningBits(WARN_COMP_DATA_APPLY);
    CMevrickDoc::SetWarningBits(WARN_COMP_DATA);   // answered "No" once and for all
    Tabs(page)->ClickTab(0);
    Pump();
    EXPECT_NE(Frame()->GetActiveFormView(), page);
    EXPECT_TRUE(Queued().isEmpty());
    EXPECT_EQ(Stored().NumIndividualConstraints(), 0);
    EXPECT_TRUE(History().isEmpty());
    // The bits are set through static calls and are not tied to this document, so they are cleared
    // to keep the answer from reaching other tests.
    CMevrickDoc::ClearWarningBits(WARN_COMP_DATA);
}

// Closing the program with grid edits pending, the remembered "Yes" applies them through OK:
// the queued records are written with the page's, before the save question.
TEST_F(ConstraintsPageTest, ClosingWithAYesAppliesTheGridEditsAndTheirRecords)
{
    CQualConstraintsView* page = ShowConstraints();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(grid_user::Type(GridOf(page, K::IDC_ELEMENT_GRID), 0, 0, "N"));
    CMevrickDoc::ClearWarningBits(WARN_COMP_DATA | WARN_COMP_DATA_APPLY);
    // With both bits set the remembered answer is "Yes", so closing applies the edits without the
    // leave question, and the save question is the only one to expect.
    CMevrickDoc::SetWarningBits(WARN_COMP_DATA | WARN_COMP_DATA_APPLY);
    // Answering with Cancel keeps the window and the document open, so that what the close applied
    // can still be looked at.
    prompts->ExpectMessage(IDCANCEL, "Save changes to qual.pmd?");
    Frame()->close();
    Pump();
    EXPECT_TRUE(Frame()->isVisible()) << "the save question was cancelled";
    EXPECT_EQ(Stored().NumIndividualConstraints(), 1);
    EXPECT_TRUE(Queued().isEmpty());
    // One record from the queue, and none besides it, since nothing outside the grid was changed.
    EXPECT_EQ(History(), QStringList({"Qual Element constraints: Element  Condition  Value|  >  0|N  >  0"}));
    CMevrickDoc::ClearWarningBits(WARN_COMP_DATA | WARN_COMP_DATA_APPLY);
    // The applied edit has left the document modified; resetting the flag keeps a later close from
    // asking about saving again.
    Doc()->SetModifiedFlag(false);
}

TEST_F(ConstraintsPageTest, ConstraintsSurviveSaveAndReopenAndSaveAsDefault)
{
    CQualConstraintsView* page = ShowConstraints();
    ASSERT_NE(page, nullptr);
    COcxGridCtrl* grid = GridOf(page, K::IDC_ELEMENT_GRID);
    // Typing the symbol creates the item with its defaults, "> 0", so C needs only its value to
    // become C>2, while H also needs its condition picked to become H<40.
    ASSERT_TRUE(grid_user::Type(grid, 0, 0, "C"));
    ASSERT_TRUE(grid_user::Type(grid, 0, 2, "2"));
    ASSERT_TRUE(grid_user::Type(grid, 1, 0, "H"));
    ASSERT_TRUE(Pick(grid, 1, 1, 1));
    ASSERT_TRUE(grid_user::Type(grid, 1, 2, "40"));
    COcxGridCtrl* ions = GridOf(page, K::IDC_ABSOLUTE_GRID);
    ASSERT_TRUE(Pick(ions, 0, 0, 1));
    ASSERT_TRUE(grid_user::Type(ions, 0, 1, "77"));
    ASSERT_TRUE(grid_user::Type(ions, 0, 2, "5"));
    ASSERT_TRUE(grid_user::Type(ions, 0, 3, "50"));
    Type(page, K::IDC_ELEMENTS, "C,H");
    ClickDlgButton(page, K::IDC_SOME);
    ClickDlgButton(page, K::IDC_FRAGMENT_ENABLE);
    Type(page, K::IDC_FRAGMENT, "benz");
    ClickDlgButton(page, K::IDC_DATABASES_ENABLE);
    ClickDlgButton(page, K::IDC_NIH);
    ClickDlgButton(page, K::IDC_SAVE_AS_DEFAULT);   // applies first
    EXPECT_FALSE(page->IsModified());
    const QStringList history = History();
    // C gives two records, an Add for the symbol and an Edit for the value; H gives three, with
    // one more for its condition.
    EXPECT_EQ(history.filter("Qual Element constraints").size(), 5) << history.join("\n").toStdString();
    EXPECT_TRUE(history.contains("Qual: NIH database|Disabled|Enabled"));
    EXPECT_TRUE(history.contains("Qual: Elements in compound hit option|All|Some"));
    EXPECT_TRUE(history.contains("Qual: Fragment of compound name||benz"));
    Run(ID_FILE_SAVE);
    EXPECT_FALSE(Doc()->IsModified());

    // The answer for the file dialog has to be in place before the open command runs.
    prompts->ExpectFile(env.path("methods/qual.pmd"));
    Run(ID_FILE_OPEN);
    page = ShowPage<CQualConstraintsView>(ID_PAGE_QUAL_CONSTRAINTS);
    ASSERT_NE(page, nullptr);
    grid = GridOf(page, K::IDC_ELEMENT_GRID);
    // The two saved items and the new row, which is added for display and is not part of what was
    // saved.
    EXPECT_EQ(grid->rowCount(), 3);
    EXPECT_EQ(Text(grid, 1, 0), "H");
    EXPECT_EQ(Text(grid, 1, 1), " < ");
    EXPECT_EQ(Text(grid, 1, 2), "40");
    ions = GridOf(page, K::IDC_ABSOLUTE_GRID);
    EXPECT_EQ(Text(ions, 0, 0), "Normal");
    EXPECT_EQ(Text(ions, 0, 1), "77");
    EXPECT_EQ(GetDlgItemText(page, K::IDC_ELEMENTS), "C,H");
    EXPECT_TRUE(IsDlgButtonChecked(page, K::IDC_SOME));
    EXPECT_EQ(GetDlgItemText(page, K::IDC_FRAGMENT), "benz");
    EXPECT_TRUE(IsDlgButtonChecked(page, K::IDC_NIH));
    EXPECT_TRUE(IsDlgItemEnabled(page, K::IDC_CLEAR_ALL));

    // Read into a method of its own, so that the defaults are compared with what the document
    // holds and not with the page.
    CProcMethod fresh;
    ASSERT_TRUE(ReadDefaultProcMethod(&fresh));
    EXPECT_EQ(*fresh.GetConstraints(), Stored());
    EXPECT_EQ(Events().count("Qual Constraints parameters saved as default"), 1);
}

// Not a check: with MEVRICK_QUAL_SCREENSHOT naming a folder, saves the main window with the two
// library pages on show, their grids filled.
TEST_F(ConstraintsPageTest, Screenshot)
{
    const QString folder = qEnvironmentVariable("MEVRICK_QUAL_SCREENSHOT");
    // Skipping keeps ordinary runs from writing pictures and reports the test as skipped rather
    // than passed.
    if (folder.isEmpty())
        GTEST_SKIP() << "set MEVRICK_QUAL_SCREENSHOT to a folder";
    QDir().mkpath(folder);
    ShowConstraints([](CConstraints& k) {
        k.AddIndConstraint(Element("C>2"));
        k.AddIndConstraint(Element("H<40"));
        k.AddIonConstraint(Ion(0, 77, 5, 50));
        k.ElementInCompound("C H Cl");
    });
    // Attaches a run so that the window is not empty in the pictures, then calls up each page by
    // its command before grabbing the frame.
    Attach();
    Run(ID_PAGE_QUAL_CONSTRAINTS);
    EXPECT_TRUE(Frame()->grab().save(folder + "/constraints.png"));
    Run(ID_PAGE_QUAL_LIBRARY_SEARCH);
    EXPECT_TRUE(Frame()->grab().save(folder + "/library.png"));
}
