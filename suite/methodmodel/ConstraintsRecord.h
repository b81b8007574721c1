/*
 * Defines the library search constraints once, as a list of type, name and default, and builds the
 * struct ConstraintsRecord from it. Every default is 0, so a fresh list entry starts as off, or as
 * the first choice of a mode: All for the elements, Absolute for the MS peaks.
 */
#pragma once

// The record of the library search constraints (CConstraints::Record()), all 32-bit ints.
#include "suite/methodmodel/RecordFields.h"

// The two molecular weight limits are fields apart from MolecularWeightOn, so clearing the flag
// need not lose them. The last entry has no backslash; one added after it must move that ending
// along.
#define MM_CONSTRAINTS_RECORD_FIELDS(X)                                  \
    X(int, MolecularWeightOn, 0)                                         \
    X(int, MolecularWeightLow, 0)                                        \
    X(int, MolecularWeightHigh, 0)                                       \
    X(int, FragmentOn, 0)                                                \
    X(int, OtherDatabasesOn, 0)                                          \
    X(int, FineDatabase, 0)                                              \
    X(int, EpaDatabase, 0)                                               \
    X(int, NihDatabase, 0)                                               \
    X(int, TscaDatabase, 0)                                              \
    X(int, UspDatabase, 0)                                               \
    X(int, EinecsDatabase, 0)                                            \
    X(int, RtecsDatabase, 0)                                             \
    X(int, HodocDatabase, 0)                                             \
    X(int, IrDatabase, 0)                                                \
    X(int, ElementConstraintsOn, 0)                                      \
    X(int, ElementsInCompoundMode, 0)     /* 0 All, 1 Some */            \
    X(int, MsPeakConstraintsOn, 0)                                       \
    X(int, MsPeakConstraintType, 0)       /* 0 Absolute, 1 Relative */

// Takes its fields from the list above, where a new constraint needs a type, a name and a default.
struct ConstraintsRecord
{
    MM_RECORD_BODY(ConstraintsRecord, MM_CONSTRAINTS_RECORD_FIELDS)
};
