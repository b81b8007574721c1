// The event list of the event-driven integrator: shown on the detection page, edited in the
// modeless event-list dialog beside it, its initial events calculated from the attached run.
#include "tests/quan/DetectionFixture.h"

#include "framework/CListCtrl.h"
#include "quan/CQuanGCDetectView.h"
#include "quan/CQuanLCDetectView.h"
#include "suite/methodmodel/CTirrelEventList.h"
#include "suite/rawfile/CRawfile.h"

#include "PwizReference.h"

#include <QComboBox>

namespace {
using G = CQuanGCDetectView;
using B = CQuanDetectViewBase;
using D = CTirrelDlg;
// Marks the dialog's own records in the history, and DialogRecords matches it whole. Its tail
// names the parts joined in the old and new values, as in "1.23:Peak Width:1.235".
const char* const kItem = "Quan Merrow event list: Time:Event:Value";

// Derives Timed from the op code: codes from 100 up are initial events and get 0, lower ones get
// 1. Event(100, 0.0, 0.2) is thus the initial peak width and Event(2, 2.0, 500.0) a threshold
// change at 2.00.
CTirrelEvent Event(int opCode, double time, double value)
{
    CTirrelEvent e;
    e.OpCode = opCode;
    e.Timed = opCode >= 100 ? 0 : 1;
    e.Time = time;
    e.Value = value;
    return e;
}

// Works page and dialog through their controls, then compares the places that have to agree: both
// lists, the method's stored events and the audit trail.
class EventListTest : public DetectionPageTest
{
public:
    // Algorithm 2 is the event-driven one, whose page opens the event list. The tests address rows
    // and stored events by position, so they pass initial events first and timed ones after.
    G* ShowMerrow(std::initializer_list<CTirrelEvent> events)
    {
        return ShowDetection<G>(kGC, [&](CComponentIO& c) {
            c.Record().IdentificationType = 1;
            c.Record().PeakDetectionAlgorithm = 2;
            for (const CTirrelEvent& e : events)
                c.TirrelEventList().Add(e);
        });
    }
    // Reads the dialog straight after the click, without pumping messages, so the button has to
    // create it before the click returns.
    D* Open(B* page)
    {
        ClickDlgButton(page, B::IDC_ADVANCED);
        return page->GetEventListDialog();
    }
    static CListCtrl* Rows(QWidget* w) { return GetDlgItemAs<CListCtrl>(w, D::IDC_EVENT_LIST); }
    static void Select(D* d, int row) { Rows(d)->setCurrentItem(Rows(d)->topLevelItem(row)); }
    static void Choose(D* d, const QString& label)
    {
        auto* combo = GetDlgItemAs<QComboBox>(d, D::IDC_EVENT);
        const int i = combo->findText(label);
        ASSERT_GE(i, 0) << label.toStdString();
        combo->setCurrentIndex(i);
        // setCurrentIndex does not emit activated, which Qt keeps for a choice by the user, so it
        // is emitted by hand to reach a handler connected to it.
        emit combo->activated(i);
    }
    // Fills the value after the event is chosen, so that whatever the choice does to the value
    // field is overwritten.
    static void Enter(D* d, const QString& time, const QString& label, const QString& value)
    {
        SetDlgItemText(d, D::IDC_TIME, time);
        Choose(d, label);
        SetDlgItemText(d, D::IDC_VALUE, value);
    }
    // Joins columns 0, 2 and 3 of each row, time, event and value, and leaves column 1 uncompared.
    static QStringList Texts(CListCtrl* list)
    {
        QStringList out;
        for (int i = 0; i < list->GetItemCount(); ++i)
            out << list->GetItemText(i, 0) + ":" + list->GetItemText(i, 2) + ":" + list->GetItemText(i, 3);
        return out;
    }
    // Every committed history record of the dialog: action, numbers, old and new values.
    QStringList DialogRecords()
    {
        app->m_CFRUtil.CommitAllRecords("quan.pmd", env.path("methods"));
        QStringList out;
        // A record reads action, row before, row after, old value, new value and component, as in
        // "Add|NA|1||1.23:Peak Width:1.235|Target". Rows count from 1, and "NA" stands for a row
        // that does not exist on that side.
        for (const QVariantMap& r : Audit().Rows("history"))
            if (r.value("item").toString() == kItem)
                out << QStringList({r.value("action").toString(), r.value("number1").toString(),
                                    r.value("number2").toString(), r.value("old_value").toString(),
                                    r.value("new_value").toString(), r.value("extra2").toString()})
                           .join('|');
        return out;
    }
};
}

