// The identification page's detector, traces and range fields, driven through its controls:
// which traces a detector offers, which range fields a trace shows, which ranges a commit needs,
// the labels the range fields are audited under, the detector-change warnings and the scan
// filter's precision.
#include "tests/quan/QuanPageFixture.h"

#include "document/CStartupOptions.h"
#include "document/Hints.h"
#include "services/WarningBits.h"
#include "quan/CQuanIdentView.h"
#include "resources/WarningTemplates.h"
#include "support/MzmlBuilder.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {
using V = CQuanIdentView;
// The detector test also uses these numbers as positions in the page's detector list, so they have
// to match its order.
constexpr int kMs = 0, kAnalog = 1, kA2D = 2, kPda = 3, kChannel = 4;
// Candidates for the captions of the two range fields; which of them show depends on the traces.
// ShownLabels reports them in this order, so the expected lists have to follow it too.
const int kRangeLabels[] = {V::IDC_LABEL_MASS, V::IDC_LABEL_BP, V::IDC_LABEL_MASS1, V::IDC_LABEL_WAVE,
                            V::IDC_LABEL_WAVE1, V::IDC_LABEL_MR, V::IDC_LABEL_2};

// One component's trace settings.
struct Traces
{
    int detector = kMs;
    // A stored trace code, not a position in the list. For MS, 0 is Mass Range, 1 TIC and 2 Base
    // Peak; for PDA, 21 is Wavelength Range, 22 Total Scan and 23 Spectrum Maximum.
    int trace1 = 0;
    // 0 is no operator, 1 is "-" and 2 is "+".
    int op = 0;
    // Has a meaning only beside an operator, as its default 0 is also the code of Mass Range.
    int trace2 = 0;
    QList<std::pair<double, double>> ranges1{{100.0, 200.0}};
    QList<std::pair<double, double>> ranges2;
};
using Ranges = QList<std::pair<double, double>>;
// Supplies the defaults a table row leaves out: T(kPda, 21) is a PDA wavelength trace without an
// operator, over the one range 100 to 200.
Traces T(int detector, int trace1, int op = 0, int trace2 = 0, Ranges ranges1 = {{100.0, 200.0}}, Ranges ranges2 = {})
{
    return {detector, trace1, op, trace2, ranges1, ranges2};
}

// Builds a component from a Traces value, so that a test can state stored settings and read what
// the page makes of them, or work the lists and read what gets stored.
class IdentTracesTest : public QuanPageTest
{
public:
    // "Caffeine" with the given traces, in a GC method (chromatography 0) unless told.
    CQuanIdentView* ShowIdent(const Traces& t = T(kMs, 0), const std::function<void(CComponentIO&)>& edit = {},
                              int chromatography = 0)
    {
        // The last case's edits are dropped and its method closed as saved.
        if (auto* shown = dynamic_cast<CQuanIdentView*>(Frame()->GetActiveFormView()); shown && shown->IsPending())
            ClickDlgButton(shown, V::IDC_DISCARD);
        // Cleared before the next method is opened, so that changes committed by the last case do
        // not bring up the save question.
        Doc()->SetModifiedFlag(false);
        OpenMethod([&](CProcMethod& m) {
            m.GetOptions()->Record().Chromatography = chromatography;
            m.GetOptions()->Record().CalibrationMode = 1;   // external standard: no ISTD needed
            CComponentIO* c = Component("Caffeine", 0, t.detector);
            ComponentRecord& r = c->Record();
            r.Trace1Type = t.trace1;
            r.TraceOperator = t.op;
            r.Trace2Type = t.trace2;
            // Type 0 would bring up the spectrum question when a component of a GC method leaves
            // MS, so the tests that are not about it start from 1.
            r.IdentificationType = 1;
            c->NumMassRanges(int(t.ranges1.size()));
            for (int i = 0; i < t.ranges1.size(); ++i)
                (*c)[i] = {t.ranges1[i].first, t.ranges1[i].second};
            c->NumMassRanges2(int(t.ranges2.size()));
            for (int i = 0; i < t.ranges2.size(); ++i)
                c->MassRanges2(i) = {t.ranges2[i].first, t.ranges2[i].second};
            // Runs after the defaults above, so a test can overrule them, as the warning test does
            // with the identification type.
            if (edit)
                edit(*c);
            m.AddOrReplaceComponent(c);
        });
        return ShowPage<CQuanIdentView>(ID_PAGE_QUAN_IDENTIFICATION);
    }
    static QComboBox* Combo(QWidget* page, int id) { return GetDlgItemAs<QComboBox>(page, id); }
    static QStringList Entries(QWidget* page, int id)
    {
        QStringList texts;
        for (int i = 0; i < Combo(page, id)->count(); ++i)
            texts << Combo(page, id)->itemText(i);
        return texts;
    }
    // A choice in a drop-down list, as the user makes it.
    static void Choose(QWidget* page, int id, const QString& text)
    {
        QComboBox* box = Combo(page, id);
        const int index = box->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        box->setCurrentIndex(index);
        // Emitted by hand because setCurrentIndex by itself does not, as Qt keeps this signal for
        // the user's choice.
        emit box->activated(index);
    }
    // Asks whether the control would show once the page does, so the answer does not depend on the
    // window being on screen.
    static bool Shown(QWidget* page, int id) { return GetDlgItem(page, id)->isVisibleTo(page); }
    // The range labels on show, in the template's order.
    static QList<int> ShownLabels(QWidget* page)
    {
        QList<int> ids;
        for (int id : kRangeLabels)
            if (Shown(page, id))
                ids << id;
        return ids;
    }
};
}

