/*
 * Moves settings between live method objects and the default files, one piece per file. Readers
 * take only the piece a file stands for and ignore the rest of the method in it. Writers reject
 * null, then choose by what the file holds: SaveDefault when the caller supplies everything in it,
 * UpdateDefault when other settings there must survive. The default component, the library search
 * list and the peak detection parts are edited in place for that reason.
 */
#include "suite/shareddialogs/DefaultSettings.h"

#include "suite/shareddialogs/DefaultFiles.h"
#include "suite/shareddialogs/DefaultTables.h"

#include "suite/methodmodel/CProcMethod.h"
#include "suite/methodmodel/DetectionSettings.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace {
const char* const kPeakDetection = "PeakDetection.pmd";
const char* const kAdvChromatogramOptions = "AdvChromatogramOptions.pmd";
const char* const kOndrelPeakDetection = "OndrelPeakDetection.pmd";
const char* const kSpecEnhancement = "SpectrumEnhancement.pmd";
const char* const kLibrarySearch = "LibrarySearch.pmd";
const char* const kConstraints = "Constraints.pmd";
const char* const kAdvancedDetection = "AdvancedDetection.pmd";
// The method model refuses a component without a name; a default component saved without one
// is stored under this name (readers keep their own name anyway).
const char* const kStoredComponentName = "Default";

// The parts of the qualitative peak detection that are saved on their own.
struct PeakDetectionPart
{
    const char* file;
    void (*copy)(const PeakDetectionRecord& from, PeakDetectionRecord& to);
};
// A part pairs a file with the function that copies just its fields, so saving and reading a part
// go through the same copy function and cover the same fields.
const PeakDetectionPart kHalvardPart = {kAdvChromatogramOptions, CopyHalvardAdvancedSettings};
const PeakDetectionPart kOndrelPart = {kOndrelPeakDetection, CopyOndrelAdvancedSettings};
const PeakDetectionPart kPeakDetectionParts[] = {kHalvardPart, kOndrelPart};

BOOL SavePart(const PeakDetectionPart& part, const CPeakDetection* from)
{
    // A null source gives FALSE before any file is touched. The lambda runs inside UpdateDefault,
    // so capturing by reference is enough.
    return from && UpdateDefault(DefaultFileOf(part.file), [&](CProcMethod& m) {
               part.copy(from->Record(), m.GetPeakDetection()->Record());
           });
}

// The one component of the default component file, made when there is none.
CComponentIO& StoredComponent(CProcMethod& m)
{
    if (m.NumComponents() == 0)
        m.AddOrReplaceComponent(std::make_unique<CComponentIO>(QString::fromLatin1(kStoredComponentName)));
    // Only the first component counts, here and in ReadComponentDefaultInfo. The returned
    // reference points into m and must not outlive it.
    POSITION pos = m.GetStartComponentPos();
    return *m.GetNextComponent(pos);
}

bool ApplyPeakDetection(CProcMethod* method)
{
    bool applied = false;
    CPeakDetection* target = method->GetPeakDetection();
    // This has to be a copy, not a reference: the steps below overwrite the target's record, and
    // the three mass fields are put back from here at the end.
    const PeakDetectionRecord before = target->Record();
    if (auto saved = LoadDefault(DefaultFileOf(kPeakDetection))) {
        *target = *saved->GetPeakDetection();
        applied = true;
    }
    // Each part overwrites only its own fields. With only the Ondrel file saved, for example, the
    // Halvard fields keep the value from the whole or, without one, the method's own.
    for (const PeakDetectionPart& part : kPeakDetectionParts) {
        if (auto saved = LoadDefault(DefaultFileOf(part.file))) {
            part.copy(saved->GetPeakDetection()->Record(), target->Record());
            applied = true;
        }
    }
    // Restoring after both the whole and the parts covers whatever either wrote to these fields.
    // When nothing was loaded, it writes back the same values.
    target->Record().MassPrecision = before.MassPrecision;
    target->Record().MassResolution = before.MassResolution;
    target->Record().MassResolutionUnit = before.MassResolutionUnit;
    return applied;
}

