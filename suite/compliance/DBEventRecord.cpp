/*
 * The time is taken at construction; a caller may overwrite it.
 */
#include "suite/compliance/DBEventRecord.h"

#include "suite/compliance/AutomationDate.h"

DBEventRecord::DBEventRecord() : code(0), time(CurrentAutomationDate()) {}
