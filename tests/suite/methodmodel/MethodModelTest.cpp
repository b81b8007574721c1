// The method model in memory: components in stored order, deep copies, list operations, the
// trace-list mapping, the event definitions and scan filters.
#include <gtest/gtest.h>

#include "suite/methodmodel/CProcMethod.h"
#include "suite/methodmodel/CTirrelEventDefinitions.h"
#include "suite/methodmodel/KmatArray.h"
#include "suite/methodmodel/TraceTypes.h"
#include "suite/methodmodel/Translate.h"

#include "MethodBuilders.h"

namespace {

// Walks the list with a position: GetNextComponent returns the component at pos and moves pos on,
// until it is empty. A method without components gives an empty list.
QStringList namesInOrder(const CProcMethod& method)
{
    QStringList names;
    for (POSITION pos = method.GetStartComponentPos(); pos != NULL;)
        names << method.GetNextComponent(pos)->ComponentName();
    return names;
}

// Adds the components in the given order. The names should differ, because adding a name that is
// already there replaces that component instead of appending one.
CProcMethod methodWith(const QStringList& names)
{
    CProcMethod m;
    for (const QString& n : names)
        m.AddOrReplaceComponent(new CComponentIO(n));
    return m;
}

TEST(ProcMethodComponents, KeepTheirStoredOrderThroughAddRenameAndDelete)
{
    // The names are in no alphabetical order, with or without regard to case, so a container that
    // sorts by name would fail at once.
    CProcMethod m = methodWith({"Zeta", "alpha", "Mid"});
    EXPECT_EQ(namesInOrder(m), QStringList({"Zeta", "alpha", "Mid"}));

    EXPECT_TRUE(m.RenameComponent("alpha", "Beta"));
    EXPECT_EQ(namesInOrder(m), QStringList({"Zeta", "Beta", "Mid"}));

    auto replacement = std::make_unique<CComponentIO>("Zeta");
    replacement->Record().ExpectedRT = 4.25;
    // The new object takes the place of the old one at the front of the list. The retention time
    // of 4.25 shows that the object was really exchanged.
    m.AddOrReplaceComponent(std::move(replacement));
    EXPECT_EQ(namesInOrder(m), QStringList({"Zeta", "Beta", "Mid"}));
    EXPECT_EQ(m.GetComponent("Zeta")->Record().ExpectedRT, 4.25);

    EXPECT_TRUE(m.DeleteComponent("Beta"));
    // A new component goes to the end and does not fill the gap that Beta left.
    m.AddOrReplaceComponent(new CComponentIO("Added"));
    EXPECT_EQ(namesInOrder(m), QStringList({"Zeta", "Mid", "Added"}));
    EXPECT_EQ(m.NumComponents(), 3);
}

TEST(ProcMethodComponents, RefuseWhatWouldBreakUniqueNames)
{
    CProcMethod m = methodWith({"A", "B"});
    EXPECT_FALSE(m.RenameComponent("A", "B"));
    EXPECT_FALSE(m.RenameComponent("A", ""));
    EXPECT_FALSE(m.RenameComponent("missing", "C"));
    // A component's own name is no clash, so renaming it to itself succeeds; a check that merely
    // looked for the name in the list would refuse it.
    EXPECT_TRUE(m.RenameComponent("A", "A"));
    EXPECT_FALSE(m.DeleteComponent("missing"));
    // The cast picks the overload that takes a raw pointer, since a bare nullptr would fit the
    // unique_ptr one as well. A null component is ignored.
    m.AddOrReplaceComponent(static_cast<CComponentIO*>(nullptr));
    EXPECT_EQ(namesInOrder(m), QStringList({"A", "B"}));
}

TEST(ProcMethodComponents, LookUpByExactNameAndIterateSafely)
{
    CProcMethod m = methodWith({"Atrazine"});
    EXPECT_NE(m.GetComponent("Atrazine"), nullptr);
    // Lookup is case-sensitive, so Atrazine and atrazine could be two components of one method.
    EXPECT_EQ(m.GetComponent("atrazine"), nullptr);
    EXPECT_EQ(m.GetComponent("Simazine"), nullptr);

    CProcMethod empty;
    EXPECT_TRUE(empty.GetStartComponentPos() == NULL);
    POSITION pos;   // an empty position yields nothing
    EXPECT_EQ(empty.GetNextComponent(pos), nullptr);
}

TEST(ProcMethodCopies, AreDeepAndIndependent)
{
    CProcMethod original = methodtest::fullMethod(3);
    original.FileName("/tmp/original.pmd");
    CProcMethod copy(original);
    EXPECT_TRUE(copy.SameContent(original));
    EXPECT_EQ(copy.FileName(), original.FileName());
    // Equal content at different addresses: the copy owns components of its own.
    EXPECT_NE(copy.GetComponent("化合物-0"), original.GetComponent("化合物-0"));

    // One edit is made in each kind of nested part, down to levels, events and constraints. If the
    // copy shared just one of them with the original, the comparison below would fail.
    copy.GetComponent("化合物-0")->Record().ExpectedRT = -1.0;
    copy.GetComponent("化合物-0")->GetCalLevel(0)->LevelName("changed");
    copy.GetComponent("化合物-0")->TirrelEventList()[0].Value = 123.0;
    copy.GetOptions()->Record().CalibrationMode = 77;
    copy.GetPeakDetection()->MassRanges2(0).Low = -5.0;
    copy.GetConstraints()->GetIndConstraint(0)->Element("N");
    copy.GetProgram(0)->ProgramName("other");
    copy.Header().WriteDesc("other");
    copy.DeleteComponent("Atrazin-1");

    // fullMethod builds the same content on each call, so a second one serves as the reference. It
    // has no file name while original has one, so SameContent must leave the name out.
    const CProcMethod untouched = methodtest::fullMethod(3);
    EXPECT_TRUE(original.SameContent(untouched));

    CProcMethod assigned;
    // Assignment is tested apart from the copy constructor, since either could be shallow while
    // the other is deep.
    assigned = original;
    assigned.GetComponent("Atrazin-1")->ComponentName("renamed in the copy");
    EXPECT_NE(original.GetComponent("Atrazin-1"), nullptr);
    EXPECT_TRUE(original.SameContent(untouched));

    // The same independence is needed one level down, for a component copied outside its method.
    CComponentIO component = *original.GetComponent("Atrazin-1");
    CComponentIO other = component;
    other.GetMIPair(0)->Mass = 1.0;
    other.ScanFilter().FilterMassPrecision(5);
    EXPECT_FALSE(other == component);
    EXPECT_TRUE(component == *original.GetComponent("Atrazin-1"));

    COptions options = *original.GetOptions();
    // Options are compared through != in both directions: first equal after copying, then
    // different after a change in a nested level.
    EXPECT_FALSE(options != *original.GetOptions());
    options.GetLevel(0)->BaseAmount(42.0);
    EXPECT_TRUE(options != *original.GetOptions());
}

TEST(ComponentLists, InsertDeleteSortAndStayInBounds)
{
    CComponentIO c("X");
    c.AddCalLevel(CLevel("L3", 30.0));
    c.AddCalLevel(CLevel("L1", 10.0));
    c.AddCalLevel(CLevel("L2a", 20.0));
    c.AddCalLevel(CLevel("L2b", 20.0));
    c.SortCalLevelPairs();
    QStringList order;
    for (int i = 0; i < c.NumCalLevels(); ++i)
        order << c.GetCalLevel(i)->LevelName();
    EXPECT_EQ(order, QStringList({"L1", "L2a", "L2b", "L3"}));   // equal amounts keep their order

    // Index 5 in an empty list becomes 0. The returned pointer leads to the new entry, which
    // starts with the default name and an amount of 0.0.
    CLevel* inserted = c.InsertQCLevel(5);   // clamped to the end
    EXPECT_EQ(c.NumQCLevels(), 1);
    EXPECT_EQ(inserted->LevelName(), CLevel::NewLevelName);
    EXPECT_EQ(inserted->BaseAmount(), 0.0);
    c.AddSurrogateLevel(CLevel("S", 1.0));
    // One call must empty three lists, which hold four calibration levels, one QC level and one
    // surrogate level at this point.
    c.ClearAllCalLevels();
    EXPECT_EQ(c.NumCalLevels() + c.NumQCLevels() + c.NumSurrogateCalLevels(), 0);

    c.NumMIPairs(3);
    *c.GetMIPair(0) = {300.0, 1.0};
    *c.GetMIPair(1) = {100.0, 2.0};
    *c.GetMIPair(2) = {200.0, 3.0};
    // Sorts whole pairs by mass: 300, 100, 200 become 100, 200, 300. The intensity 1.0 belonged to
    // mass 300 and has to move with it to index 2.
    c.SortMIPairs();
    EXPECT_EQ(c.GetMIPair(0)->Mass, 100.0);
    EXPECT_EQ(c.GetMIPair(2)->Intensity, 1.0);
    // Deleting outside the list does nothing, unlike inserting, where the index is pulled into
    // range.
    c.DeleteMIPair(7);
    EXPECT_EQ(c.NumMIPairs(), 3);

    EXPECT_EQ(c.GetCalLevel(-1), nullptr);
    EXPECT_EQ(c.GetMIPair(3), nullptr);
    EXPECT_EQ(c.IonRatioTest(0), nullptr);
    c.InsertIRCEntry(0)->Mass = 77.0;
    EXPECT_EQ(c.IonRatioTest(0)->Mass, 77.0);

    // A slip outside the range list writes nowhere.
    c.NumMassRanges(1);
    c[5] = {1.0, 2.0};
    c.MassRanges2(0).High = 9.0;
    EXPECT_EQ(c.NumMassRanges(), 1);
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(c[0], (CMassRange {0.0, 0.0}));
    EXPECT_EQ(c.NumMassRanges2(), 0);
}

TEST(MethodLists, ProgramsReportsAndSearchList)
{
    CProcMethod m;
    m.InsertProgram(0)->ProgramName("b");
    // Inserting at 0 pushes the earlier entry back, so b moves to index 1.
    m.InsertProgram(0)->ProgramName("a");
    EXPECT_EQ(m.GetProgram(0)->ProgramName(), "a");
    // The program at index 1 is named b, yet its record equals a default one, so the name is kept
    // outside the record.
    EXPECT_EQ(m.GetProgram(1)->Record(), ProgramRecord());
    m.DeleteProgram(0);
    EXPECT_EQ(m.NumPrograms(), 1);
    EXPECT_EQ(m.GetReport(0), nullptr);
    m.InsertSummaryReport(3)->Name("s");
    EXPECT_EQ(m.GetSummaryReport(0)->Name(), "s");

    CLibrarySearchOptions& search = *m.GetLibrarySearchOptions();
    *search.InsertSearchListItem(0) = "main";
    *search.InsertSearchListItem(0) = "first";
    // The test never sets the count; it has to follow the list on each insert and on removal. A
    // stored count that disagrees with its list makes a file count as damaged.
    EXPECT_EQ(search.Record().SearchListCount, 2);
    EXPECT_EQ(*search.GetSearchListItem(1), "main");
    search.RemoveAllSearchListItems();
    EXPECT_EQ(search.Record().SearchListCount, 0);

    CConstraints& k = *m.GetConstraints();
    // Runs of blanks and tabs shrink to one blank and the ends are trimmed, so the text read back
    // may differ from the text passed in.
    k.ElementInCompound("  C   H\tCl ");
    EXPECT_EQ(k.ElementInCompound(), "C H Cl");
    k.InsertIndConstraint(0)->Element("Xyz");
    EXPECT_EQ(k.GetIndConstraint(0)->Element(), "Xy");
}

TEST(TraceTypes, ListsFollowTheDetector)
{
    EXPECT_EQ(Trace1TypesForDevice(VDT_MS), QList<int>({0, 1, 2}));
    EXPECT_EQ(Trace1TypesForDevice(VDT_PDA), QList<int>({21, 22, 23}));
    EXPECT_EQ(Trace1TypesForDevice(VDT_CHANNEL), QList<int>({31, 32, 33, 34}));
    EXPECT_EQ(Trace1TypesForDevice(VDT_A2D_CARD), QList<int>({41, 42, 43, 44}));
    EXPECT_EQ(Trace1TypesForDevice(VDT_ANALOG), QList<int>({11, 12, 13, 14}));
    // A device number without a list of its own gets the analog types.
    EXPECT_EQ(Trace1TypesForDevice(9), QList<int>({11, 12, 13, 14}));

    // The second list is not always the first one minus the chosen type. After 1 it is 0 and 2,
    // but after 2 only 0 is left and 1 is missing too; 22 and 23 behave alike. The analog and
    // channel types lose just the chosen one.
    EXPECT_EQ(Trace2TypesAfter(1), QList<int>({0, 2}));
    EXPECT_EQ(Trace2TypesAfter(2), QList<int>({0}));
    EXPECT_EQ(Trace2TypesAfter(22), QList<int>({21, 23}));
    EXPECT_EQ(Trace2TypesAfter(23), QList<int>({21}));
    EXPECT_EQ(Trace2TypesAfter(12), QList<int>({11, 13, 14}));
    EXPECT_EQ(Trace2TypesAfter(33), QList<int>({31, 32, 34}));
    EXPECT_TRUE(Trace2TypesAfter(3).isEmpty());

    // Entry <-> type, both ways, for trace 1 and trace 2.
    EXPECT_EQ(TranslateTraceCBIndexToEnum(1, VDT_MS, TRACE1_LIST_CONTEXT), 1);
    EXPECT_EQ(TranslateTraceCBIndexToEnum(2, VDT_PDA, TRACE1_LIST_CONTEXT), 23);
    EXPECT_EQ(TranslateTraceCBIndexToEnum(3, VDT_MS, TRACE1_LIST_CONTEXT), -1);
    EXPECT_EQ(TranslateTraceEnumToCBIndex(23, VDT_PDA, TRACE1_LIST_CONTEXT), 2);
    EXPECT_EQ(TranslateTraceEnumToCBIndex(3, VDT_MS, TRACE1_LIST_CONTEXT), -1);
    // The third argument selects the list: TRACE1_LIST_CONTEXT means the first one, and otherwise
    // it is the type chosen for trace 1. After type 1 the list is 0, 2, so entry 1 stands for type
    // 2.
    EXPECT_EQ(TranslateTraceCBIndexToEnum(1, VDT_MS, 1), 2);
    EXPECT_EQ(TranslateTraceEnumToCBIndex(2, VDT_MS, 1), 1);
    // The trace 1 type comes first here. After 22 the list is 21, 23, so 23 is entry 1. After 0
    // the list has no 2, which gives -1.
    EXPECT_EQ(TranslateTrace2EnumToCBIndex(22, 23), 1);
    EXPECT_EQ(TranslateTrace2EnumToCBIndex(0, 2), -1);
    EXPECT_EQ(ConvertCombo2NumToTrace2Type(1, 1, VDT_MS), 2);   // TIC minus base peak
    EXPECT_EQ(ConvertCombo2NumToTrace2Type(0, -1, VDT_MS), -1);

    EXPECT_TRUE(IsMSTraceType(2));
    EXPECT_FALSE(IsMSTraceType(21));
    EXPECT_TRUE(IsPDATraceType(22));
    EXPECT_TRUE(IsA2DCardTraceType(41));
    EXPECT_TRUE(IsChannelTraceType(34));
    EXPECT_TRUE(IsAnalogTraceType(11));
}

TEST(Translate, OfferedTypesHaveDistinctTexts)
{
    QStringList texts;
    for (int device = 0; device <= 4; ++device)
        for (int type : Trace1TypesForDevice(device))
            texts << TranslateTraceTypeToString(type);
    texts.removeDuplicates();
    // Three MS, three PDA and four types each for analog, A2D card and channel make 18. A device
    // that fell back to the analog list would add only repeats and leave fewer.
    EXPECT_EQ(texts.size(), 18);
    EXPECT_FALSE(texts.contains(QString()));
    EXPECT_EQ(TranslateDeviceTypeToString(VDT_PDA), "PDA");
    EXPECT_EQ(PeakDetectionString(PEAK_DETECTION_MERROW), "Merrow");
    EXPECT_EQ(TranslateComponentTypeToString(COMPONENT_SURROGATE), "Surrogate");
    // A number without a text gives an empty string, so a caller gets no placeholder.
    EXPECT_EQ(TranslateComponentTypeToString(3), QString());
    EXPECT_EQ(TranslateWeightingIndexToString(WEIGHTING_1_S2), "1/s^2");
    EXPECT_EQ(TranslateOriginIndexToString(7), QString());
}

TEST(TirrelEventDefinitions, TellTimedAndInitialKindsApart)
{
    const CTirrelEventDefinitions defs;
    // With no definitions the loop below would pass without checking anything, so the test stops
    // here in that case.
    ASSERT_GT(defs.NumEventDefintions(), 0);
    for (int item = 0; item < defs.NumEventDefintions(); ++item) {
        const int op = defs.EventOPCodeForItem(item);
        EXPECT_EQ(defs.EventLabel(op), defs.EventLabelForItem(item));
        // A label alone does not identify an event, because a timed and an initial one may share
        // it. The flag is needed to get back to the same code.
        EXPECT_EQ(defs.EventOPCode(defs.EventLabel(op), defs.IsOPCodeInitialEvent(op)), op);
        // Codes above m_nMaxTimedOpCode have to be initial events.
        EXPECT_TRUE(op <= defs.m_nMaxTimedOpCode || defs.IsOPCodeInitialEvent(op));
        // Type 4 is exempt from the rule that the default lies between the minimum and the
        // maximum.
        if (defs.EventType(op) != 4) {
            EXPECT_LE(defs.EventMinVal(op), defs.EventDefault(op)) << op;
            EXPECT_LE(defs.EventDefault(op), defs.EventMaxVal(op)) << op;
        }
    }
    const int timed = defs.EventOPCode("Peak Width", false);
    const int initial = defs.EventOPCode("Peak Width", true);
    EXPECT_NE(timed, initial);
    EXPECT_FALSE(defs.IsOPCodeInitialEvent(timed));
    EXPECT_TRUE(defs.IsOPCodeInitialEvent(initial));
    // This label has a single code, so the flag must not make the search fail.
    EXPECT_EQ(defs.EventOPCode("Baseline Now", true), defs.EventOPCode("Baseline Now", false));
    EXPECT_EQ(defs.EventOPCode("no such event", false), -1);
    EXPECT_EQ(defs.EventLabel(9999), QString());
    EXPECT_EQ(defs.EventType(9999), -1);
}

TEST(TirrelEventList, ComparesAndCopiesByValue)
{
    CTirrelEventList a;
    a.Add({1, 1, 0.5, 0.2, 0.0});
    CTirrelEventList b = a;
    EXPECT_TRUE(a == b);
    // The change must stay in b. If the two lists shared their events, they would still be equal.
    b[0].Time = 0.6;
    EXPECT_FALSE(a == b);
    b[3].Time = 1.0;   // outside: changes nothing
    EXPECT_EQ(b.NumEvents(), 1);
    b.NumEvents(0);
    EXPECT_EQ(b.NumEvents(), 0);
}

TEST(ScanFilter, ShowsItsMassesAtAPrecision)
{
    CFilter f("+ p ESI Full ms2 400.1234@cid35.00 [100.0000-1500.0000, 200-300.5]", 4);
    // The 2 passed here overrides the 4 from the constructor: 400.1234 becomes 400.12 and
    // 200-300.5 is padded to 200.00-300.50. The 2 in ms2 is no mass and stays as it is.
    EXPECT_EQ(f.GetFilterString(2, -1, 2), "+ p ESI Full ms2 400.12@cid35.00 [100.00-1500.00, 200.00-300.50]");
    EXPECT_EQ(f.GetFilterString(), "+ p ESI Full ms2 400.1234@cid35.00 [100.0000-1500.0000, 200.0000-300.5000]");
    f.FilterMassPrecision(-1);
    // A precision of -1, both passed in and stored, leaves the text exactly as it was given.
    EXPECT_EQ(f.GetFilterString(-1, -1, 2), f.FilterText());
    EXPECT_EQ(CFilter().GetFilterString(3, -1, 2), QString());
}

TEST(KmatArray, CreatesElementsOnFirstAccess)
{
    KmatArray<CFilter> filters(2);
    EXPECT_EQ(filters.GetSize(), 2);
    filters.ElementAt(1)->SetFilterString("ms");
    EXPECT_EQ(filters.ElementAt(1)->FilterText(), "ms");
    EXPECT_TRUE(filters.ElementAt(0)->IsEmpty());
    EXPECT_EQ(filters.ElementAt(-1), nullptr);
    // Reading past the end is not an error: access to index 4 grows the array from 2 to 5
    // elements. A negative index gives null instead, so a loop that runs too far changes the size
    // without notice.
    filters.ElementAt(4);
    EXPECT_EQ(filters.GetSize(), 5);
    filters.SetSize(1);
    EXPECT_EQ(filters.GetSize(), 1);
}

}
