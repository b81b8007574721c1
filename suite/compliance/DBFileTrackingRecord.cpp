/*
 * Unless the caller sets action, a record means a new file.
 */
#include "suite/compliance/DBFileTrackingRecord.h"

#include "suite/compliance/AutomationDate.h"

DBFileTrackingRecord::DBFileTrackingRecord() : time(CurrentAutomationDate()), action(0) {}
