// The library search options page, driven through its controls: the enable rules, OK and its
// records, the user library name, the library search list dialog and what survives a save.
#include "QualPageFixture.h"

#include "qual/CLibrarySearchView.h"
#include "resources/WarningTemplates.h"
#include "suite/libutils/CLibrariesExDlg.h"
#include "suite/methodmodel/CConstraints.h"
#include "suite/methodmodel/CLibrarySearchOptions.h"
#include "suite/shareddialogs/DefaultSettings.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QListWidget>

namespace {
using L = CLibrarySearchView;
using D = CLibrariesExDlg;

// Gives each test a lab and a user library folder with known names, plus helpers that work the
// page and the library dialog as a user would.
class LibrarySearchPageTest : public QualPageTest
{
public:
    void SetUp() override
    {
        QualPageTest::SetUp();
        const QString lab = env.path("lab"), user = env.path("user");
        QDir().mkpath(lab);
        QDir().mkpath(user);
        // The lab folder is a system setting and the user folder a user setting. Both are in place
        // before a page is opened, so the page and the dialog find these folders.
        env.systemSettings()->setValue("Korvane/LibraryPath", lab);
        env.userSettings()->setValue("Korvane/UserLibraryPath", user);
        // Only the names matter, so the files stay empty. The upper-case extension of extra.MSP
        // checks that a user library is found whatever the case of its extension.
        for (const QString& f : {lab + "/mainlib.msp", lab + "/replib.msp", lab + "/drugs.msp", user + "/mine.msp",
                                 user + "/extra.MSP"}) {
            QFile file(f);
            file.open(QIODevice::WriteOnly);
        }
    }

    // `fill` changes the method before the page is shown, so the page loads those values as its
    // starting state and not as edits. The result can be null, which callers check first.
    CLibrarySearchView* ShowLibrary(const std::function<void(CProcMethod&)>& fill = {})
    {
        OpenMethod(fill);
        return ShowPage<CLibrarySearchView>(ID_PAGE_QUAL_LIBRARY_SEARCH);
    }
    const LibrarySearchRecord& Stored() const { return Doc()->GetLibrarySearchOptions()->Record(); }
    // Keeps the stored order, because the tests compare positions as well as names.
    QStringList StoredList() const
    {
        QStringList names;
        const CLibrarySearchOptions* o = Doc()->GetLibrarySearchOptions();
        for (int i = 0; i < o->NumSearchListItems(); ++i)
            names << *o->GetSearchListItem(i);
        return names;
    }
    // The library dialog: its search list made `names` (in that order), then OK or Cancel.
    void ExpectLibraryDialog(const QStringList& names, int button, bool saveAsDefault = false)
    {
        // The lambda runs later, when the dialog opens, so it copies its arguments. Call this
        // before the click that opens the dialog.
        prompts->ExpectDialog(D::IDD, [names, button, saveAsDefault](CDialog& d) {
            auto* list = GetDlgItemAs<QListWidget>(&d, D::IDC_SEARCH_LIST);
            // Removes the first row until none is left, so `names` describes the whole wanted list
            // and not a change to it. The loop relies on each Remove taking one row away.
            while (list->count()) {
                list->setCurrentRow(0);
                ClickDlgButton(&d, D::IDC_REMOVE);
            }
            auto* available = GetDlgItemAs<QListWidget>(&d, D::IDC_AVAILABLE);
            for (const QString& name : names) {
                // With the selection cleared, each Add moves a single name, and the search list
                // gets the order of `names`.
                available->clearSelection();
                const auto found = available->findItems(name, Qt::MatchExactly);
                // A name just removed from the search list must be available again exactly once. A
                // failure returns from this lambda only, not from the test.
                ASSERT_EQ(found.size(), 1) << name.toStdString();
                found.front()->setSelected(true);
                ClickDlgButton(&d, D::IDC_ADD);
            }
            if (saveAsDefault)
                ClickDlgButton(&d, D::IDC_SAVE_AS_DEFAULT);
            // Comes last because it closes the dialog; saving as default has to happen while the
            // dialog is still open.
            ClickDlgButton(&d, button);
        });
    }
    static QComboBox* UserLibrary(QWidget* page) { return GetDlgItemAs<QComboBox>(page, L::IDC_USER_LIBRARY); }
    // Sets the text in one go, so no key press is filtered, though the edit's maximum length still
    // applies. The signal is emitted by hand because setText gives none when the text is
    // unchanged.
    static void TypeUserLibrary(QWidget* page, const QString& name)
    {
        QComboBox* combo = UserLibrary(page);
        combo->lineEdit()->setText(name);
        emit combo->editTextChanged(name);
    }
};
}

