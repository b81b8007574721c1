#pragma once

#include "framework/Types.h"

class CListCtrl;
class CMevrickDoc;
class CTirrelEventDefinitions;
class CTirrelEventList;
struct CTirrelEvent;

// How the event lists of the event-driven integrator show an event: one row of five columns,
// "Time", "Event OPCode" (hidden), "Event", "Value", "Value2" (hidden). The detection pages
// write "Initial Val" in the time column of an initial event, the event-list dialog "Initial
// Value"; a timed event shows its time with the method's retention-time decimals.
namespace TirrelRows {
enum Column { COL_TIME = 0, COL_OPCODE = 1, COL_EVENT = 2, COL_VALUE = 3, COL_VALUE2 = 4 };

// The decimals of the times shown: the method's retention-time precision (2 without a method).
int TimeDecimals(const CMevrickDoc* doc);

// The five columns, right-aligned, with the widths of the time, event and value columns.
void InsertColumns(CListCtrl& list, int timeWidth, int eventWidth, int valueWidth);

// A value as its kind shows it: a number with three decimals, "On" or "Off", else "NA".
CString ValueText(const CTirrelEventDefinitions& definitions, int opCode, double value);
// The value a shown text stands for, by the kind: the number read (0 when it is none), 1.0 for
// "On" and 0.0 otherwise, else the kind's default.
double ValueOfText(const CTirrelEventDefinitions& definitions, int opCode, const CString& text);

// Writes the row's five texts (the row must exist).
void SetRowTexts(CListCtrl& list, int row, const CTirrelEvent& event, const CTirrelEventDefinitions& definitions,
                 int rtPrecision, const CString& initialText);
// Every event of the list, in list order, in place of the rows.
void Fill(CListCtrl& list, const CTirrelEventList& events, const CTirrelEventDefinitions& definitions,
          int rtPrecision, const CString& initialText);
// The event a row shows, read back from its texts.
CTirrelEvent EventOfRow(const CListCtrl& list, int row, const CTirrelEventDefinitions& definitions);
// "time:event:value" of a row, the text the audit records carry.
CString RowText(const CListCtrl& list, int row);
// The texts of the rows whose time column reads initialText, in row order.
CStringArray InitialRowTexts(const CListCtrl& list, const CString& initialText);
}
