#pragma once

#include "framework/Types.h"

// One file written by the program (a method, a report). The constructor empties every text,
// sets action 0 and stamps the current time.
struct DBFileTrackingRecord
{
    DBFileTrackingRecord();

    double time;             // automation date (AutomationDate.h) when the file was written
    CString computerName;
    CString userName;
    CString fullName;
    CString appName;         // the program's title
    CString studyName;
    int action;              // 0 a new file, 0x10 an existing file overwritten
    CString fileName;        // name with extension
    CString folder;          // drive and directory, with the trailing separator
};
