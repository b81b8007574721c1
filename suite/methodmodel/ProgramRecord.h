#pragma once

// The settings of one program entry (CProgram::Record()), seven 32-bit ints.
#include "suite/methodmodel/RecordFields.h"

#define MM_PROGRAM_RECORD_FIELDS(X)                                                      \
    X(int, Enabled, 0)                                                                   \
    X(int, Std, 0)        /* run after a standard sample */                              \
    X(int, QC, 0)         /* after a QC sample */                                        \
    X(int, Unk, 0)        /* after an unknown sample */                                  \
    X(int, Other, 0)      /* after any other sample */                                   \
    X(int, Sync, 0)       /* run synchronously */                                        \
    X(int, Action, 0)     /* 0 Run Program, 1 Run Excel Macro, 2 No Action, 3 Export Only */

struct ProgramRecord
{
    MM_RECORD_BODY(ProgramRecord, MM_PROGRAM_RECORD_FIELDS)
};
