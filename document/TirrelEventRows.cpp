/*
 * Converts integrator events to list rows and back, with the row texts as the only storage. Fill
 * writes each event through SetRowTexts and ValueText; EventOfRow reverses this through
 * ValueOfText. The hidden opcode column links the two directions, because the opcode selects how a
 * value is written and read. Times and values come back only as precisely as they were shown.
 */
#include "document/TirrelEventRows.h"

#include "document/CMevrickDoc.h"
#include "framework/CListCtrl.h"
#include "suite/methodmodel/CTirrelEventDefinitions.h"
#include "suite/methodmodel/CTirrelEventList.h"
#include "suite/methodmodel/NumberFormat.h"

#include <algorithm>

namespace TirrelRows {
namespace {
const char* const kOn = "On";
const char* const kOff = "Off";
const char* const kNotApplicable = "NA";

// ValueText and ValueOfText both branch on these two tests, so a kind added here changes writing
// and reading together.
bool IsNumberKind(int type) { return type == 0 || type == 3; }
bool IsOnOffKind(int type) { return type == 1 || type == 2; }
}

void InsertColumns(CListCtrl& list, int timeWidth, int eventWidth, int valueWidth)
{
    list.InsertColumn(COL_TIME, "Time", CListCtrl::LVCFMT_RIGHT, timeWidth);
    list.InsertColumn(COL_OPCODE, "Event OPCode", CListCtrl::LVCFMT_RIGHT, 0);
    list.InsertColumn(COL_EVENT, "Event", CListCtrl::LVCFMT_RIGHT, eventWidth);
    list.InsertColumn(COL_VALUE, "Value", CListCtrl::LVCFMT_RIGHT, valueWidth);
    list.InsertColumn(COL_VALUE2, "Value2", CListCtrl::LVCFMT_RIGHT, 0);
}

CString ValueText(const CTirrelEventDefinitions& definitions, int opCode, double value)
{
    const int type = definitions.EventType(opCode);
    // Three decimals are all that survive a round trip: 1.23456 is shown as "1.235" and read back
    // as 1.235.
    if (IsNumberKind(type))
        return QString::number(value, 'f', 3);
    // The size of a non-zero value is lost: 2.5 shows "On" and reads back as 1.0.
    if (IsOnOffKind(type))
        return value != 0.0 ? kOn : kOff;
    return kNotApplicable;
}

double ValueOfText(const CTirrelEventDefinitions& definitions, int opCode, const CString& text)
{
    const int type = definitions.EventType(opCode);
    if (IsNumberKind(type))
        return KI_STRING_FORMAT_StringToNumber(text);
    if (IsOnOffKind(type))
        return text == QLatin1String(kOn) ? 1.0 : 0.0;
    return definitions.EventDefault(opCode);
}

void SetRowTexts(CListCtrl& list, int row, const CTirrelEvent& event, const CTirrelEventDefinitions& definitions,
                 int rtPrecision, const CString& initialText)
{
    const bool initial = event.OpCode >= definitions.m_nFirstInitialOpCode;
    list.SetItemText(row, COL_TIME, initial ? initialText : QString::number(event.Time, 'f', rtPrecision));
    // Padded to three characters, so opcode 7 becomes "  7"; EventOfRow trims the blanks before
    // converting.
    list.SetItemText(row, COL_OPCODE, QStringLiteral("%1").arg(event.OpCode, 3));
    list.SetItemText(row, COL_EVENT, definitions.EventLabel(event.OpCode));
    list.SetItemText(row, COL_VALUE, ValueText(definitions, event.OpCode, event.Value));
    list.SetItemText(row, COL_VALUE2, ValueText(definitions, event.OpCode, event.Value2));
}

void Fill(CListCtrl& list, const CTirrelEventList& events, const CTirrelEventDefinitions& definitions,
          int rtPrecision, const CString& initialText)
{
    list.DeleteAllItems();
    for (int i = 0; i < events.NumEvents(); ++i) {
        // Inserting at i, after the list was emptied, keeps row numbers equal to event indexes.
        const int row = list.InsertItem(i, CString());
        SetRowTexts(list, row, events[i], definitions, rtPrecision, initialText);
    }
}

CTirrelEvent EventOfRow(const CListCtrl& list, int row, const CTirrelEventDefinitions& definitions)
{
    CTirrelEvent event;
    // Read first, since the timing and both values depend on it. Text that is no integer gives
    // opcode 0.
    event.OpCode = list.GetItemText(row, COL_OPCODE).trimmed().toInt();
    event.Timed = definitions.IsOPCodeInitialEvent(event.OpCode) ? 0 : 1;
    // An initial event's time column holds a caption instead of a number, so its time is set to
    // 0.0.
    event.Time = event.Timed ? KI_STRING_FORMAT_StringToNumber(list.GetItemText(row, COL_TIME)) : 0.0;
    event.Value = ValueOfText(definitions, event.OpCode, list.GetItemText(row, COL_VALUE));
    event.Value2 = ValueOfText(definitions, event.OpCode, list.GetItemText(row, COL_VALUE2));
    return event;
}

CString RowText(const CListCtrl& list, int row)
{
    // A row of -1, or one past the end, gives an empty string.
    if (row < 0 || row >= list.GetItemCount())
        return CString();
    return list.GetItemText(row, COL_TIME) + ":" + list.GetItemText(row, COL_EVENT) + ":" +
           list.GetItemText(row, COL_VALUE);
}

CStringArray InitialRowTexts(const CListCtrl& list, const CString& initialText)
{
    CStringArray rows;
    // The match is exact, so initialText must be the same caption the rows were filled with.
    for (int i = 0; i < list.GetItemCount(); ++i)
        if (list.GetItemText(i, COL_TIME) == initialText)
            rows << RowText(list, i);
    return rows;
}

int TimeDecimals(const CMevrickDoc* doc)
{
    constexpr int kMostDecimals = 15;
    // A precision of -1 becomes 0 and one of 20 becomes 15, which keeps the number formatting
    // within bounds.
    return std::clamp(doc ? doc->GetRTPrecision() : 2, 0, kMostDecimals);
}
}