// The same digits go into both fields to show the two roundings apart: 1.23456 becomes 1.23 as a
// time and 1.235 as a value, and the list, the method and the audit record carry the rounded
// numbers.
TEST_F(EventListTest, AnAddedEventIsCommittedAsShownAndRecorded)
{
    G* page = ShowMerrow({});
    ASSERT_NE(page, nullptr);
    D* dialog = Open(page);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(GetDlgItemText(dialog, D::IDC_TIME), "") << "an empty list leaves the fields empty";

    Enter(dialog, "1.23456", "Peak Width", "1.23456");
    ClickDlgButton(dialog, D::IDC_ADD);
    ASSERT_EQ(Method()->TirrelEventList().NumEvents(), 1);
    const CTirrelEvent& e = Method()->TirrelEventList()[0];
    EXPECT_EQ(e.OpCode, 1);
    EXPECT_DOUBLE_EQ(e.Time, 1.23) << "times keep the method's decimals";
    EXPECT_DOUBLE_EQ(e.Value, 1.235) << "values keep three decimals";
    EXPECT_EQ(Texts(Rows(page)), QStringList({"1.23:Peak Width:1.235"}));
    // An edit in the dialog is committed at once, so the page is left with nothing to accept.
    EXPECT_FALSE(page->IsPending());
    EXPECT_EQ(DialogRecords(), QStringList({"Add|NA|1||1.23:Peak Width:1.235|Target"}));
    EXPECT_TRUE(Events().contains("Quan GC merrow event list changed"));

    // A second request brings the same dialog back.
    EXPECT_EQ(Open(page), dialog);
}

TEST_F(EventListTest, AValueIsCheckedAgainstBothBoundsOfItsEvent)
{
    G* page = ShowMerrow({});
    D* dialog = Open(page);
    ASSERT_NE(dialog, nullptr);
    struct Case { const char* value; bool accepted; };
    int events = 0;
    // Both bounds are themselves allowed. 0.0009 would round up to 0.001 at three decimals, so its
    // refusal shows that the typed number is checked before it is rounded.
    for (const Case c : {Case{"0.001", true}, Case{"10", true}, Case{"0.0009", false}, Case{"10.001", false}}) {
        SCOPED_TRACE(c.value);
        Enter(dialog, "2.00", "Peak Width", c.value);
        if (!c.accepted)
            prompts->ExpectMessage(IDOK,
                                   "Out of range for event: Peak Width . Please enter a value between 0.001 and 10.000");
        ClickDlgButton(dialog, D::IDC_ADD);
        // The two accepted values share time and event and still make two rows, so the count goes
        // 1, 2, 2, 2.
        events += c.accepted ? 1 : 0;
        EXPECT_EQ(Rows(dialog)->GetItemCount(), events);
        EXPECT_EQ(Method()->TirrelEventList().NumEvents(), events);
    }
    EXPECT_EQ(DialogRecords().size(), 2);
}

// An initial row is tied to its place and event: the dialog refuses to delete it or to move it in
// time, but takes a new value for it.
TEST_F(EventListTest, AnInitialRowChangesOnlyItsValueAndCannotBeDeleted)
{
    G* page = ShowMerrow({Event(100, 0.0, 0.2), Event(2, 2.0, 500.0)});
    D* dialog = Open(page);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Rows(dialog)->GetSelectedItem(), 1) << "the last row is selected";
    EXPECT_EQ(Texts(Rows(page)), QStringList({"Initial Val:Peak Width:0.200", "2.00:Threshold:500.000"}));

    Select(dialog, 0);
    EXPECT_EQ(GetDlgItemText(dialog, D::IDC_TIME), "0.00");
    EXPECT_EQ(GetDlgItemText(dialog, D::IDC_EVENT), "Peak Width");
    EXPECT_EQ(GetDlgItemText(dialog, D::IDC_VALUE), "0.200");
    prompts->ExpectMessage(IDOK, "Cannot delete an initial entry.");
    ClickDlgButton(dialog, D::IDC_DELETE);
    // A time other than the row's 0.00 is enough for the whole change to be refused, so the field
    // is set back before the value is edited.
    SetDlgItemText(dialog, D::IDC_TIME, "1.00");
    prompts->ExpectMessage(IDOK, "Cannot change an initial entry time or event.");
    ClickDlgButton(dialog, D::IDC_CHANGE);
    EXPECT_EQ(Method()->TirrelEventList().NumEvents(), 2);
    EXPECT_TRUE(DialogRecords().isEmpty());

    SetDlgItemText(dialog, D::IDC_TIME, "0.00");
    SetDlgItemText(dialog, D::IDC_VALUE, "0.5");
    ClickDlgButton(dialog, D::IDC_CHANGE);
    const CTirrelEvent& initial = Method()->TirrelEventList()[0];
    EXPECT_EQ(initial.OpCode, 100);
    EXPECT_EQ(initial.Timed, 0);
    EXPECT_DOUBLE_EQ(initial.Value, 0.5);

    Select(dialog, 1);
    ClickDlgButton(dialog, D::IDC_DELETE);
    EXPECT_EQ(Method()->TirrelEventList().NumEvents(), 1);
    EXPECT_EQ(Rows(dialog)->GetSelectedItem(), 0) << "the new last row";
    EXPECT_EQ(DialogRecords(), QStringList({"Edit|1|1|Initial Value:Peak Width:0.200|Initial Value:Peak Width:0.500|Target",
                                            "Delete|2|NA|2.00:Threshold:500.000|NA|Target"}));
}

