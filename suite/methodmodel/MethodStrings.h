#pragma once

// Texts of the method model's own resources: the messages 5608 to 5611 that the program shows
// by string id after a failed header check, and a text for each error code.
#include "framework/Types.h"

enum MethodLibraryStringId : unsigned int {
    IDS_METHOD_NOT_METHOD_FILE = 5608,   // error 11
    IDS_METHOD_FILE_NOT_FOUND = 5609,    // error 2
    IDS_METHOD_NEWER_VERSION = 5610,     // error 50
    IDS_METHOD_CANNOT_READ = 5611,       // any other error of a processing method file
};

// The text of one of the ids above; empty for any other id.
CString MethodLibraryString(unsigned int id);

// A sentence for an error code of CBaseIO or CHeaderFile; empty for 0.
CString MethodFileErrorText(int errorCode);