bool ApplyTables(CProcMethod* method)
{
    bool applied = false;
    if (auto saved = LoadDefault(DefaultProgramsFile())) {
        // Rows move up as row 0 is deleted, so the loop ends with an empty table. Inserting at 0,
        // 1, 2 and so on then keeps the saved order. A saved table without rows also counts as a
        // default and leaves the method with no programs.
        while (method->NumPrograms())
            method->DeleteProgram(0);
        for (int i = 0; i < saved->NumPrograms(); ++i)
            *method->InsertProgram(i) = *saved->GetProgram(i);
        applied = true;
    }
    // Sample and summary reports share this file, so both tables are replaced together, even if
    // only one of them was ever saved by the user.
    if (auto saved = LoadDefault(DefaultReportsFile())) {
        while (method->NumReports())
            method->DeleteReport(0);
        for (int i = 0; i < saved->NumReports(); ++i)
            *method->InsertReport(i) = *saved->GetReport(i);
        while (method->NumSummaryReports())
            method->DeleteSummaryReport(0);
        for (int i = 0; i < saved->NumSummaryReports(); ++i)
            *method->InsertSummaryReport(i) = *saved->GetSummaryReport(i);
        applied = true;
    }
    return applied;
}
}

CString DefaultSettingsFolder()
{
    // This only names the folder; it is created when a default is first written.
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/Defaults");
}

CString DefaultComponentFile() { return DefaultFileOf("DefaultComponent.pmd"); }

BOOL ReadDefaultProcMethod(CProcMethod* method)
{
    if (!method)
        return false;
    // The pieces are independent: one that is missing or unreadable does not stop those after it.
    bool applied = ApplyPeakDetection(method);
    if (auto saved = LoadDefault(DefaultFileOf(kSpecEnhancement))) {
        *method->GetSpecEnhanceOptions() = *saved->GetSpecEnhanceOptions();
        applied = true;
    }
    if (auto saved = LoadDefault(DefaultFileOf(kLibrarySearch))) {
        *method->GetLibrarySearchOptions() = *saved->GetLibrarySearchOptions();
        applied = true;
    }
    if (auto saved = LoadDefault(DefaultFileOf(kConstraints))) {
        *method->GetConstraints() = *saved->GetConstraints();
        applied = true;
    }
    if (auto saved = LoadDefault(DefaultFileOf(kAdvancedDetection))) {
        // Only this one field is taken; the other options in the file are just those of a new
        // method and must not reach the target.
        method->GetOptions()->Record().BackgroundScans = saved->GetOptions()->Record().BackgroundScans;
        applied = true;
    }
    // ApplyTables stands on the left so that it runs in every case. With the operands swapped, an
    // applied default would short-circuit the test and the tables would be skipped.
    return ApplyTables(method) || applied;
}

BOOL ReadComponentDefaultInfo(CComponentIO* component)
{
    if (!component)
        return false;
    const auto saved = LoadDefault(DefaultComponentFile());
    if (!saved || saved->NumComponents() == 0)
        return false;
    POSITION pos = saved->GetStartComponentPos();
    // The assignment below replaces the name along with everything else, so it is kept here and
    // set again afterwards.
    const CString name = component->ComponentName();
    *component = *saved->GetNextComponent(pos);
    component->ComponentName(name);
    return true;
}

BOOL WriteComponentInfo(const CComponentIO* component, int)
{
    if (!component)
        return false;
    // Starting from a new method leaves exactly one component in the file, whatever name an
    // earlier default had.
    return SaveDefault(DefaultComponentFile(), [component](CProcMethod& m) {
        // The work is done on a copy because the name may have to be filled in and the caller's
        // component must not change. The method then takes ownership of the copy.
        auto copy = std::make_unique<CComponentIO>(*component);
        if (copy->ComponentName().trimmed().isEmpty())
            copy->ComponentName(QString::fromLatin1(kStoredComponentName));
        m.AddOrReplaceComponent(std::move(copy));
    });
}