// Starts with one condition failing, then breaks one condition at a time, so each check shows the
// effect of a single rule.
TEST_F(LibrarySearchPageTest, TheProbabilityThresholdCountsOnlyForAnIdentitySearchThatAppendsWithoutReverseSearch)
{
    CLibrarySearchView* page = ShowLibrary([](CProcMethod& m) {
        LibrarySearchRecord& r = m.GetLibrarySearchOptions()->Record();
        // Identity search and appending are already right for the threshold, which leaves reverse
        // search as the only reason for it to be disabled.
        r.SearchType = 0;
        r.AppendToUserLibrary = 1;
        r.ReverseSearch = 1;
    });
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(IsDlgItemEnabled(page, L::IDC_PROBABILITY)) << "loaded with reverse search on";
    EXPECT_TRUE(IsDlgItemEnabled(page, L::IDC_NORMAL));
    EXPECT_FALSE(IsDlgItemEnabled(page, L::IDC_SIMPLE));
    EXPECT_FALSE(IsDlgItemEnabled(page, L::IDC_MOLECULAR_WEIGHT));
    EXPECT_FALSE(IsDlgItemEnabled(page, L::IDC_DEFECT1));
    EXPECT_FALSE(IsDlgItemEnabled(page, L::IDC_ACCEPT));

    // Turns reverse search off. All three conditions now hold and the threshold opens.
    ClickDlgButton(page, L::IDC_REVERSE_SEARCH);
    EXPECT_TRUE(IsDlgItemEnabled(page, L::IDC_PROBABILITY));
    EXPECT_TRUE(page->IsModified());
    ClickDlgButton(page, L::IDC_APPEND);
    EXPECT_FALSE(IsDlgItemEnabled(page, L::IDC_PROBABILITY));
    EXPECT_FALSE(IsDlgItemEnabled(page, L::IDC_USER_LIBRARY));
    EXPECT_FALSE(IsDlgItemEnabled(page, L::IDC_MATCH_FACTOR));
    // Appending goes back on first, so that the similarity search alone accounts for the threshold
    // being disabled in the next check.
    ClickDlgButton(page, L::IDC_APPEND);
    ClickDlgButton(page, L::IDC_SIMILARITY);
    EXPECT_FALSE(IsDlgItemEnabled(page, L::IDC_PROBABILITY));
    EXPECT_TRUE(IsDlgItemEnabled(page, L::IDC_NEUTRAL_LOSS));
    EXPECT_FALSE(IsDlgItemEnabled(page, L::IDC_QUICK));
    ClickDlgButton(page, L::IDC_MASS_DEFECT);
    EXPECT_TRUE(IsDlgItemEnabled(page, L::IDC_MASS2));
}

