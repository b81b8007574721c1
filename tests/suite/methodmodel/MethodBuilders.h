/*
 * Builds methods whose records, texts and lists are all filled, so that a value lost or swapped in
 * saving, loading or copying can be noticed. fullMethod fills the method's own parts and adds
 * components from fullComponent; both use fillDistinct for the plain fields and FullSizes for the
 * list lengths. Every value follows from a seed and an index, with no randomness, so two calls
 * with the same arguments give the same content. The typed flag reaches most doubles through
 * fillDistinct or val.
 */
#pragma once

// Builders of methods with every field and list filled, for the method model's tests and its
// benchmark.
#include "suite/methodmodel/CProcMethod.h"
#include "suite/methodmodel/CRsltFile.h"

#include <cmath>
#include <type_traits>

namespace methodtest {

// Gives every field of a record a value of its own, distinct from the defaults and from the
// other fields. Doubles take all 17 digits (the hardest case for a text format) unless `typed`
// asks for values as users type them, with at most three decimals.
template <class Record>
void fillDistinct(Record& record, int seed, bool typed = false)
{
    // The index counts ints and doubles together, so a value depends on the field's place in the
    // record. With seed 2 the field at index 3 is 2024 as an int, 2.375 as a typed double and
    // about 2.6333 otherwise. A field added in the middle shifts the values of all that follow.
    int i = 0;
    record.forEachField([&](const char*, auto& value) {
        using T = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<T, int>)
            value = 1000 * seed + 7 * i + 3;
        else
            value = typed ? seed + i * 0.125 : seed + i * 0.1 + 1.0 / 3.0;
        ++i;
    });
}

// The list sizes a page allows at most: what a "full" component holds.
struct FullSizes
{
    int ranges = 100;
    int levels = 50;
    int pairs = 50;
    int ions = 5;
    int events = 50;
    bool typed = false;   // values with few decimals instead of full 17-digit doubles
};

// v, or v cut to three decimals when the values are to look typed.
inline double val(double v, bool typed) { return typed ? std::round(v * 1000.0) / 1000.0 : v; }

inline CComponentIO fullComponent(const CString& name, int seed, FullSizes sizes = {})
{
    const bool t = sizes.typed;
    CComponentIO c(name);
    // The record is filled first so that what the later calls set is not overwritten.
    fillDistinct(c.Record(), seed, t);
    c.Keys(QStringLiteral("keys of %1").arg(name));
    c.RTReference(QStringLiteral("ref-%1").arg(seed));
    c.ISTDReference(QStringLiteral("istd-%1").arg(seed));
    c.ISTDUnits(QStringLiteral("µg/mL"));
    c.CalibrationUnits(QStringLiteral("ng"));
    c.ReportUnits(QStringLiteral("ppb"));
    c.ScanFilter() = CFilter(QStringLiteral("+ c EI Full ms [50.00-650.00]"), 2);
    // The lists get their length before the loop writes to them by index.
    c.NumMassRanges(sizes.ranges);
    c.NumMassRanges2(sizes.ranges);
    for (int i = 0; i < sizes.ranges; ++i) {
        // The seed moves the ranges, so components differ: seed 20 with typed values gives 102.857
        // to 107.667 for the first one.
        c[i] = {val(100.0 + i + seed / 7.0, t), val(101.0 + i + seed / 3.0, t)};
        c.MassRanges2(i) = {val(200.0 + i / 3.0, t), val(201.0 + i / 7.0, t)};
    }
    c.SetWaveRange(190.125 + seed, 799.875);
    for (int i = 0; i < sizes.levels; ++i) {
        c.AddCalLevel(CLevel(QStringLiteral("Cal %1").arg(i), val(i * 1.1 + 0.01, t), val(i / 9.0, t)));
        c.AddQCLevel(CLevel(QStringLiteral("QC %1").arg(i), val(i * 2.2 + 0.01, t), val(i / 7.0, t)));
        c.AddSurrogateLevel(CLevel(QStringLiteral("Sur %1").arg(i), val(i * 3.3, t), val(i / 11.0, t)));
    }
    c.NumMIPairs(sizes.pairs);
    for (int i = 0; i < sizes.pairs; ++i)
        *c.GetMIPair(i) = {val(50.0 + i * 1.7, t), val(100.0 / (i + 1), t)};
    // 0.5 + i has one decimal at most, so it looks typed without going through val.
    for (int i = 0; i < sizes.ions; ++i)
        *c.InsertIRCEntry(i) = {val(70.0 + i / 3.0, t), 0.5 + i, val(20.0 + i / 7.0, t), val(10.0 + i / 9.0, t)};
    // The first number cycles through 1 to 13 and the second is 0 at every fifth event. Event 14
    // becomes 2, 1, 5.18, 4.667 and -2 when typed, so negative values are covered too.
    for (int i = 0; i < sizes.events; ++i)
        c.TirrelEventList().Add({1 + i % 13, i % 5 == 0 ? 0 : 1, val(i * 0.37, t), val(i / 3.0, t), val(-i / 7.0, t)});
    return c;
}

