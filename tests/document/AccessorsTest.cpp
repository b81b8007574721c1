/*
 * Checks what the document hands out and broadcasts: its component copies, combo lists, view
 * hints, picked ranges and mass settings. Each test begins with abc.pmd opened through the menu,
 * holding the components A, B and C. Probe views added to the document record the hints it sends;
 * the fixture keeps them and takes them off the document before deleting them. Many checks compare
 * pointers as well as contents, because it matters whether a caller holds the method's own
 * component or a copy.
 */
#include "DocumentFixture.h"

#include "document/CPMGlobalData.h"
#include "document/CPreviewActions.h"
#include "document/Hints.h"
#include "framework/CView.h"
#include "suite/rawfile/CRawfile.h"
#include "support/MzmlBuilder.h"
#include "support/program/CMevrickDocTestAccess.h"

#include <QComboBox>

namespace {
// A stand-in preview: records the hints it gets and the resets it is asked for.
class ProbeView : public CView, public CPreviewActions
{
public:
    void OnUpdate(CView* sender, long hint, QObject* object) override
    {
        hints << hint;
        // A broadcast without an object, or with one of another type, gives null here and adds
        // nothing to the values.
        if (auto* data = dynamic_cast<CPMGlobalData*>(object))
            values << data->m_nValue;
        // Answers only a replot, and with a different hint, so probes cannot set each other off
        // without end. The hint being handled is already recorded at this point.
        if (rebroadcast && hint == HINT_REPLOT)
            static_cast<CMevrickDoc*>(GetDocument())->UpdateViews(this, HINT_REFRESH_ALL);
        (void)sender;
    }
    void ResetActions() override { ++resets; }
    QList<long> hints;
    QList<int> values;
    int resets = 0;
    bool rebroadcast = false;
};

class AccessorsTest : public DocumentTest
{
public:
    void SetUp() override
    {
        // The base comes first: opening a method through the menu needs the running program it
        // sets up.
        DocumentTest::SetUp();
        OpenThroughMenu(WriteMethod("abc.pmd"));
    }
    void TearDown() override
    {
        // The document holds plain pointers to the probes, so they are detached before they are
        // deleted. A test may have left no document, hence the check.
        for (ProbeView* p : probes)
            if (Doc())
                Doc()->RemoveView(p);
        qDeleteAll(probes);
    }
    ProbeView* AddProbe()
    {
        // The fixture owns the probe; a test uses the pointer but neither removes nor deletes it.
        auto* p = new ProbeView;
        probes << p;
        Doc()->AddView(p);
        return p;
    }
    QStringList Names(const QComboBox& combo) const
    {
        QStringList names;
        for (int i = 0; i < combo.count(); ++i)
            names << combo.itemText(i);
        return names;
    }
    QList<ProbeView*> probes;
};
}

TEST_F(AccessorsTest, TheCurrentComponentsCopiesFollowTheirRules)
{
    CMevrickDoc* doc = Doc();
    CComponentIO* current = doc->GetCurrentComponent();
    CComponentIO* working = doc->GetWorkingComponent();
    ASSERT_NE(current, nullptr);

    // Passing the current component back without forcing is a no-op: even the working copy stays
    // the same object, so edits in it would survive.
    doc->SetCurrentComponent(current, false);
    EXPECT_EQ(doc->GetCurrentComponent(), current);
    EXPECT_EQ(doc->GetWorkingComponent(), working) << "nothing changes";

    // Makes the working copy differ from the current one; otherwise the equality after the reset
    // would prove nothing.
    working->Record().RTWindow = 99.0;
    EXPECT_EQ(doc->ResetWorkingComponent(), doc->GetWorkingComponent());
    EXPECT_EQ(doc->GetCurrentComponent(), current) << "only the working copy is renewed";
    EXPECT_EQ(*doc->GetWorkingComponent(), *current);

    // Selecting returns the component and also makes it the current one.
    EXPECT_EQ(doc->SelectComponentByName("C", true)->ComponentName(), "C");
    EXPECT_EQ(doc->GetCurrentComponent()->ComponentName(), "C");
    EXPECT_NE(doc->GetCurrentComponent(), Method()->GetComponent("C")) << "a copy, never the method's own";

    // A working copy passed back in is copied before the old copies go.
    doc->SetCurrentComponent(doc->GetWorkingComponent(), true);
    EXPECT_EQ(doc->GetCurrentComponent()->ComponentName(), "C");

    // Null clears both copies. An unknown name below likewise yields null.
    doc->SetCurrentComponent(nullptr, true);
    EXPECT_EQ(doc->GetCurrentComponent(), nullptr);
    EXPECT_EQ(doc->GetWorkingComponent(), nullptr);
    EXPECT_EQ(doc->SelectComponentByName("nobody", true), nullptr);
}

