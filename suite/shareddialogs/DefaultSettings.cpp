#include "suite/shareddialogs/DefaultSettings.h"

#include "suite/shareddialogs/DefaultTables.h"

#include "framework/CPromptService.h"
#include "suite/methodmodel/CProcMethod.h"
#include "suite/methodmodel/MethodStrings.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <functional>
#include <optional>

namespace {
const char* const kPeakDetection = "PeakDetection.pmd";
const char* const kSpecEnhancement = "SpectrumEnhancement.pmd";
const char* const kLibrarySearch = "LibrarySearch.pmd";
// The method model refuses a component without a name; a default component saved without one
// is stored under this name (readers keep their own name anyway).
const char* const kStoredComponentName = "Default";

CString FileOf(const char* name) { return DefaultSettingsFolder() + '/' + QString::fromLatin1(name); }

// The saved default in `path`; nothing when none is saved or it cannot be read (the user is told).
std::optional<CProcMethod> Load(const CString& path)
{
    if (!QFileInfo::exists(path))
        return std::nullopt;
    CProcMethod method(path, CProcMethod::OPEN_READ_ONLY);
    if (method.IsError()) {
        AfxMessageBox(QStringLiteral("The saved default %1 cannot be read: %2\nThe built-in defaults are used instead.")
                          .arg(QDir::toNativeSeparators(path), MethodFileErrorText(method.GetErrorCode())),
                      MB_OK | MB_ICONWARNING);
        return std::nullopt;
    }
    return method;
}

BOOL Save(const CString& path, const std::function<void(CProcMethod&)>& fill)
{
    CProcMethod method;
    fill(method);
    method.FileName(path);
    if (QDir().mkpath(DefaultSettingsFolder()) && method.SaveToDisk())
        return true;
    AfxMessageBox(QStringLiteral("The default could not be saved to %1: %2")
                      .arg(QDir::toNativeSeparators(path), MethodFileErrorText(method.GetErrorCode())),
                  MB_OK | MB_ICONERROR);
    return false;
}
}

CString DefaultSettingsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/Defaults");
}

CString DefaultComponentFile() { return DefaultSettingsFolder() + QStringLiteral("/DefaultComponent.pmd"); }

BOOL ReadDefaultProcMethod(CProcMethod* method)
{
    if (!method)
        return false;
    bool applied = false;
    if (auto saved = Load(FileOf(kPeakDetection))) {
        CPeakDetection* target = method->GetPeakDetection();
        const PeakDetectionRecord before = target->Record();
        *target = *saved->GetPeakDetection();
        target->Record().MassPrecision = before.MassPrecision;
        target->Record().MassResolution = before.MassResolution;
        target->Record().MassResolutionUnit = before.MassResolutionUnit;
        applied = true;
    }
    if (auto saved = Load(FileOf(kSpecEnhancement))) {
        *method->GetSpecEnhanceOptions() = *saved->GetSpecEnhanceOptions();
        applied = true;
    }
    if (auto saved = Load(FileOf(kLibrarySearch))) {
        *method->GetLibrarySearchOptions() = *saved->GetLibrarySearchOptions();
        applied = true;
    }
    if (auto saved = Load(DefaultProgramsFile())) {
        while (method->NumPrograms())
            method->DeleteProgram(0);
        for (int i = 0; i < saved->NumPrograms(); ++i)
            *method->InsertProgram(i) = *saved->GetProgram(i);
        applied = true;
    }
    if (auto saved = Load(DefaultReportsFile())) {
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

BOOL ReadComponentDefaultInfo(CComponentIO* component)
{
    if (!component)
        return false;
    const auto saved = Load(DefaultComponentFile());
    if (!saved || saved->NumComponents() == 0)
        return false;
    POSITION pos = saved->GetStartComponentPos();
    const CString name = component->ComponentName();
    *component = *saved->GetNextComponent(pos);
    component->ComponentName(name);
    return true;
}

BOOL WriteComponentInfo(const CComponentIO* component, int)
{
    if (!component)
        return false;
    return Save(DefaultComponentFile(), [component](CProcMethod& m) {
        auto copy = std::make_unique<CComponentIO>(*component);
        if (copy->ComponentName().trimmed().isEmpty())
            copy->ComponentName(QString::fromLatin1(kStoredComponentName));
        m.AddOrReplaceComponent(std::move(copy));
    });
}

BOOL WritePeakDetectionInfo(const CPeakDetection* peakDetection)
{
    return peakDetection && Save(FileOf(kPeakDetection), [peakDetection](CProcMethod& m) { *m.GetPeakDetection() = *peakDetection; });
}

BOOL WriteSpecEnhancementInfo(const CSpecEnhanceOptions* options)
{
    return options && Save(FileOf(kSpecEnhancement), [options](CProcMethod& m) { *m.GetSpecEnhanceOptions() = *options; });
}

BOOL WriteLibrarySearchInfo(const CLibrarySearchOptions* options)
{
    return options && Save(FileOf(kLibrarySearch), [options](CProcMethod& m) { *m.GetLibrarySearchOptions() = *options; });
}
