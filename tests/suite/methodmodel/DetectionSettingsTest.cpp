// The groups of detection settings that travel between records: each copy writes exactly the
// fields it names, and nothing else of the target.
#include <gtest/gtest.h>

#include "MethodBuilders.h"

#include "suite/methodmodel/ComponentRecord.h"
#include "suite/methodmodel/DetectionSettings.h"
#include "suite/methodmodel/PeakDetectionRecord.h"

#include <QMap>
#include <QStringList>

namespace {

// Turns a record into a map from field name to value by letting the record visit its own fields.
// Ints and doubles both become double, so records of different types can be compared through one
// kind of map.
template <class Record>
QMap<QString, double> fieldsOf(const Record& record)
{
    QMap<QString, double> fields;
    record.forEachField([&](const char* name, const auto& value) { fields.insert(QString::fromLatin1(name), double(value)); });
    return fields;
}

// The names of the fields whose value changed.
QStringList changed(const QMap<QString, double>& before, const QMap<QString, double>& after)
{
    // Only names present in the first map are examined. A name missing from the second reads as
    // 0.0.
    QStringList names;
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        if (after.value(it.key()) != it.value())
            names << it.key();
    names.sort();
    return names;
}

// The case table lists fields in reading order while changed() returns them sorted; sorting both
// makes the comparison independent of order, yet a repeated name would still show.
QStringList sorted(QStringList names)
{
    names.sort();
    return names;
}

}