// The dialog holds a copy of the list: the page's changes reach it, and an edit the page refuses
// to commit changes nothing, neither the rows nor the method nor the audit trail.
TEST_F(EventListTest, TheDialogFollowsThePageAndARefusedCommitChangesNothing)
{
    G* page = ShowMerrow({Event(2, 2.0, 500.0)});
    D* dialog = Open(page);
    ASSERT_NE(dialog, nullptr);

    // An even number of points makes the page refuse its commit. The dialog's Add goes through
    // that same commit, which is why the smoothing message answers an attempt to add an event.
    Type(page, B::IDC_SMOOTHING, "4");
    Enter(dialog, "3.00", "Threshold", "700");
    prompts->ExpectMessage(IDOK, "The number of smoothing points must be an odd integer.");
    ClickDlgButton(dialog, D::IDC_ADD);
    EXPECT_EQ(Rows(dialog)->GetItemCount(), 1);
    EXPECT_EQ(Method()->TirrelEventList().NumEvents(), 1);
    EXPECT_EQ(page->GetComponent()->TirrelEventList().NumEvents(), 1);
    EXPECT_TRUE(page->IsPending()) << "the page keeps its own edit";
    EXPECT_TRUE(DialogRecords().isEmpty());
    EXPECT_FALSE(Events().contains("Quan GC merrow event list changed"));

    // Another part of the program changes the component: the page takes it, the dialog shows it.
    ClickDlgButton(page, CQuanPageBase::IDC_DISCARD);
    Doc()->GetWorkingComponent()->TirrelEventList().Add(Event(9, 4.0, 100.0));
    Doc()->CommitWorkingComponent();
    Doc()->UpdateViews(nullptr, HINT_METHOD_CHANGED);
    EXPECT_EQ(Texts(Rows(dialog)), QStringList({"2.00:Threshold:500.000", "4.00:Minimum Area:100.000"}));
    EXPECT_EQ(Texts(Rows(page)), Texts(Rows(dialog)));

    // Another component: the dialog goes.
    CComponentIO* other = Component("Other", COMPONENT_TARGET, VDT_MS, 3.0);
    // The other component uses the event-driven algorithm too, so the dialog goes because it
    // belongs to another component and not because the page has lost its event list.
    other->Record().PeakDetectionAlgorithm = 2;
    Doc()->GetProcMethod()->AddOrReplaceComponent(other);
    Doc()->SelectComponentByName("Other", true);
    Doc()->UpdateViews(nullptr, HINT_COMPONENT_SELECTED);
    // Qt destroys an object given to deleteLater when its DeferredDelete event is delivered, so
    // that event is sent here before the pointer is read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(page->GetEventListDialog(), nullptr);
}