TEST_F(IdentTracesTest, EachDetectorOffersItsTracesAndEnablesWhatTheyUse)
{
    // No row expects the range field enabled, because none of the traces selected here takes a
    // range; the scan filter is enabled for MS alone.
    struct Case { int detector; QStringList traces; QString shown; int label; bool rangeEnabled, filterEnabled; };
    const Case cases[] = {
        {kMs, {"Mass Range", "TIC", "Base Peak"}, "TIC", V::IDC_LABEL_MASS, false, true},
        {kPda, {"Wavelength Range", "Total Scan", "Spectrum Maximum"}, "Total Scan", V::IDC_LABEL_WAVE, false, false},
        {kAnalog, {"Analog 1", "Analog 2", "Analog 3", "Analog 4"}, "Analog 1", V::IDC_LABEL_WAVE, false, false},
        {kA2D, {"A/D Card Ch. 1", "A/D Card Ch. 2", "A/D Card Ch. 3", "A/D Card Ch. 4"}, "A/D Card Ch. 1",
         V::IDC_LABEL_WAVE, false, false},
        {kChannel, {"Channel A", "Channel B", "Channel C", "Channel D"}, "Channel A", V::IDC_LABEL_WAVE, false, false},
    };
    // From a PDA component to MS, and from MS to all the others: the choice of detector sets
    // the detector's usual trace, without an operator, and its default algorithm.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.detector);
        CQuanIdentView* page = ShowIdent(c.detector == kMs ? T(kPda, 21) : T(kMs, 0));
        ASSERT_NE(page, nullptr);
        // Sets an operator first; without it, the check below for a blank operator would pass even
        // if the detector change reset nothing.
        Choose(page, V::IDC_TRACE_OPERATOR, "-");
        Choose(page, V::IDC_DETECTOR, Combo(page, V::IDC_DETECTOR)->itemText(c.detector));
        EXPECT_EQ(Entries(page, V::IDC_TRACE1), c.traces);
        EXPECT_EQ(GetDlgItemText(page, V::IDC_TRACE1), c.shown);
        EXPECT_EQ(GetDlgItemText(page, V::IDC_TRACE_OPERATOR), " ");
        EXPECT_FALSE(IsDlgItemEnabled(page, V::IDC_TRACE2));
        EXPECT_EQ(ShownLabels(page), QList<int>{c.label});
        EXPECT_FALSE(IsDlgItemEnabled(page, c.label)) << "a trace without a range of its own";
        EXPECT_EQ(IsDlgItemEnabled(page, V::IDC_RANGE1), c.rangeEnabled);
        EXPECT_EQ(IsDlgItemEnabled(page, V::IDC_FILTER), c.filterEnabled);
        EXPECT_TRUE(page->IsPending());
        ClickDlgButton(page, V::IDC_ACCEPT);
        ASSERT_TRUE(page->IsApplied());
        const ComponentRecord& r = Stored("Caffeine")->Record();
        EXPECT_EQ(r.DetectorType, c.detector);
        EXPECT_EQ(r.TraceOperator, 0);
        // In this GC method the change to MS selects algorithm 1, and a change to one of the other
        // detectors selects 2.
        EXPECT_EQ(r.PeakDetectionAlgorithm, c.detector == kMs ? 1 : 2);
    }
}