// Changes six settings and puts a seventh back to its old value, then presses OK a second time
// with nothing really different.
TEST_F(LibrarySearchPageTest, OkWritesOneRecordPerChangedSettingAndAlwaysTheEvent)
{
    CLibrarySearchView* page = ShowLibrary();
    ASSERT_NE(page, nullptr);
    ClickDlgButton(page, L::IDC_SIMILARITY);
    ClickDlgButton(page, L::IDC_HYBRID);
    ClickDlgButton(page, L::IDC_REVERSE_SEARCH);
    ClickDlgButton(page, L::IDC_MASS_DEFECT);
    Type(page, L::IDC_DEFECT2, "250");
    Type(page, L::IDC_MAX_HITS, "12");
    // OK compares the final values with the method, so going from 0 to 700 and back to 0 leaves no
    // record.
    Type(page, L::IDC_MATCH_FACTOR, "700");
    Type(page, L::IDC_MATCH_FACTOR, "0");   // back as it was
    ClickDlgButton(page, L::IDC_ACCEPT);
    EXPECT_FALSE(page->IsModified());
    EXPECT_EQ(Stored().SearchType, 1);
    EXPECT_EQ(Stored().SimilarityMode, 1);
    EXPECT_EQ(Stored().ReverseSearch, 1);
    EXPECT_EQ(Stored().MassDefectOn, 1);
    EXPECT_EQ(Stored().Defect2, 250);
    EXPECT_EQ(Stored().MaxHits, 12.0);
    EXPECT_TRUE(Doc()->IsModified()) << "the records mark the method";
    // The records come in an order of their own, not in that of the edits: the number of hits was
    // typed last but stands before reverse search. The whole list is compared, so a new record or
    // a changed order fails here.
    EXPECT_EQ(HistoryWithActions(), QStringList({"Qual: Search type|Identity|Similarity|Modify|NA|NA",
                                                 "Qual: Similarity type|Simple|Hybrid|Modify|NA|NA",
                                                 "Qual: Max number of hits|10|12|Edit|NA|NA",
                                                 "Qual: Reverse search|Disabled|Enabled|Modify|NA|NA",
                                                 "Qual: Mass defects|Disabled|Enabled|Modify|NA|NA",
                                                 "Qual: Defect 2|300|250|Edit|NA|NA"}));
    EXPECT_EQ(Events().count("Qual Library Search parameters changed"), 1);

    // Nothing changed: the event alone.
    ClickDlgButton(page, L::IDC_IDENTITY);
    // Ends on the stored search type again, yet OK still runs and logs its event. The history
    // stays at six records while the event count goes from 1 to 2.
    ClickDlgButton(page, L::IDC_SIMILARITY);
    ClickDlgButton(page, L::IDC_ACCEPT);
    EXPECT_EQ(History().size(), 6);
    EXPECT_EQ(Events().count("Qual Library Search parameters changed"), 2);
}

// Covers two ways of committing nothing: an OK stopped by a field that does not read, and a Cancel
// of edits that all read.
TEST_F(LibrarySearchPageTest, AnOkWhoseFieldsDoNotAllReadAndCancelCommitNothing)
{
    CLibrarySearchView* page = ShowLibrary();
    ASSERT_NE(page, nullptr);
    // A copy, not a reference, so that the later comparison is with the settings as they were
    // before the OK.
    const CLibrarySearchOptions before = *Doc()->GetLibrarySearchOptions();
    // This change is valid by itself. It must still stay out of the method, because one unreadable
    // field holds back the whole page.
    ClickDlgButton(page, L::IDC_SIMILARITY);
    Type(page, L::IDC_MAX_HITS, "many");
    page->OnOK();   // as the leave question's apply runs it
    EXPECT_TRUE(*Doc()->GetLibrarySearchOptions() == before);
    EXPECT_TRUE(History().isEmpty());
    EXPECT_EQ(Events().count("Qual Library Search parameters changed"), 0);
    EXPECT_TRUE(page->IsModified());
    // The refusal has to be visible to the caller, as OnOK itself hands back nothing that is
    // checked here.
    EXPECT_FALSE(page->IsApplyComplete());
    // Makes the field readable again, so the Cancel below is tested on valid edits. The change of
    // search type is still pending at this point.
    Type(page, L::IDC_MAX_HITS, "10");

    Type(page, L::IDC_MOLECULAR_WEIGHT, "250");
    ClickDlgButton(page, L::IDC_APPEND);
    ClickDlgButton(page, L::IDC_DISCARD);
    // Cancel reloads the controls from the method and works out the enable states again: with
    // appending back to off, the user library is disabled too.
    EXPECT_EQ(GetDlgItemText(page, L::IDC_MOLECULAR_WEIGHT), "0");
    EXPECT_FALSE(IsDlgButtonChecked(page, L::IDC_APPEND));
    EXPECT_FALSE(IsDlgItemEnabled(page, L::IDC_USER_LIBRARY));
    EXPECT_FALSE(IsDlgItemEnabled(page, L::IDC_ACCEPT));
    EXPECT_FALSE(IsDlgItemEnabled(page, L::IDC_DISCARD));
    EXPECT_TRUE(History().isEmpty());
    EXPECT_FALSE(Doc()->IsModified());
}

