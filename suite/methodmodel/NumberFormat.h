#pragma once

// Number formatting of the method model. Every audit text that carries a number is written
// through KI_STRING_FORMAT_NumberToString, so its output is fixed here once:
//
//  - Locale independent: the decimal mark is always ".", there is never a group separator, and
//    the minus sign is "-". The text reads the same on every machine and in every audit trail.
//  - Fixed notation with exactly `decimals` digits after the mark (0 to 15; values outside are
//    clamped). The value is rounded to nearest from its exact binary value; a tie that is exact
//    in binary (0.125 at 2 decimals) rounds away from zero ("0.13").
//  - A result that rounds to zero never carries a sign: -0.0001 at 3 decimals is "0.000".
//  - `width` is the field width in characters (0 or less: no width). Unless KI_FMT_TRIM is set
//    the text is right-aligned with leading blanks to that width. A fixed text wider than the
//    width switches to exponent notation ("1.500e+12") unless KI_FMT_FIXED is set.
//  - Not-a-number gives "NaN", infinities "Infinity" and "-Infinity".
//
// The flags the program passes, 0x10002 (KI_FMT_FIXED | KI_FMT_TRIM), therefore give the plain
// fixed text without padding: (1.5, width 10, 3 decimals, 0x10002) -> "1.500".
#include "framework/Types.h"

enum KI_NumberFormatFlags : unsigned int {
    KI_FMT_TRIM = 0x0002,    // no padding to the width
    KI_FMT_FIXED = 0x10000,  // always fixed notation, also when wider than the width
};

CString KI_STRING_FORMAT_NumberToString(double value, int width, int decimals, unsigned int flags,
                                        int reserved = 0);
void KI_STRING_FORMAT_NumberToString(double value, CString& text, int width, int decimals,
                                     unsigned int flags, int reserved = 0);

// Reads a number written with "." as decimal mark (blanks around it are allowed, an exponent
// too). Text that is no number as a whole ("", "abc", "12abc", "1,5", "nan", "inf") gives 0.0
// and FALSE; the value is always set.
BOOL KI_STRING_FORMAT_StringToNumber(const CString& text, double& value);
double KI_STRING_FORMAT_StringToNumber(const CString& text);

// Rounds a value to `decimals` decimals, half away from zero (2.5 -> 3, -2.5 -> -3), in double
// arithmetic so that large values at many decimals never overflow (m/z 2500 at 6 decimals).
// Decimals above 10 and negative decimals leave the value unchanged, as do NaN, infinities and
// values too large to carry a fraction at that scale.
double RoundToDecimals(double value, int decimals);
