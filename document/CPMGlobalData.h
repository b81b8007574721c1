#pragma once

#include "framework/Types.h"

#include <QObject>

// The hint object of some broadcasts: an int (the new view set for hint 10) and a text. Senders
// build it on the stack for the duration of the broadcast.
class CPMGlobalData : public QObject
{
public:
    explicit CPMGlobalData(int value = 0, const CString& text = CString()) : m_nValue(value), m_strText(text) {}
    int m_nValue;
    CString m_strText;
};
