#pragma once

#include "framework/Types.h"

class QLineEdit;

// What the edit controls share: numbers read and written in the "C" locale (the program keeps
// LC_NUMERIC "C"), the range test, and the refusal (message, focus, selection).
bool KC_ParseDouble(const CString& text, double& value);
bool KC_ParseInt(const CString& text, int& value);
CString KC_FormatDouble(double value, int decimals);
// Inside [low, high], allowing for the last digit of a value typed at its decimals.
bool KC_InRange(double value, double low, double high);
void KC_RefuseEdit(QLineEdit* edit, const CString& message);