// A refused name must leave the page modified and the method untouched, and a later good name must
// then carry everything that was pending.
TEST_F(LibrarySearchPageTest, TheUserLibraryNameIsCheckedOnOkAndARefusalAppliesNothing)
{
    CLibrarySearchView* page = ShowLibrary();
    ASSERT_NE(page, nullptr);
    ClickDlgButton(page, L::IDC_APPEND);
    prompts->ExpectMessage(IDOK, "User library cannot be empty.");
    ClickDlgButton(page, L::IDC_ACCEPT);
    EXPECT_TRUE(page->IsModified());
    EXPECT_FALSE(page->IsApplyComplete());
    // The focus goes to the field that has to be corrected.
    EXPECT_TRUE(UserLibrary(page)->hasFocus());

    struct Case
    {
        QString name;
        const char* message;   // empty: taken
    };
    // The refused names come first on purpose. The loop expects an empty stored name after each
    // refusal, which holds only until a name has been accepted. The lengths 51 and 50 stand on
    // either side of the limit.
    const Case cases[] = {
        {"lab/mine", "A user library name cannot contain any of the characters / \\ : * ? \" < > |."},
        {"back\\slash", "A user library name cannot contain any of the characters / \\ : * ? \" < > |."},
        {"pipe|d", "A user library name cannot contain any of the characters / \\ : * ? \" < > |."},
        {"up..there", "A user library name cannot contain \"..\"."},
        {QString(51, 'x'), "A user library name can have at most 50 characters."},
        {QString(50, 'x'), ""},
        {"My spectra 2", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        // Pasted text is not filtered as it is typed, and the edit's own limit is lifted here to
        // show that OK still refuses a longer name.
        UserLibrary(page)->lineEdit()->setMaxLength(100);
        TypeUserLibrary(page, c.name);
        if (*c.message)
            prompts->ExpectMessage(IDOK, c.message);
        ClickDlgButton(page, L::IDC_ACCEPT);
        EXPECT_EQ(page->IsModified(), *c.message != 0);
        EXPECT_EQ(Doc()->GetLibrarySearchOptions()->UserLibrary(), *c.message ? QString() : c.name);
    }
    const QStringList history = History();
    // Two names were accepted, giving two records. Appending stayed pending through the refusals
    // and was stored with the first accepted name, so it is recorded once.
    EXPECT_EQ(history.filter("Qual: User library").size(), 2) << history.join("\n").toStdString();
    EXPECT_EQ(history.filter("Qual: Append to library|Disabled|Enabled").size(), 1);

    // Appending off, an empty name is taken.
    ClickDlgButton(page, L::IDC_APPEND);
    TypeUserLibrary(page, QString());
    ClickDlgButton(page, L::IDC_ACCEPT);
    EXPECT_FALSE(page->IsModified());
}

// Checks what can be typed into the box and what its list offers, and that neither loading nor
// opening the list counts as an edit.
TEST_F(LibrarySearchPageTest, TheUserLibraryEditTakesNoForbiddenCharacterAndListsOnlyUserLibraries)
{
    CLibrarySearchView* page = ShowLibrary([](CProcMethod& m) { m.GetLibrarySearchOptions()->UserLibrary("mine"); });
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->IsModified()) << "showing the method's user library is no change";
    UserLibrary(page)->showPopup();
    UserLibrary(page)->hidePopup();
    EXPECT_FALSE(page->IsModified()) << "nor is filling the list";
    // Only a name was put into the method, so appending has to be switched on before the box can
    // be edited.
    ClickDlgButton(page, L::IDC_APPEND);
    QLineEdit* edit = UserLibrary(page)->lineEdit();
    edit->clear();
    edit->setFocus();
    // Sends one key press per character, since the filter works on typing. Of the nine characters
    // the four forbidden ones are dropped, which leaves "abcde".
    for (const QChar c : QString("a:b?c*d|e")) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &press);
    }
    EXPECT_EQ(edit->text(), "abcde");
    EXPECT_EQ(edit->maxLength(), 50);

    // Opening the list twice shows that refilling it adds no duplicates and does not replace the
    // typed text.
    for (int i = 0; i < 2; ++i) {
        UserLibrary(page)->showPopup();
        UserLibrary(page)->hidePopup();
    }
    QStringList entries;
    for (int i = 0; i < UserLibrary(page)->count(); ++i)
        entries << UserLibrary(page)->itemText(i);
    EXPECT_EQ(entries, QStringList({"extra", "mine"})) << "sorted, once each, the lab's libraries left out";
    EXPECT_EQ(edit->text(), "abcde") << "the typed name stays";
}