TEST(DetectionSettings, EachCopyWritesExactlyItsFieldsWithTheSourcesValues)
{
    // Each record gets its own seed, so a given field differs between source and target: an int in
    // first place is 1003 in peakSource and 2003 in peakTarget. Without that difference a copied
    // field would look unchanged and changed() would miss it.
    PeakDetectionRecord peakSource, peakTarget;
    ComponentRecord componentSource, componentTarget;
    methodtest::fillDistinct(peakSource, 1);
    methodtest::fillDistinct(peakTarget, 2);
    methodtest::fillDistinct(componentSource, 3);
    methodtest::fillDistinct(componentTarget, 4);
    // Snapshots of the targets before any copy; each case is measured against them.
    const auto peakBefore = fieldsOf(peakTarget);
    const auto componentBefore = fieldsOf(componentTarget);

    // One row per copy function. The function receives both targets and writes one of them; the
    // two flags tell the loop which source the values come from and which target they go to.
    struct Case
    {
        const char* what;
        std::function<void(PeakDetectionRecord&, ComponentRecord&)> copy;
        bool fromComponent;
        bool intoComponent;
        // target field <- source field
        QList<QPair<QString, QString>> fields;
    };
    // The lambdas capture the source records by reference, so the table must not outlive them. The
    // pairs matter most where the record types name a field differently: NoiseMethod of the peak
    // record is OndrelNoiseMethod in a component, and RMSNoise is NoiseRMS there. RMSNoise belongs
    // to both the Halvard and the Ondrel group, so either copy overwrites it.
    const QList<Case> cases = {
        {"Halvard advanced", [&](PeakDetectionRecord& p, ComponentRecord&) { CopyHalvardAdvancedSettings(peakSource, p); }, false, false,
         {{"MinMassesRequired", "MinMassesRequired"}, {"MinPercentMassesFound", "MinPercentMassesFound"},
          {"BackgroundRecomputeInterval", "BackgroundRecomputeInterval"}, {"BackgroundScans", "BackgroundScans"},
          {"WindowSize", "WindowSize"}, {"FilterWidth", "FilterWidth"}, {"MinPeakHeightSN", "MinPeakHeightSN"},
          {"Rise", "Rise"}, {"ValleySN", "ValleySN"}, {"PeakSNCutoff", "PeakSNCutoff"}, {"RMSNoise", "RMSNoise"}}},
        {"Ondrel advanced", [&](PeakDetectionRecord& p, ComponentRecord&) { CopyOndrelAdvancedSettings(peakSource, p); }, false, false,
         {{"NoiseMethod", "NoiseMethod"}, {"RMSNoise", "RMSNoise"}, {"MinPeakWidth", "MinPeakWidth"},
          {"MultipletResolution", "MultipletResolution"}, {"AreaTailExtension", "AreaTailExtension"},
          {"AreaScanWindow", "AreaScanWindow"}}},
        {"Ondrel advanced into a component", [&](PeakDetectionRecord&, ComponentRecord& c) { CopyOndrelAdvancedSettings(peakSource, c); }, false, true,
         {{"OndrelNoiseMethod", "NoiseMethod"}, {"NoiseRMS", "RMSNoise"}, {"OndrelMinPeakWidth", "MinPeakWidth"},
          {"OndrelMultipletResolution", "MultipletResolution"}, {"OndrelAreaTailExtension", "AreaTailExtension"},
          {"OndrelAreaScanWindow", "AreaScanWindow"}}},
        {"component Halvard advanced", [&](PeakDetectionRecord&, ComponentRecord& c) { CopyComponentHalvardAdvancedSettings(componentSource, c); }, true, true,
         {{"PeakSNCutoff", "PeakSNCutoff"}, {"Rise", "Rise"}, {"ValleySN", "ValleySN"}, {"NoiseRMS", "NoiseRMS"}}},
        {"Ondrel settings of a component", [&](PeakDetectionRecord& p, ComponentRecord&) { OndrelSettingsFromComponent(componentSource, p); }, true, false,
         {{"PeakDetectionType", "PeakDetectionAlgorithm"}, {"NoiseMethod", "OndrelNoiseMethod"},
          {"MinPeakWidth", "OndrelMinPeakWidth"}, {"OndrelPeakNoiseFactor", "OndrelPeakNoiseFactor"},
          {"OndrelBaselineWindow", "OndrelBaselineWindow"}, {"MultipletResolution", "OndrelMultipletResolution"},
          {"AreaTailExtension", "OndrelAreaTailExtension"}, {"OndrelAreaNoiseFactor", "OndrelAreaNoiseFactor"},
          {"AreaScanWindow", "OndrelAreaScanWindow"}, {"RMSNoise", "NoiseRMS"}}},
        {"Ondrel settings back into a component", [&](PeakDetectionRecord&, ComponentRecord& c) { OndrelSettingsToComponent(peakSource, c); }, false, true,
         {{"PeakDetectionAlgorithm", "PeakDetectionType"}, {"OndrelNoiseMethod", "NoiseMethod"},
          {"OndrelMinPeakWidth", "MinPeakWidth"}, {"OndrelPeakNoiseFactor", "OndrelPeakNoiseFactor"},
          {"OndrelBaselineWindow", "OndrelBaselineWindow"}, {"OndrelMultipletResolution", "MultipletResolution"},
          {"OndrelAreaTailExtension", "AreaTailExtension"}, {"OndrelAreaNoiseFactor", "OndrelAreaNoiseFactor"},
          {"OndrelAreaScanWindow", "AreaScanWindow"}, {"NoiseRMS", "RMSNoise"}}},
    };
    for (const Case& c : cases) {
        // Every case starts from new copies of the filled targets, so a field written by one case
        // cannot hide or fake a change in the next.
        PeakDetectionRecord peak = peakTarget;
        ComponentRecord component = componentTarget;
        c.copy(peak, component);
        const auto after = c.intoComponent ? fieldsOf(component) : fieldsOf(peak);
        const auto source = c.fromComponent ? fieldsOf(componentSource) : fieldsOf(peakSource);
        QStringList expected;
        // Checks the value of each named field and gathers the target names for the comparison
        // below.
        for (const auto& [to, from] : c.fields) {
            expected << to;
            EXPECT_EQ(after.value(to), source.value(from)) << c.what << ": " << to.toStdString();
        }
        // Equality works in both directions: a field the copy forgot is missing from the left
        // side, and a field it should have left alone is extra there. It also catches a misspelt
        // target name in the table, which the value check could pass because an unknown name reads
        // as 0.0.
        EXPECT_EQ(changed(c.intoComponent ? componentBefore : peakBefore, after), sorted(expected)) << c.what;
        EXPECT_EQ(c.intoComponent ? fieldsOf(peak) : fieldsOf(component), c.intoComponent ? peakBefore : componentBefore)
            << c.what << ": the other record is not touched";
    }
}

TEST(DetectionSettings, HighestPeakIsExactlyOneMassAndZeroPercent)
{
    PeakDetectionRecord r;
    // Both numbers must match exactly: one mass with 0.5 percent is not the highest peak, nor is
    // zero percent with no mass or with two. Negative zero counts, since it compares equal to 0.0.
    const struct { int masses; double percent; bool highest; } cases[] = {
        {1, 0.0, true}, {1, 0.5, false}, {2, 0.0, false}, {0, 0.0, false}, {1, -0.0, true}};
    for (const auto& c : cases) {
        r.MinMassesRequired = c.masses;
        r.MinPercentMassesFound = c.percent;
        EXPECT_EQ(IsHighestPeakIdentification(r), c.highest) << c.masses << ", " << c.percent;
    }
    // Starts with both fields off their special values, so the setter has to write both of them;
    // the percentage is checked through the predicate.
    r.MinMassesRequired = 7;
    r.MinPercentMassesFound = 42.0;
    SetHighestPeakIdentification(r);
    EXPECT_TRUE(IsHighestPeakIdentification(r));
    EXPECT_EQ(r.MinMassesRequired, 1);
}
