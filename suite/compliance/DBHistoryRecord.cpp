/*
 * Construct the record at the change, or set time afterwards.
 */
#include "suite/compliance/DBHistoryRecord.h"

#include "suite/compliance/AutomationDate.h"

DBHistoryRecord::DBHistoryRecord() : time(CurrentAutomationDate()) {}