// "+" is tied to the first trace: Mass Range and Base Peak allow it, TIC and Total Scan do not.
// The test moves the first trace from one kind to the other and back, since the operator list has
// to be rebuilt on the way and an operator no longer offered must not stay selected.
TEST_F(IdentTracesTest, PlusIsOfferedOnlyBesideATraceItCanBeAddedTo)
{
    CQuanIdentView* page = ShowIdent();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Entries(page, V::IDC_TRACE_OPERATOR), (QStringList{" ", "-", "+"}));
    Choose(page, V::IDC_TRACE_OPERATOR, "+");
    EXPECT_TRUE(IsDlgItemEnabled(page, V::IDC_TRACE2));
    EXPECT_EQ(Entries(page, V::IDC_TRACE2), QStringList{"Mass Range"});

    // A whole-signal trace: "+" goes, " " is selected and the second trace is emptied.
    Choose(page, V::IDC_TRACE1, "TIC");
    EXPECT_EQ(Entries(page, V::IDC_TRACE_OPERATOR), (QStringList{" ", "-"}));
    EXPECT_EQ(GetDlgItemText(page, V::IDC_TRACE_OPERATOR), " ");
    EXPECT_EQ(Combo(page, V::IDC_TRACE2)->count(), 0);
    EXPECT_FALSE(IsDlgItemEnabled(page, V::IDC_TRACE2));
    Choose(page, V::IDC_TRACE_OPERATOR, "-");
    // With "-" the second list leaves out TIC, the trace that the second one is taken from.
    EXPECT_EQ(Entries(page, V::IDC_TRACE2), (QStringList{"Mass Range", "Base Peak"}));
    Choose(page, V::IDC_TRACE1, "Base Peak");
    EXPECT_EQ(Entries(page, V::IDC_TRACE_OPERATOR), (QStringList{" ", "-", "+"}));

    // A stored whole-signal trace shows no "+" when it is loaded.
    page = ShowIdent(T(kPda, 22));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Entries(page, V::IDC_TRACE_OPERATOR), (QStringList{" ", "-"}));
}

TEST_F(IdentTracesTest, TheRangeLabelsFollowTheTraceAndTheOperator)
{
    // "second" tells whether the second range field shows, "range1" whether the first is enabled.
    struct Case { Traces traces; QList<int> labels; bool second, range1; };
    // Where just one of two traces takes a range, that range stands in the first field whichever
    // trace it belongs to. TIC minus Mass Range, T(kMs, 1, 1, 0), thus shows the plain mass
    // caption and no second field, while two ranged traces show two captions. The channel traces
    // keep the wavelength caption, but with the field disabled.
    const Case cases[] = {
        {T(kMs, 0), {V::IDC_LABEL_MASS}, false, true},
        {T(kMs, 0, 1, 0), {V::IDC_LABEL_MASS1, V::IDC_LABEL_2}, true, true},
        {T(kMs, 2), {V::IDC_LABEL_MASS}, false, true},
        {T(kMs, 2, 1, 0), {V::IDC_LABEL_BP, V::IDC_LABEL_MR}, true, true},
        {T(kMs, 1, 1, 0), {V::IDC_LABEL_MASS}, false, true},
        {T(kPda, 21), {V::IDC_LABEL_WAVE}, false, true},
        {T(kPda, 21, 2, 21), {V::IDC_LABEL_WAVE1, V::IDC_LABEL_2}, true, true},
        {T(kPda, 23, 1, 21), {V::IDC_LABEL_WAVE1, V::IDC_LABEL_2}, true, true},
        {T(kPda, 22, 1, 23), {V::IDC_LABEL_WAVE}, false, true},
        {T(kChannel, 32, 1, 31), {V::IDC_LABEL_WAVE}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("detector %1 trace %2 op %3").arg(c.traces.detector).arg(c.traces.trace1).arg(c.traces.op).toStdString());
        CQuanIdentView* page = ShowIdent(c.traces);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(ShownLabels(page), c.labels);
        EXPECT_EQ(Shown(page, V::IDC_RANGE2), c.second);
        EXPECT_EQ(IsDlgItemEnabled(page, V::IDC_RANGE1), c.range1);
        EXPECT_EQ(IsDlgItemEnabled(page, V::IDC_TRACE2), c.traces.op != 0);
        EXPECT_FALSE(page->IsPending());
    }
}