TEST_F(AccessorsTest, CommittingWritesTheWorkingCopyUnlessItsNameHasGone)
{
    CMevrickDoc* doc = Doc();
    doc->SelectComponentByName("A", true);
    // The edit stays in the working copy until the commit, which finds the method's component by
    // name.
    doc->GetWorkingComponent()->Record().RTWindow = 42.0;
    doc->CommitWorkingComponent();
    EXPECT_DOUBLE_EQ(Method()->GetComponent("A")->Record().RTWindow, 42.0);
    EXPECT_FALSE(doc->IsModified()) << "the committing page marks it";

    const CProcMethod before(*Method());
    // No component of the method is called "Renamed", so the commit has no target: the new window
    // of 7.0 is dropped as well, and the method stays equal to the copy taken before.
    doc->GetWorkingComponent()->ComponentName("Renamed");
    doc->GetWorkingComponent()->Record().RTWindow = 7.0;
    doc->CommitWorkingComponent();
    EXPECT_TRUE(Method()->SameContent(before));

    doc->SelectComponentByName("B", true);
    doc->DeleteComponent("B");
    EXPECT_EQ(doc->GetCurrentComponent(), nullptr);
    EXPECT_NE(doc->GetWorkingComponent(), nullptr) << "stays until replaced";
    // Three components less B.
    EXPECT_EQ(doc->NumComponents(), 2);
}

TEST_F(AccessorsTest, TheDefaultComponentFollowsTheOpenedMethod)
{
    // Opened over abc.pmd, so a default component left from the first method would show up in the
    // values below.
    OpenThroughMenu(WriteMethod("masses.pmd", [](CProcMethod& m) {
        ThreeTargets(m);
        PeakDetectionRecord& r = m.GetPeakDetection()->Record();
        r.MassPrecision = 4;
        r.MassResolution = 0.1;
        r.MassResolutionUnit = 0;
        r.PeakDetectionType = 2;
    }));
    CComponentIO* d = Doc()->GetDefaultComponent();
    ASSERT_NE(d, nullptr);
    // The default takes its mass settings from the peak detection record, under other names:
    // MassResolution 0.1 becomes MassTolerance 0.1, and PeakDetectionType 2 becomes
    // PeakDetectionAlgorithm 2.
    EXPECT_EQ(d->Record().MassPrecision, 4);
    EXPECT_DOUBLE_EQ(d->Record().MassTolerance, 0.1);
    EXPECT_EQ(d->Record().MassToleranceUnit, 0);
    EXPECT_EQ(d->Record().PeakDetectionAlgorithm, 2) << "this method's algorithm, not the previous one's";
    // Reading it changes nothing; rebuilding it from the saved default keeps the same settings.
    const CComponentIO copy = *d;
    EXPECT_EQ(Doc()->GetDefaultComponent(), d);
    // Compared with a copy by value, as rebuilding may replace the object that the pointer refers
    // to.
    EXPECT_EQ(*Doc()->MakeDefaultComponent(), copy);
}