// Starts from a threshold of 1000 as a value the calculation is expected to replace, beside a
// timed event that it must leave alone. The button needs a run attached and no pending edit, and
// both conditions are tried first.
TEST_F(EventListTest, InitialEventsAreCalculatedFromTheRunCommittedAndRecorded)
{
    G* page = ShowMerrow({Event(100, 0.0, 0.2), Event(101, 0.0, 1000.0), Event(102, 0.0, 0.0), Event(103, 0.0, 0.0),
                          Event(3, 5.0, 1.0)});
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(IsDlgItemEnabled(page, B::IDC_AUTO_INITIAL_EVENTS)) << "without a run";
    Attach();
    ASSERT_TRUE(IsDlgItemEnabled(page, B::IDC_AUTO_INITIAL_EVENTS));
    Type(page, B::IDC_SN_THRESHOLD, "2.0");
    EXPECT_FALSE(IsDlgItemEnabled(page, B::IDC_AUTO_INITIAL_EVENTS)) << "not while changes are pending";
    ClickDlgButton(page, CQuanPageBase::IDC_DISCARD);

    // A copy, because the click changes the list in the method; a reference would compare the new
    // values with themselves.
    const CTirrelEventList before = Method()->TirrelEventList();
    ClickDlgButton(page, B::IDC_AUTO_INITIAL_EVENTS);
    const CTirrelEventList& after = Method()->TirrelEventList();
    ASSERT_EQ(after.NumEvents(), 5);
    EXPECT_NE(after[1].Value, 1000.0) << "the threshold follows the run's noise";
    EXPECT_EQ(after[4], before[4]) << "timed events stay";
    int changed = 0;
    // Counts how many of the four initial events got a new value, since a record is written for
    // those and not for one whose calculated value equals the old.
    for (int i = 0; i < 4; ++i)
        changed += after[i].Value != before[i].Value ? 1 : 0;
    const QStringList history = History().filter("Quan: Merrow:Time:Event:Value|Initial Val:");
    EXPECT_EQ(history.size(), changed) << history.join('\n').toStdString();
    EXPECT_TRUE(Events().contains("Auto calculate GC Merrow initial events"));
    const QVariantMap event = Audit().Rows("events").last();
    EXPECT_EQ(event.value("detail").toString(), Doc()->GetRawFile()->FileName() + "; Component :Target");
}

// The same run as pwiz lite writes it (64-bit zlib, MS-Numpress, 32-bit gzip) gives the same
// initial events as the run itself, within what the lossy MS-Numpress intensities move the noise.
TEST_F(EventListTest, InitialEventsAreTheSameOnTheRunsOtherWritersWrite)
{
    const QString own = env.path("data/own.mzML");
    ASSERT_TRUE(Run().write(own));
    pwizref::WriteOptions zlib;
    zlib.zlib = true;
    pwizref::WriteOptions numpress = zlib;
    numpress.mzNumpress = pwizref::WriteOptions::Linear;
    numpress.intensityNumpress = pwizref::WriteOptions::Slof;
    pwizref::WriteOptions gzip;
    gzip.wide = false;
    gzip.gzip = true;
    // The empty name stands for the run as written above and has to come first, because its values
    // are what the others are compared with.
    const std::pair<const char*, pwizref::WriteOptions> writers[] = {
        {"", {}}, {"pwiz-zlib.mzML", zlib}, {"pwiz-numpress.mzML", numpress}, {"pwiz.mzML.gz", gzip}};
    std::vector<double> expected;
    for (const auto& [file, options] : writers) {
        SCOPED_TRACE(*file ? file : "our run");
        QString path = own;
        if (*file) {
            path = env.path(QStringLiteral("data/") + file);
            std::string error;
            ASSERT_TRUE(pwizref::write(own.toStdString(), path.toStdString(), options, error)) << error;
        }
        // A fresh method for each writer puts the threshold back to 1000, so no pass can succeed
        // on values left by the one before.
        G* page = ShowMerrow({Event(100, 0.0, 0.2), Event(101, 0.0, 1000.0), Event(102, 0.0, 0.0),
                              Event(103, 0.0, 0.0)});
        ASSERT_NE(page, nullptr);
        CString error;
        ASSERT_TRUE(Doc()->AttachRawFile(path, error)) << error.toStdString();
        AfxPumpMessages();
        ClickDlgButton(page, B::IDC_AUTO_INITIAL_EVENTS);
        const CTirrelEventList& events = Method()->TirrelEventList();
        ASSERT_EQ(events.NumEvents(), 4);
        EXPECT_NE(events[1].Value, 1000.0) << "calculated";
        EXPECT_TRUE(Doc()->IsModified());
        std::vector<double> values;
        for (int i = 0; i < 4; ++i)
            values.push_back(events[i].Value);
        if (expected.empty())
            expected = values;
        // Allows one percent of the expected value plus a tiny constant for a value of zero: an
        // expected 500 may differ by 5, an expected 0 by 1e-9.
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(values[i], expected[i], std::abs(expected[i]) * 1e-2 + 1e-9) << i;
    }
}