TEST_F(IdentTracesTest, ATraceOfMassesOrWavelengthsNeedsARangeInItsField)
{
    struct Case { Traces traces; int emptied; QString message; };
    // An empty message marks a commit that goes through. T(kMs, 1, 1, 0) empties the first field
    // although the range belongs to the second trace, because a lone range stands there. Where two
    // ranges are needed both are given, so that the emptied second field is the one thing to
    // refuse.
    const Case cases[] = {
        {T(kMs, 0), V::IDC_RANGE1, "Mass field must contain a range."},
        {T(kMs, 1, 1, 0), V::IDC_RANGE1, "Mass field must contain a range."},
        {T(kMs, 0, 2, 0, {{1.0, 2.0}}, {{3.0, 4.0}}), V::IDC_RANGE2, "Mass field must contain a range."},
        {T(kPda, 21), V::IDC_RANGE1, "Wavelength field must contain a range."},
        {T(kPda, 23, 1, 21, {{1.0, 2.0}}, {{3.0, 4.0}}), V::IDC_RANGE2, "Wavelength field must contain a range."},
        {T(kMs, 2), V::IDC_RANGE1, ""},              // a base peak over every mass
        {T(kMs, 1, 1, 2), V::IDC_RANGE1, ""},        // TIC minus the base peak
        {T(kPda, 22, 1, 23), V::IDC_RANGE1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("detector %1 trace %2 op %3 field %4").arg(c.traces.detector).arg(c.traces.trace1)
                         .arg(c.traces.op).arg(c.emptied).toStdString());
        CQuanIdentView* page = ShowIdent(c.traces);
        ASSERT_NE(page, nullptr);
        Type(page, c.emptied, "");
        if (!c.message.isEmpty())
            prompts->ExpectMessage(IDOK, c.message);
        ClickDlgButton(page, V::IDC_ACCEPT);
        EXPECT_EQ(page->IsApplied(), c.message.isEmpty());
        if (c.message.isEmpty())
            continue;
        EXPECT_EQ(Stored("Caffeine")->NumMassRanges(), c.traces.ranges1.size()) << "the method as it was";
        EXPECT_EQ(Stored("Caffeine")->NumMassRanges2(), c.traces.ranges2.size());
        EXPECT_TRUE(page->IsPending());
    }
}