TEST_F(AccessorsTest, ComponentCombosListByRetentionTimeAndKind)
{
    Method()->AddOrReplaceComponent(Component("S", COMPONENT_SURROGATE, 1.0));
    Method()->AddOrReplaceComponent(Component("I", COMPONENT_ISTD, 9.0));
    // A remains a target and becomes a retention time reference too, so it is listed under both
    // kinds, 0 and 3.
    Method()->GetComponent("A")->Record().UseAsRTReference = 1;
    QComboBox combo;
    // An item from before must not survive the filling.
    combo.addItem("stale");
    const struct { int kind; bool none; QStringList names; } cases[] = {
        {-1, false, {"S", "B", "C", "A", "I"}},
        {0, false, {"B", "C", "A"}},
        {1, true, {"<None>", "I"}},
        {4, false, {"S"}},
        {3, false, {"A"}},
        {2, true, {"<None>"}},
        {2, false, {}},
    };
    for (const auto& c : cases) {
        Doc()->FillComponentCombo(&combo, c.kind, c.none);
        EXPECT_EQ(Names(combo), c.names) << c.kind;
        // The first entry is selected after filling; an empty combo has index -1.
        EXPECT_EQ(combo.currentIndex(), c.names.isEmpty() ? -1 : 0) << c.kind;
    }
}

TEST_F(AccessorsTest, BroadcastsReachEveryViewButTheSender)
{
    ProbeView* a = AddProbe();
    ProbeView* b = AddProbe();
    Doc()->UpdateViews(a, HINT_REPLOT);
    EXPECT_TRUE(a->hints.isEmpty());
    EXPECT_EQ(b->hints, QList<long>({HINT_REPLOT}));

    // A view may broadcast while it handles one; it is skipped as the sender of its own.
    b->hints.clear();
    a->rebroadcast = true;
    // With no sender, no view is left out.
    Doc()->UpdateViews(nullptr, HINT_REPLOT);
    EXPECT_EQ(a->hints, QList<long>({HINT_REPLOT}));
    // The first probe is served first and broadcasts from within its own update, so the second
    // gets the nested refresh before the replot that caused it.
    EXPECT_EQ(b->hints, QList<long>({HINT_REFRESH_ALL, HINT_REPLOT}));

    Doc()->SetViewSet(VIEWSET_QUAL);
    EXPECT_EQ(Doc()->GetViewSet(), VIEWSET_QUAL);
    EXPECT_EQ(b->hints.last(), HINT_VIEW_SET_CHANGED);
    // One value only: the earlier broadcasts carried no data object, while the change of view set
    // carries the new set.
    EXPECT_EQ(b->values, QList<int>({VIEWSET_QUAL}));

    Doc()->ResetChroSpecViews();
    EXPECT_EQ(a->resets + b->resets, 2);
}

TEST_F(AccessorsTest, APickedRangeIsKeptWithinTheDetectorsSpectralLimits)
{
    // Limits are 2 and 30. A range partly outside is cut, 0..100 to 2..30; one wholly outside
    // collapses onto the nearer limit, 40..50 to 30..30; a reversed one is put in order, 20..10 to
    // 10..20.
    const struct { double low, high, expectLow, expectHigh; } cases[] = {
        {0, 100, 2, 30}, {40, 50, 30, 30}, {20, 10, 10, 20}, {-5, 1, 2, 2}, {5, 25, 5, 25},
    };
    for (const auto& c : cases) {
        double low = c.low, high = c.high;
        CMevrickDoc::ClampToSpectralLimits(low, high, 2, 30);
        EXPECT_DOUBLE_EQ(low, c.expectLow) << c.low << ".." << c.high;
        EXPECT_DOUBLE_EQ(high, c.expectHigh) << c.low << ".." << c.high;
    }

    // Without a raw file the pick is only ordered.
    Doc()->SetRawTimeRange(700, 150);
    EXPECT_DOUBLE_EQ(Doc()->GetPreviewState().m_dRawTimeLow, 150);
    EXPECT_DOUBLE_EQ(Doc()->GetPreviewState().m_dRawTimeHigh, 700);

    // With one, the run's scan window bounds it, not its times.
    const QString raw = env.path("data/run.mzML");
    MzmlBuilder builder;
    // The window of 50 to 600 lies far from the times of 0.5 to 6.0, so a pick of 10 to 1000 shows
    // which of the two limits it.
    builder.scans(30, 0.5, 6.0).event({1, "", 50.0, 600.0, 0.0}).peak(2.0, 0.1, 1000.0, 200.0);
    ASSERT_TRUE(builder.write(raw));
    CMevrickDocTestAccess::SetRawFile(*Doc(), new CRawfile(raw));
    ASSERT_FALSE(Doc()->GetRawFile()->IsError());
    Doc()->SetRawTimeRange(10, 1000);
    EXPECT_DOUBLE_EQ(Doc()->GetPreviewState().m_dRawTimeLow, 50);
    EXPECT_DOUBLE_EQ(Doc()->GetPreviewState().m_dRawTimeHigh, 600);
}

