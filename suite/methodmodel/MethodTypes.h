#pragma once

// Enumerations and small value types shared by the method model and its callers.
#include <QtGlobal>

#include <cstddef>

// Detector kinds, as the detector combo lists them (the entry index is the type).
enum VirtualDeviceType : int {
    VDT_MS = 0,
    VDT_ANALOG = 1,
    VDT_A2D_CARD = 2,
    VDT_PDA = 3,
    VDT_CHANNEL = 4,
};

// Peak-detection algorithms (display names from PeakDetectionString).
enum ePeakDetectionAlgorithm : int {
    PEAK_DETECTION_HALVARD = 0,
    PEAK_DETECTION_ONDREL = 1,
    PEAK_DETECTION_MERROW = 2,   // the event-driven integrator
};

// Unit of a mass tolerance.
enum ToleranceUnit : int {
    TOLERANCE_MMU = 0,
    TOLERANCE_PPM = 1,
    TOLERANCE_AMU = 2,
};

// ComponentRecord::ComponentType.
enum component_type : int {
    COMPONENT_TARGET = 0,
    COMPONENT_ISTD = 1,
    COMPONENT_UNDEFINED = 2,
    COMPONENT_SURROGATE = 4,
};

enum origin_index : int { ORIGIN_IGNORE = 0, ORIGIN_FORCE = 1, ORIGIN_INCLUDE = 2 };
enum weighting_index : int {
    WEIGHTING_EQUAL = 0, WEIGHTING_1_X = 1, WEIGHTING_1_X2 = 2,
    WEIGHTING_1_Y = 3, WEIGHTING_1_Y2 = 4, WEIGHTING_1_S2 = 5,
};
enum response_index : int { RESPONSE_AREA = 0, RESPONSE_HEIGHT = 1 };

// File types written in the header of our files.
enum MethodFileType : int {
    FILE_TYPE_PROCESSING_METHOD = 4,
    FILE_TYPE_RESULT = 6,
};

// Error codes of CBaseIO and CHeaderFile (0 = no error).
enum MethodFileError : int {
    FILE_ERROR_NONE = 0,
    FILE_ERROR_NOT_FOUND = 2,        // the file does not exist
    FILE_ERROR_CANNOT_READ = 4,      // it exists but cannot be read (permissions, I/O)
    FILE_ERROR_CANNOT_WRITE = 5,     // it cannot be opened for writing (read-only file or folder)
    FILE_ERROR_WRITE_FAILED = 6,     // writing or committing the new file failed; the old one is kept
    FILE_ERROR_DISK_FULL = 112,      // the disk (or the user's quota) is full; the old file is kept
    FILE_ERROR_NOT_METHOD_FILE = 11, // not JSON, not one of our files, or another file type
    FILE_ERROR_DAMAGED = 13,         // a missing or wrongly typed field, an impossible count, too large
    FILE_ERROR_NEWER_VERSION = 50,   // written by a newer format version than this reader knows
};

// An iteration position over an ordered collection of the method model (components, peaks):
// empty (compares equal to NULL) when the walk is over.
struct POSITION
{
    qsizetype index = -1;

    POSITION() = default;
    POSITION(std::nullptr_t) {}
    explicit POSITION(qsizetype i) : index(i) {}

    explicit operator bool() const { return index >= 0; }
    bool operator==(const POSITION& other) const { return index == other.index; }
    bool operator==(std::nullptr_t) const { return index < 0; }
};