// Each range field is audited under what it means for the traces on show.
TEST_F(IdentTracesTest, TheRangeFieldsAreAuditedUnderTheLabelsOfTheirTraces)
{
    // An empty label2 means that the second field is hidden for these traces.
    struct Case { Traces traces; QString label1, label2; };
    // The label describes the trace the range belongs to, not the field. In TIC minus Base Peak,
    // T(kMs, 1, 1, 2), the first field holds the second trace's range and is recorded as "Base
    // peak". The numbered forms tell two fields apart, as for two mass ranges.
    const Case cases[] = {
        {T(kMs, 0), "Quan: Mass range (m/z)", ""},
        {T(kMs, 0, 1, 0, {{1.0, 2.0}}, {{3.0, 4.0}}), "Quan: Mass range1 (m/z)", "Quan: Mass range2 (m/z)"},
        {T(kMs, 2), "Quan: Base peak (m/z)", ""},
        {T(kMs, 2, 1, 0, {{1.0, 2.0}}, {{3.0, 4.0}}), "Quan: Base peak (m/z)", "Quan: Mass range (m/z)"},
        {T(kMs, 1, 1, 0), "Quan: Mass range (m/z)", ""},
        {T(kMs, 1, 1, 2), "Quan: Base peak (m/z)", ""},
        {T(kPda, 21), "Quan: Wavelength range (nm)", ""},
        {T(kPda, 23), "Quan: Spectrum max wavelength range (nm)", ""},
        {T(kPda, 21, 1, 21, {{1.0, 2.0}}, {{3.0, 4.0}}), "Quan: Wavelength range1 (nm)", "Quan: Wavelength range2 (nm)"},
        {T(kPda, 23, 1, 21, {{1.0, 2.0}}, {{3.0, 4.0}}), "Quan: Spectrum max wavelength range1 (nm)",
         "Quan: Wavelength range2 (nm)"},
        {T(kPda, 22, 1, 23), "Quan: Spectrum max wavelength range (nm)", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label1.toStdString());
        CQuanIdentView* page = ShowIdent(c.traces);
        ASSERT_NE(page, nullptr);
        const QString old1 = GetDlgItemText(page, V::IDC_RANGE1), old2 = GetDlgItemText(page, V::IDC_RANGE2);
        // The history grows over the cases, so the records of this pass are those past the old
        // count.
        const qsizetype before = History().size();
        Type(page, V::IDC_RANGE1, "150.00-151.00");
        if (!c.label2.isEmpty())
            Type(page, V::IDC_RANGE2, "250.00");
        ClickDlgButton(page, V::IDC_ACCEPT);
        ASSERT_TRUE(page->IsApplied());
        const QStringList history = History().mid(before);
        EXPECT_TRUE(history.contains(c.label1 + "|" + old1 + "|150.00-151.00")) << history.join('\n').toStdString();
        if (!c.label2.isEmpty()) {
            EXPECT_TRUE(history.contains(c.label2 + "|" + old2 + "|250.00")) << history.join('\n').toStdString();
        }
        EXPECT_EQ(history.size(), c.label2.isEmpty() ? 1 : 2) << "the hidden field is not audited";
    }
}

TEST_F(IdentTracesTest, TheTraceChoicesAreAuditedAsShown)
{
    CQuanIdentView* page = ShowIdent();
    ASSERT_NE(page, nullptr);
    Choose(page, V::IDC_TRACE_OPERATOR, "-");
    Type(page, V::IDC_RANGE2, "300.00-301.00");
    ClickDlgButton(page, V::IDC_ACCEPT);
    ASSERT_TRUE(page->IsApplied());
    const ComponentRecord& r = Stored("Caffeine")->Record();
    EXPECT_EQ(r.TraceOperator, 1);
    // Code 0 is also what an unused second trace holds by default, so this line cannot tell a
    // choice from none; the "Quan: Trace 2" record below can.
    EXPECT_EQ(r.Trace2Type, 0);
    ASSERT_EQ(Stored("Caffeine")->NumMassRanges2(), 1);
    EXPECT_EQ(Stored("Caffeine")->MassRanges2(0).Low, 300.0);
    const QStringList history = History();
    // Comparing the whole filtered text shows that these are the two trace records and that they
    // come in this order. An unset operator, which the page shows as a space, is recorded as
    // empty.
    EXPECT_EQ(history.filter("Quan: Trace").join('\n'),
              QStringList({"Quan: Trace operator||-", "Quan: Trace 2||Mass Range"}).join('\n'));
    EXPECT_TRUE(history.contains("Quan: Mass range2 (m/z)||300.00-301.00"));
}