// The dialog's OK writes the list straight to the method, separately from the page's own OK. The
// steps build on each other, so their order matters.
TEST_F(LibrarySearchPageTest, TheSearchListGoesIntoTheMethodAtOnceAndEachChangedPositionIsRecorded)
{
    // InsertSearchListItem returns a pointer to the new entry, and the name is written through it.
    CLibrarySearchView* page = ShowLibrary([](CProcMethod& m) {
        *m.GetLibrarySearchOptions()->InsertSearchListItem(0) = "mainlib";
        *m.GetLibrarySearchOptions()->InsertSearchListItem(1) = "replib";
    });
    ASSERT_NE(page, nullptr);
    Type(page, L::IDC_MAX_HITS, "5");   // pending, and stays so

    struct Step
    {
        QStringList chosen;
        int button;
        QStringList records;   // "item|old|new|action|n1|n2" added by the step
    };
    // Lists are compared position by position, counted from 1. Adding "mine" as third gives NA and
    // 3, removing it gives 3 and NA, and putting "drugs" in place of "replib" gives 2 and 2. The
    // cancelled step adds nothing.
    const Step steps[] = {
        {{"mainlib", "replib", "mine"}, IDOK, {"Qual: Selected Libraries||mine|Add|NA|3"}},
        {{"mainlib", "replib"}, IDOK, {"Qual: Selected Libraries|mine||Delete|3|NA"}},
        {{"mainlib", "drugs"}, IDOK, {"Qual: Selected Libraries|replib|drugs|Modify|2|2"}},
        {{"drugs"}, IDCANCEL, {}},
    };
    QStringList expected;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.chosen.join(",").toStdString());
        ExpectLibraryDialog(s.chosen, s.button);
        ClickDlgButton(page, L::IDC_SEARCH_LIST);
        expected << s.records;
        // Compares the whole history so far, so a step that writes an extra record fails in that
        // step.
        EXPECT_EQ(HistoryWithActions(), expected);
    }
    EXPECT_EQ(StoredList(), QStringList({"mainlib", "drugs"}));
    EXPECT_EQ(Stored().SearchListCount, 2);
    EXPECT_EQ(Stored().MaxHits, 10.0) << "the page's own settings stay pending";
    EXPECT_TRUE(page->IsModified());
    EXPECT_EQ(Events().count("Library search list parameters saved as default"), 0);

    // Saved as default in the dialog, then cancelled: the event all the same.
    ExpectLibraryDialog({"replib"}, IDCANCEL, true);
    ClickDlgButton(page, L::IDC_SEARCH_LIST);
    EXPECT_EQ(Events().count("Library search list parameters saved as default"), 1);
    EXPECT_EQ(StoredList(), QStringList({"mainlib", "drugs"}));
}

