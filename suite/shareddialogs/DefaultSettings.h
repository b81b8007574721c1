#pragma once

#include "framework/Types.h"

class CComponentIO;
class CConstraints;
class CLibrarySearchOptions;
class COptions;
class CPeakDetection;
class CProcMethod;
class CSpecEnhanceOptions;

// The user's saved defaults, from which new methods and new components start.
//
// Each default is a processing-method file (*.pmd, the method model's format with all its
// checks) in the folder "Defaults" of the user's data folder (QStandardPaths::AppDataLocation):
//   DefaultComponent.pmd        one component: the default component
//   PeakDetection.pmd           a method whose qualitative peak detection is the default
//   AdvChromatogramOptions.pmd  ... whose qualitative peak detection holds the default Halvard
//                               advanced settings (DetectionSettings.h names them)
//   OndrelPeakDetection.pmd     ... whose qualitative peak detection holds the default Ondrel
//                               advanced settings
//   SpectrumEnhancement.pmd     a method whose spectrum enhancement is the default
//   LibrarySearch.pmd           a method whose library search options are the default
//   Constraints.pmd             a method whose library search constraints are the default
//   AdvancedDetection.pmd       a method whose options hold the default number of background
//                               scans (the method-wide Halvard setting of the components)
// A default that was never saved has no file and leaves the target as it is. A file that cannot
// be read is reported to the user and left on disk as it is; the target is then unchanged too.
// Writes are atomic: a failed write keeps the previous default whole (and tells the user).
//
// Settings that are saved in parts go where the whole is kept when the whole starts from the
// built-in values anyway (the default component, the library search list); the parts of the
// qualitative peak detection have files of their own, because a new method's algorithm comes
// from the suite's settings and not from a saved whole. The newest save always wins: reading
// applies the whole peak detection first and its saved parts after it, and saving the whole
// also rewrites the parts that have files.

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
// Saves the Halvard advanced settings of the component (peak S/N cutoff and rise in their stored
// forms, valley S/N, noise measure) into the default component, and the options' number of
// background scans as the default of new methods.
BOOL WriteAdvDetectOptionsInfo(const CComponentIO* component, const COptions* options);
// Saves the six settings of the Ondrel advanced dialog that the record holds into the default
// component (a quantitation page's dialog).
BOOL WriteComponentOndrelInfo(const CPeakDetection* settings);

// The qualitative peak detection as a whole (the identification page), its Halvard advanced
// settings (Rise and PeakSNCutoff in their stored forms) and its Ondrel advanced settings.
BOOL WritePeakDetectionInfo(const CPeakDetection* peakDetection);
BOOL WriteAdvChromatogramOptionsInfo(const CPeakDetection* peakDetection);
BOOL WriteOndrelPeakDetectionInfo(const CPeakDetection* peakDetection);

BOOL WriteSpecEnhancementInfo(const CSpecEnhanceOptions* options);
BOOL WriteLibrarySearchInfo(const CLibrarySearchOptions* options);
// Saves only the library search list of the options; the other saved library search settings
// stay as they are.
BOOL WriteLibrarySearchListInfo(const CLibrarySearchOptions* options);
BOOL WriteConstraintsInfo(const CConstraints* constraints);
