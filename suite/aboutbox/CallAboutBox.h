#pragma once

#include "framework/Types.h"

// The suite's About box: the program's title, its product family, version and licence.
class CallAboutBox
{
public:
    enum : UINT { IDD = 20200, IDC_TITLE = 20201, IDC_FAMILY = 20202, IDC_VERSION = 20203 };
    static int DoAboutBox(const CString& title, const CString& family, BOOL showSystemInfo);
};
