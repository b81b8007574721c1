// Number formatting and parsing: the texts every audit record carries, and mass rounding.
#include <gtest/gtest.h>

#include "suite/methodmodel/NumberFormat.h"

#include <QLocale>

#include <cmath>
#include <limits>

namespace {

// One row of the table: the arguments of a single call and the exact text it has to give. The
// comparison is on the whole text, so padding, sign and trailing zeros all count.
struct FormatCase
{
    double value;
    int width;
    int decimals;
    unsigned flags;
    const char* expected;
};

class NumberToStringTest : public ::testing::TestWithParam<FormatCase> {};

// Each row goes through both overloads, the one that returns the text and the one that fills a
// CString, so the two cannot drift apart. Their argument order differs: the filling one takes its
// target second and is called without the trailing 0.
TEST_P(NumberToStringTest, GivesTheFixedText)
{
    const FormatCase c = GetParam();
    EXPECT_EQ(KI_STRING_FORMAT_NumberToString(c.value, c.width, c.decimals, c.flags, 0).toStdString(), c.expected);
    CString text;
    KI_STRING_FORMAT_NumberToString(c.value, text, c.width, c.decimals, c.flags);
    EXPECT_EQ(text.toStdString(), c.expected);
}

constexpr unsigned kAudit = 0x10002;   // what the audit texts pass
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// Without flags the text is padded on the left: "1.50" has 4 characters, so width 8 puts 4 blanks
// before it. 123456789.00 needs 12 characters, more than 8, and turns into 1.23e+08, while the
// fixed flag keeps all 12. Width 0 sets no limit: 42.0 is neither padded nor turned into an
// exponent.
INSTANTIATE_TEST_SUITE_P(
    Formats, NumberToStringTest,
    ::testing::Values(
        // The audit form: width 10, fixed, no padding.
        FormatCase {1.5, 10, 3, kAudit, "1.500"},
        FormatCase {12.7, 10, 1, kAudit, "12.7"},
        FormatCase {0.01, 10, 3, kAudit, "0.010"},
        FormatCase {1234567.891, 10, 3, kAudit, "1234567.891"},   // wider than 10: still fixed
        FormatCase {1e15, 10, 1, kAudit, "1000000000000000.0"},
        FormatCase {2.5, 10, 0, kAudit, "3"},                     // ties away from zero
        FormatCase {-2.5, 10, 0, kAudit, "-3"},
        FormatCase {0.125, 10, 2, kAudit, "0.13"},                // exact binary tie
        FormatCase {2.675, 10, 2, kAudit, "2.67"},                // 2.67499999... in binary
        FormatCase {-0.0001, 10, 3, kAudit, "0.000"},             // no "-0.000"
        FormatCase {-0.0, 10, 1, kAudit, "0.0"},
        FormatCase {-1.25, 10, 1, kAudit, "-1.3"},
        FormatCase {3.0, 10, -4, kAudit, "3"},                    // decimals clamped
        FormatCase {kNaN, 10, 3, kAudit, "NaN"},
        FormatCase {kInf, 10, 3, kAudit, "Infinity"},
        FormatCase {-kInf, 10, 3, kAudit, "-Infinity"},
        // Padding and the exponent fallback without the flags.
        FormatCase {1.5, 8, 2, 0, "    1.50"},
        FormatCase {1.5, 8, 2, KI_FMT_TRIM, "1.50"},
        FormatCase {123456789.0, 8, 2, KI_FMT_TRIM, "1.23e+08"},
        FormatCase {123456789.0, 8, 2, KI_FMT_FIXED, "123456789.00"},
        FormatCase {42.0, 0, 1, 0, "42.0"}));

// German writes a decimal comma and groups thousands with a point, so code that followed the
// default locale would give "1234,50" and misread "1234.5".
TEST(NumberFormat, IgnoresTheProcessLocale)
{
    // A default-constructed QLocale is the current default. It is kept because setDefault acts on
    // the whole process and would otherwise leak into later tests.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // These checks are EXPECT, not ASSERT: after a failure the test still reaches the line that
    // restores the locale.
    EXPECT_EQ(KI_STRING_FORMAT_NumberToString(1234.5, 10, 2, kAudit), "1234.50");
    EXPECT_DOUBLE_EQ(KI_STRING_FORMAT_StringToNumber("1234.5"), 1234.5);
    QLocale::setDefault(saved);
}

// The value is checked for refused texts too, where it has to be 0.
struct ParseCase
{
    const char* text;
    bool ok;
    double value;
};

class StringToNumberTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(StringToNumberTest, ReadsNumbersAndZeroForTheRest)
{
    const ParseCase c = GetParam();
    // No row expects 99, so a parser that refuses a text but leaves the output untouched fails the
    // value check.
    double value = 99.0;
    EXPECT_EQ(bool(KI_STRING_FORMAT_StringToNumber(QString::fromUtf8(c.text), value)), c.ok) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
}

// Blanks around the number are accepted, but the rest must be a number to its last character, so
// 12abc is refused rather than read as 12. A comma is refused both as decimal sign and as group
// separator. 1e999 is well formed but exceeds the range of a double.
INSTANTIATE_TEST_SUITE_P(
    Texts, StringToNumberTest,
    ::testing::Values(ParseCase {"12.5", true, 12.5}, ParseCase {"  -3 ", true, -3.0}, ParseCase {"+4", true, 4.0},
                      ParseCase {"1e3", true, 1000.0}, ParseCase {".5", true, 0.5}, ParseCase {"0", true, 0.0},
                      ParseCase {"", false, 0.0}, ParseCase {"abc", false, 0.0}, ParseCase {"12abc", false, 0.0},
                      ParseCase {"1,5", false, 0.0}, ParseCase {"1,500", false, 0.0}, ParseCase {"nan", false, 0.0},
                      ParseCase {"inf", false, 0.0}, ParseCase {"1e999", false, 0.0}, ParseCase {"--1", false, 0.0}));

struct RoundCase
{
    double value;
    int decimals;
    double expected;
};

class RoundToDecimalsTest : public ::testing::TestWithParam<RoundCase> {};

// The comparison is exact: the result must be the very double the literal stands for, not one a
// few bits away. Since -0.0 equals 0.0, the sign of a zero result is not checked.
TEST_P(RoundToDecimalsTest, RoundsHalfAwayFromZero)
{
    const RoundCase c = GetParam();
    EXPECT_EQ(RoundToDecimals(c.value, c.decimals), c.expected) << c.value << " at " << c.decimals;
}

// 2500.1234567 at 6 decimals scales to 2500123456.7, above the 2147483647 a 32-bit integer holds,
// and rounds to 2500.123457. Decimals of 11 and -1 give the value back unchanged, whereas 10 is
// still accepted.
INSTANTIATE_TEST_SUITE_P(
    Masses, RoundToDecimalsTest,
    ::testing::Values(RoundCase {1234.56789, 3, 1234.568}, RoundCase {2.5, 0, 3.0}, RoundCase {-2.5, 0, -3.0},
                      RoundCase {100.1234, 1, 100.1}, RoundCase {200.9876, 1, 201.0},
                      // m/z 2500 at 6 decimals: 2.5e9, past a 32-bit integer.
                      RoundCase {2500.1234567, 6, 2500.123457}, RoundCase {99999.99999999, 10, 99999.99999999},
                      RoundCase {1.23456789, 11, 1.23456789}, RoundCase {1.23456789, -1, 1.23456789},
                      RoundCase {1e300, 4, 1e300}, RoundCase {-0.0004, 3, -0.0}));

// NaN compares unequal even to itself, hence isnan for the first check and plain equality for
// infinity.
TEST(RoundToDecimals, LeavesNonFiniteValues)
{
    EXPECT_TRUE(std::isnan(RoundToDecimals(kNaN, 2)));
    EXPECT_EQ(RoundToDecimals(kInf, 2), kInf);
}

}