inline CProcMethod fullMethod(int components, FullSizes sizes = {})
{
    CProcMethod m;
    // Umlauts, a dash and Japanese characters show whether text survives storage in full Unicode.
    m.Header().WriteDesc(QStringLiteral("Methode für Pestizide – 農薬"));
    m.Header().WhoCreatedLogon(QStringLiteral("analyst"));
    m.Header().WhoCreatedId(QStringLiteral("A. Nalyst"));
    m.Header().WhoChangedLogon(QStringLiteral("reviewer"));
    m.Header().WhoChangedId(QStringLiteral("R. Eviewer"));
    // The times end in odd milliseconds, so a format that keeps whole seconds only would be
    // noticed.
    m.Header().CreationDate(QDateTime::fromMSecsSinceEpoch(1700000000123, Qt::UTC));
    m.Header().DateTimeStamp(QDateTime::fromMSecsSinceEpoch(1700000999456, Qt::UTC));
    m.Header().Counter1(7);
    // The largest value of an unsigned 16-bit number.
    m.Header().Counter2(65535);
    m.RawFileName(QStringLiteral("/data/runs/Ωmega sample.mzML"));

    // Each record filled in this function has its own seed: 2 to 7 for the single parts, 8 to 16
    // for programs and reports, and 20 upwards for components. Data that lands in the wrong record
    // therefore tends to show.
    fillDistinct(m.GetOptions()->Record(), 2, sizes.typed);
    for (int i = 0; i < 10; ++i) {
        *m.GetOptions()->InsertLevel(i) = CLevel(QStringLiteral("D%1").arg(i), 1.0 / (i + 1), 0.0);
        m.GetOptions()->AddBaseAmount(CDilBaseAmount(QStringLiteral("Comp %1").arg(i), i * 10.0 / 3.0));
    }

    // A reference to the method's own object, so the edits below go straight into m.
    CPeakDetection& pd = *m.GetPeakDetection();
    fillDistinct(pd.Record(), 3, sizes.typed);
    pd.ScanFilter() = CFilter(QStringLiteral("+ p ESI Full ms2 400.12@cid35.00 [100.00-1500.00]"), 3);
    pd.NumberMassRanges(sizes.ranges);
    pd.NumberMassRanges2(sizes.ranges);
    for (int i = 0; i < sizes.ranges; ++i) {
        pd[i] = {val(300.0 + i / 3.0, sizes.typed), val(301.0 + i / 3.0, sizes.typed)};
        pd.MassRanges2(i) = {val(400.0 + i / 7.0, sizes.typed), val(401.0 + i / 7.0, sizes.typed)};
    }
    for (int i = 0; i < sizes.events; ++i)
        pd.TirrelEventList().Add({100 + i % 5, 0, 0.0, i / 3.0, i / 9.0});

    fillDistinct(m.GetPeakPurity()->Record(), 4, sizes.typed);
    m.GetPeakPurity()->SetWaveRange(200.5, 700.25);
    fillDistinct(m.GetSpecEnhanceOptions()->Record(), 5, sizes.typed);

    CLibrarySearchOptions& search = *m.GetLibrarySearchOptions();
    fillDistinct(search.Record(), 6, sizes.typed);
    search.UserLibrary(QStringLiteral("Eigene Bibliothek"));
    for (int i = 0; i < 4; ++i)
        *search.InsertSearchListItem(i) = QStringLiteral("Library %1").arg(i);

    CConstraints& k = *m.GetConstraints();
    fillDistinct(k.Record(), 7, sizes.typed);
    k.FragmentName(QStringLiteral("chlor"));
    k.ElementInCompound(QStringLiteral("C H Cl N"));
    // Elements alternate between C and Cl while Condition runs through 0, 1 and 2. The first
    // number of the ion constraints runs from 0 to 3 and starts again at the fifth.
    for (int i = 0; i < 5; ++i) {
        CIndividualConstraint* e = k.InsertIndConstraint(i);
        e->Element(i % 2 ? QStringLiteral("Cl") : QStringLiteral("C"));
        e->Condition = i % 3;
        e->Value = i + 1;
        *k.InsertIonConstraint(i) = {i % 4, 100 + i, 10 * i, 20 * i};
    }

    for (int i = 0; i < 3; ++i) {
        CProgram* p = m.InsertProgram(i);
        p->ProgramName(QStringLiteral("/opt/tools/export%1").arg(i));
        // The quotes inside the parameters must be escaped in a JSON file.
        p->Parameters(QStringLiteral("--sample \"%1\"").arg(i));
        fillDistinct(p->Record(), 8 + i);
        CReport* r = m.InsertReport(i);
        r->Name(QStringLiteral("/templates/report%1.grd").arg(i));
        fillDistinct(r->Record(), 11 + i);
        CSummaryReport* s = m.InsertSummaryReport(i);
        s->Name(QStringLiteral("/templates/summary%1.grd").arg(i));
        fillDistinct(s->Record(), 14 + i);
    }

    // The index keeps the names apart, with Latin names at odd places and Japanese ones at even
    // places. Atrazin-1 exists only if at least two components are asked for. Each component is
    // handed over as a unique_ptr, so the method takes ownership.
    for (int i = 0; i < components; ++i)
        m.AddOrReplaceComponent(std::make_unique<CComponentIO>(
            fullComponent(i % 2 ? QStringLiteral("Atrazin-%1").arg(i) : QStringLiteral("化合物-%1").arg(i), i + 20, sizes)));
    return m;
}

}
