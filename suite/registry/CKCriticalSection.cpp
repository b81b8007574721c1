/*
 * Defines the one process-wide lock that the header declares extern.
 */
#include "suite/registry/CKCriticalSection.h"

CKCriticalSection gCritSection;
