#pragma once

#include "framework/Types.h"

#include <QList>

// One changed value of the audit trail: what changed (item), how (action), from what to what,
// by whom and where. The constructor empties every text and stamps the current time.
struct DBHistoryRecord
{
    DBHistoryRecord();

    double time;             // automation date (AutomationDate.h) when the change was logged
    CString computerName;
    CString userName;
    CString fullName;
    CString appName;         // the program's title
    CString studyName;
    CString number1;         // position of the changed item: "1", "2", ... or "NA"
    CString number2;
    CString action;          // "Edit", "Modify", "Add", "Delete"
    CString item;            // label of what changed, "Quan: Baseline window"
    CString oldValue;
    CString newValue;
    CString extra1;          // five further texts; their captions are given at registration
    CString extra2;          // (the program puts the component's name here)
    CString extra3;
    CString extra4;
    CString extra5;
};

using CDBHistoryArray = QList<DBHistoryRecord>;