BOOL WriteAdvDetectOptionsInfo(const CComponentIO* component, const COptions* options)
{
    if (!component || !options)
        return false;
    // TRUE needs both files written. If the component update fails, the background scans are not
    // saved; if the second write fails, the first one stays.
    return UpdateDefault(DefaultComponentFile(),
                         [component](CProcMethod& m) {
                             // StoredComponent supplies a component when the file has none, so
                             // these settings can be saved before any full default component
                             // exists.
                             CopyComponentHalvardAdvancedSettings(component->Record(), StoredComponent(m).Record());
                         })
        && SaveDefault(DefaultFileOf(kAdvancedDetection), [options](CProcMethod& m) {
               m.GetOptions()->Record().BackgroundScans = options->Record().BackgroundScans;
           });
}

BOOL WriteComponentOndrelInfo(const CPeakDetection* settings)
{
    // The source is a peak detection record, but the target is the component's record, so this
    // does not touch the file that WriteOndrelPeakDetectionInfo updates.
    return settings && UpdateDefault(DefaultComponentFile(), [settings](CProcMethod& m) {
               CopyOndrelAdvancedSettings(settings->Record(), StoredComponent(m).Record());
           });
}

BOOL WritePeakDetectionInfo(const CPeakDetection* peakDetection)
{
    // If the whole cannot be saved, the parts are left alone, so they still match the older whole
    // on disk.
    if (!peakDetection
        || !SaveDefault(DefaultFileOf(kPeakDetection), [peakDetection](CProcMethod& m) { *m.GetPeakDetection() = *peakDetection; }))
        return false;
    // The parts saved before now hold older values than the whole just saved.
    BOOL all = true;
    // A part without a file needs none, because the whole already holds its values. SavePart comes
    // before "&& all" so that a failure on the first part still lets the second be written while
    // the result stays FALSE.
    for (const PeakDetectionPart& part : kPeakDetectionParts)
        if (QFileInfo::exists(DefaultFileOf(part.file)))
            all = SavePart(part, peakDetection) && all;
    return all;
}

BOOL WriteAdvChromatogramOptionsInfo(const CPeakDetection* peakDetection)
{
    return SavePart(kHalvardPart, peakDetection);
}

BOOL WriteOndrelPeakDetectionInfo(const CPeakDetection* peakDetection)
{
    return SavePart(kOndrelPart, peakDetection);
}

BOOL WriteSpecEnhancementInfo(const CSpecEnhanceOptions* options)
{
    return options
        && SaveDefault(DefaultFileOf(kSpecEnhancement), [options](CProcMethod& m) { *m.GetSpecEnhanceOptions() = *options; });
}

BOOL WriteLibrarySearchInfo(const CLibrarySearchOptions* options)
{
    // This starts from a new method, so a list stored earlier by WriteLibrarySearchListInfo goes
    // with the old file.
    return options
        && SaveDefault(DefaultFileOf(kLibrarySearch), [options](CProcMethod& m) { *m.GetLibrarySearchOptions() = *options; });
}

BOOL WriteLibrarySearchListInfo(const CLibrarySearchOptions* options)
{
    return options && UpdateDefault(DefaultFileOf(kLibrarySearch), [options](CProcMethod& m) {
               CLibrarySearchOptions* target = m.GetLibrarySearchOptions();
               // Emptying the list first makes the saved list equal to the source, including when
               // the source has no items.
               target->RemoveAllSearchListItems();
               for (int i = 0; i < options->NumSearchListItems(); ++i)
                   *target->InsertSearchListItem(i) = *options->GetSearchListItem(i);
           });
}

BOOL WriteConstraintsInfo(const CConstraints* constraints)
{
    return constraints
        && SaveDefault(DefaultFileOf(kConstraints), [constraints](CProcMethod& m) { *m.GetConstraints() = *constraints; });
}