TEST_F(AccessorsTest, MassSettingsReachEveryComponentAndThePeakDetection)
{
    CMevrickDoc* doc = Doc();
    // This is the method's own component, so the results can be read through the same pointer
    // after the call.
    CComponentIO* a = Method()->GetComponent("A");
    a->NumMassRanges(1);
    // The values are chosen to show rounding to three decimals: 1234.56789 becomes 1234.568, and
    // 2.5 stays as it is.
    a->operator[](0) = {1234.56789, 2.5};
    a->NumMassRanges2(1);
    a->MassRanges2(0) = {100.0049, 100.0051};
    a->InsertMIPair(0)->Mass = 77.7777;
    a->InsertIRCEntry(0)->Mass = 55.5551;
    CPeakDetection* qual = doc->GetQualPeakDetection();
    qual->NumberMassRanges(1);
    (*qual)[0] = {10.26, 20.74};
    // Plays the copy an open page edits. The document keeps its address, so it is withdrawn at the
    // end of the test, before this local object is gone.
    CPeakDetection pageCopy;
    pageCopy.NumberMassRanges2(1);
    pageCopy.MassRanges2(0) = {3.3333, 4.4444};
    doc->SetQualPeakDetectionCopy(&pageCopy);
    ProbeView* probe = AddProbe();

    doc->ApplyMassSettings(3, 0.2, 2);
    EXPECT_DOUBLE_EQ((*a)[0].Low, 1234.568);
    EXPECT_DOUBLE_EQ((*a)[0].High, 2.5);
    EXPECT_DOUBLE_EQ(a->MassRanges2(0).Low, 100.005);
    EXPECT_DOUBLE_EQ(a->GetMIPair(0)->Mass, 77.778);
    EXPECT_DOUBLE_EQ(a->IonRatioTest(0)->Mass, 55.555);
    EXPECT_EQ(a->Record().MassPrecision, 3);
    EXPECT_DOUBLE_EQ(a->Record().MassTolerance, 0.2);
    EXPECT_EQ(a->Record().MassToleranceUnit, 2);
    EXPECT_EQ(qual->Record().MassPrecision, 3);
    EXPECT_EQ(pageCopy.Record().MassResolutionUnit, 2);
    EXPECT_DOUBLE_EQ(pageCopy.MassRanges2(0).High, 4.444);
    // The copies must follow too, or a later commit of the working copy would bring back the old
    // precision.
    for (CComponentIO* copy : {doc->GetCurrentComponent(), doc->GetWorkingComponent(), doc->GetDefaultComponent()})
        EXPECT_EQ(copy->Record().MassPrecision, 3);
    EXPECT_TRUE(doc->IsModified());
    // One hint for the whole operation, however many components and ranges were changed.
    EXPECT_EQ(probe->hints, QList<long>({HINT_METHOD_CHANGED}));

    doc->ApplyMassSettings(0, 0.2, 2);
    // Rounding half to even would give 2 here.
    EXPECT_DOUBLE_EQ((*a)[0].High, 3.0) << "2.5 rounds half away from zero";
    doc->SetQualPeakDetectionCopy(nullptr);
}
