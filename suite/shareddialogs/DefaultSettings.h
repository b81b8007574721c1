#pragma once

#include "framework/Types.h"

class CComponentIO;
class CLibrarySearchOptions;
class CPeakDetection;
class CProcMethod;
class CSpecEnhanceOptions;

// The user's saved defaults, from which new methods and new components start.
//
// Each default is a processing-method file (*.pmd, the method model's format with all its
// checks) in the folder "Defaults" of the user's data folder (QStandardPaths::AppDataLocation):
//   DefaultComponent.pmd      one component: the default component
//   PeakDetection.pmd         a method whose qualitative peak detection is the default
//   SpectrumEnhancement.pmd   a method whose spectrum enhancement is the default
//   LibrarySearch.pmd         a method whose library search options are the default
// A default that was never saved has no file and leaves the target as it is. A file that cannot
// be read is reported to the user and left on disk as it is; the target is then unchanged too.
// Writes are atomic: a failed write keeps the previous default whole.

CString DefaultSettingsFolder();
CString DefaultComponentFile();

// Overlays the saved method defaults on the method (File > New). The method's mass precision,
// tolerance and unit stay: they follow the suite's mass settings, not a saved peak detection.
// TRUE when any saved default was applied.
BOOL ReadDefaultProcMethod(CProcMethod* method);

// Fills the component with the saved default component, keeping its name. FALSE (component
// unchanged) when none is saved or it cannot be read.
BOOL ReadComponentDefaultInfo(CComponentIO* component);
// Saves the component's settings as the default component. The flag is the callers' "all
// settings" (1), the only use there is; every setting of the component is stored.
BOOL WriteComponentInfo(const CComponentIO* component, int flags);

BOOL WritePeakDetectionInfo(const CPeakDetection* peakDetection);
BOOL WriteSpecEnhancementInfo(const CSpecEnhanceOptions* options);
BOOL WriteLibrarySearchInfo(const CLibrarySearchOptions* options);