// Cancel must put the check box back as if it had not been clicked. The second click asks again,
// so the first answer is not remembered.
TEST_F(LibrarySearchPageTest, SearchWithMWAsksFirstWhileTheConstraintsUseAMolecularWeight)
{
    CLibrarySearchView* page = ShowLibrary([](CProcMethod& m) { m.GetConstraints()->Record().MolecularWeightOn = 1; });
    ASSERT_NE(page, nullptr);
    prompts->ExpectDialog(IDD_WARN_MOLECULAR_WEIGHT_ENABLED, IDCANCEL);
    ClickDlgButton(page, L::IDC_SEARCH_WITH_MW);
    EXPECT_FALSE(IsDlgButtonChecked(page, L::IDC_SEARCH_WITH_MW));
    EXPECT_FALSE(page->IsModified());
    EXPECT_FALSE(IsDlgItemEnabled(page, L::IDC_MOLECULAR_WEIGHT));

    prompts->ExpectDialog(IDD_WARN_MOLECULAR_WEIGHT_ENABLED, IDOK);
    ClickDlgButton(page, L::IDC_SEARCH_WITH_MW);
    EXPECT_TRUE(IsDlgButtonChecked(page, L::IDC_SEARCH_WITH_MW));
    EXPECT_TRUE(IsDlgItemEnabled(page, L::IDC_MOLECULAR_WEIGHT));
    EXPECT_TRUE(page->IsModified());
}

// Follows the same settings along two ways out of the page, the saved method file and the stored
// defaults.
TEST_F(LibrarySearchPageTest, SettingsSurviveSaveAndReopenAndSaveAsDefault)
{
    CLibrarySearchView* page = ShowLibrary();
    ASSERT_NE(page, nullptr);
    ClickDlgButton(page, L::IDC_SIMILARITY);
    ClickDlgButton(page, L::IDC_NEUTRAL_LOSS);
    ClickDlgButton(page, L::IDC_REVERSE_SEARCH);
    ClickDlgButton(page, L::IDC_APPEND);
    TypeUserLibrary(page, "mine");
    Type(page, L::IDC_MASS1, "12.5");
    // The names are deliberately not in alphabetical order, so a list sorted on the way through
    // the file would be noticed.
    ExpectLibraryDialog({"replib", "mainlib", "mine"}, IDOK);
    ClickDlgButton(page, L::IDC_SEARCH_LIST);
    // Saving as default also commits the page, so the save that follows writes these settings
    // without a separate OK.
    ClickDlgButton(page, L::IDC_SAVE_AS_DEFAULT);   // applies first
    EXPECT_FALSE(page->IsModified());
    Run(ID_FILE_SAVE);
    EXPECT_FALSE(Doc()->IsModified());

    prompts->ExpectFile(env.path("methods/qual.pmd"));
    Run(ID_FILE_OPEN);
    // Opening the file loads the method anew, so the page is fetched again before its controls are
    // read.
    page = ShowPage<CLibrarySearchView>(ID_PAGE_QUAL_LIBRARY_SEARCH);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(IsDlgButtonChecked(page, L::IDC_SIMILARITY));
    EXPECT_TRUE(IsDlgButtonChecked(page, L::IDC_NEUTRAL_LOSS));
    EXPECT_TRUE(IsDlgButtonChecked(page, L::IDC_REVERSE_SEARCH));
    EXPECT_EQ(UserLibrary(page)->currentText(), "mine");
    EXPECT_EQ(GetDlgItemText(page, L::IDC_MASS1), "12.5");
    EXPECT_EQ(StoredList(), QStringList({"replib", "mainlib", "mine"}));

    // Filled from the stored defaults and not from the open document, so these checks fail if only
    // the method file was written.
    CProcMethod fresh;
    ASSERT_TRUE(ReadDefaultProcMethod(&fresh));
    EXPECT_EQ(fresh.GetLibrarySearchOptions()->Record().SimilarityMode, 2);
    EXPECT_EQ(fresh.GetLibrarySearchOptions()->UserLibrary(), "mine");
    EXPECT_EQ(Events().count("Qual Library Search parameters saved as default"), 1);
}