// Leaving MS in a GC method asks when the component identifies by spectrum or confirms ion
// ratios; Cancel restores MS with nothing changed, a warning switched off counts as accepted.
TEST_F(IdentTracesTest, LeavingMSInAGCMethodAsksFirst)
{
    // A dialog of 0 means that no question is expected, and "answer" is then unused.
    struct Case { const char* name; int identification, irc, chromatography; UINT dialog; int answer;
                  bool warningsOff; int detector, identificationAfter; };
    // Accepting turns identification type 0 into 2 but leaves type 1 alone, even with ion ratios
    // on. The switched-off case must end exactly like the accepted one, and the LC method is not
    // asked although it has ion ratios enabled.
    const Case cases[] = {
        {"spectrum, cancelled", 0, 0, 0, IDD_WARN_SPECTRUM_NOT_AVAILABLE, IDCANCEL, false, kMs, 0},
        {"spectrum, accepted", 0, 0, 0, IDD_WARN_SPECTRUM_NOT_AVAILABLE, IDOK, false, kPda, 2},
        {"spectrum, switched off", 0, 0, 0, 0, 0, true, kPda, 2},
        {"ion ratios, cancelled", 1, 1, 0, IDD_WARN_IRC_NOT_AVAILABLE, IDCANCEL, false, kMs, 1},
        {"ion ratios, accepted", 1, 1, 0, IDD_WARN_IRC_NOT_AVAILABLE, IDOK, false, kPda, 1},
        {"LC method", 1, 1, 1, 0, 0, false, kPda, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The warning bits are not part of the method opened for a case, so they are cleared here;
        // otherwise a case that switched them off would silence the next ones.
        CMevrickDoc::ClearWarningBits(WARN_SPECTRUM_NOT_AVAILABLE | WARN_IRC_NOT_AVAILABLE);
        if (c.warningsOff)
            CMevrickDoc::SetWarningBits(WARN_SPECTRUM_NOT_AVAILABLE | WARN_IRC_NOT_AVAILABLE);
        CQuanIdentView* page = ShowIdent(T(kMs, 0), [&](CComponentIO& comp) {
            comp.Record().IdentificationType = c.identification;
            comp.Record().IRCEnabled = c.irc;
        }, c.chromatography);
        ASSERT_NE(page, nullptr);
        const size_t records = History().size();
        if (c.dialog)
            prompts->ExpectDialog(c.dialog, c.answer);
        Choose(page, V::IDC_DETECTOR, "PDA");
        EXPECT_EQ(GetDlgItemText(page, V::IDC_DETECTOR), c.detector == kMs ? "MS" : "PDA");
        EXPECT_EQ(page->IsPending(), c.detector != kMs);
        if (c.detector == kMs) {
            EXPECT_EQ(GetDlgItemText(page, V::IDC_TRACE1), "Mass Range") << "Cancel changes nothing";
            EXPECT_EQ(GetDlgItemText(page, V::IDC_RANGE1), "100.00-200.00");
            continue;
        }
        ClickDlgButton(page, V::IDC_ACCEPT);
        ASSERT_TRUE(page->IsApplied());
        EXPECT_EQ(Stored("Caffeine")->Record().IdentificationType, c.identificationAfter);
        const QStringList history = History();
        EXPECT_TRUE(history.contains("Quan: Detector type|MS|PDA"));
        EXPECT_GT(history.size(), records);
    }
}

// The filter's masses are shown at the precision of the raw data; without an attached raw
// file, at that of the raw file the method names.
TEST_F(IdentTracesTest, TheFilterIsShownAtThePrecisionOfTheMethodsRawFile)
{
    // Keeps the document from attaching the raw file that the method names, as the test is about
    // finding the precision without an attachment.
    CStartupOptions::SaveAutoOpenRawFile(0);
    MzmlBuilder run;
    // The run writes its filter with four decimals and the component stores two, so the text on
    // the page tells which of the two was used.
    run.scans(20, 0.0, 2.0).event({1, "ITMS + c ESI Full ms [100.0000-600.0000]", 100.0, 600.0, 0.0});
    const QString raw = env.path("data/run.mzML");
    ASSERT_TRUE(run.write(raw));
    // The missing path shows the fallback: with no file to read, the filter keeps the two decimals
    // stored with it.
    for (const QString& path : {raw, env.path("data/missing.mzML")}) {
        CQuanIdentView* page = ShowIdent(T(kMs, 0), [&](CComponentIO& c) {
            c.ScanFilter().SetFilterString("ITMS + c ESI Full ms [100.00-600.00]");
            c.ScanFilter().FilterMassPrecision(2);
        });
        ASSERT_NE(page, nullptr);
        Doc()->GetProcMethod()->RawFileName(path);
        Doc()->UpdateViews(nullptr, HINT_METHOD_CHANGED);
        const bool found = path == raw;
        EXPECT_EQ(GetDlgItemText(page, V::IDC_FILTER),
                  found ? "ITMS + c ESI Full ms [100.0000-600.0000]" : "ITMS + c ESI Full ms [100.00-600.00]");
        EXPECT_FALSE(page->IsPending());
    }
}

// Each component on show brings its own detector's traces, operator and fields.
TEST_F(IdentTracesTest, SwitchingComponentsShowsEachOnesTraces)
{
    // Caffeine has two traces joined by "+" and Uracil a lone Total Scan, so an operator, trace or
    // caption left over from one would show up on the other.
    CQuanIdentView* page = ShowIdent(T(kMs, 0, 2, 0, {{100.0, 200.0}}, {{300.0, 301.0}}));
    ASSERT_NE(page, nullptr);
    CComponentIO* uv = Component("Uracil", 0, kPda, 2.0);
    uv->Record().Trace1Type = 22;
    Doc()->GetProcMethod()->AddOrReplaceComponent(uv);
    // Tells the page of the new component, which was put in the method directly and has to be in
    // the name list before it can be picked.
    Doc()->UpdateViews(nullptr, HINT_REFRESH_ALL);
    auto pick = [&](const QString& name) {
        QComboBox* names = Combo(page, V::IDC_COMPONENT_NAME);
        const int index = names->findText(name);
        names->setCurrentIndex(index);
        emit names->activated(index);
    };
    pick("Uracil");
    EXPECT_EQ(Entries(page, V::IDC_TRACE1), (QStringList{"Wavelength Range", "Total Scan", "Spectrum Maximum"}));
    EXPECT_EQ(GetDlgItemText(page, V::IDC_TRACE1), "Total Scan");
    EXPECT_EQ(Entries(page, V::IDC_TRACE_OPERATOR), (QStringList{" ", "-"}));
    EXPECT_EQ(ShownLabels(page), QList<int>{V::IDC_LABEL_WAVE});
    pick("Caffeine");
    EXPECT_EQ(GetDlgItemText(page, V::IDC_TRACE_OPERATOR), "+");
    EXPECT_EQ(GetDlgItemText(page, V::IDC_TRACE2), "Mass Range");
    EXPECT_EQ(GetDlgItemText(page, V::IDC_RANGE2), "300.00-301.00");
    EXPECT_EQ(ShownLabels(page), (QList<int>{V::IDC_LABEL_MASS1, V::IDC_LABEL_2}));
    EXPECT_FALSE(page->IsPending());
    ClickDlgButton(page, V::IDC_ACCEPT);
    EXPECT_TRUE(History().filter("Quan: Trace").isEmpty()) << "loading is no change";
}

// A method written elsewhere may pair a detector with a trace it does not offer: the page shows
// no trace and a commit keeps the stored one rather than writing none.
TEST_F(IdentTracesTest, AStoredTraceTheDetectorDoesNotOfferIsKept)
{
    // The first pairs an MS component with a PDA trace; the second uses a detector and a trace
    // number that match none in the tests above.
    for (const Traces& t : {T(kMs, 21), T(7, 99)}) {
        SCOPED_TRACE(t.trace1);
        CQuanIdentView* page = ShowIdent(t);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(Combo(page, V::IDC_TRACE1)->currentIndex(), -1);
        // An edit to another field makes the commit a real one, in which the empty trace choice
        // could overwrite the stored code.
        Type(page, V::IDC_KEYS, "kept");
        ClickDlgButton(page, V::IDC_ACCEPT);
        ASSERT_TRUE(page->IsApplied());
        EXPECT_EQ(Stored("Caffeine")->Record().Trace1Type, t.trace1);
        EXPECT_EQ(Stored("Caffeine")->Record().DetectorType, t.detector);
    }
}
