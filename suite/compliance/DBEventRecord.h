#pragma once

#include "framework/Types.h"

#include <QList>

// One operation of note in the audit trail ("File saved", "Application started").
// The constructor empties every text, sets code 0 and stamps the current time.
struct DBEventRecord
{
    DBEventRecord();

    int code;                // kept 0 by the program
    double time;             // automation date (AutomationDate.h) of the event
    CString computerName;
    CString userName;
    CString fullName;
    CString appName;         // the program's title
    CString studyName;
    CString text3;           // third text of the logging call
    CString description;     // what happened: the first text of the logging call
    CString text4;           // fourth text of the logging call
    CString detail;          // the second text of the logging call: a file name, a component
};

using CDBEventArray = QList<DBEventRecord>;
