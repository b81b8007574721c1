// The JSON reader and writer under the method files: exact numbers, strict grammar, and limits
// that keep a hostile file from crashing the reader.
#include <gtest/gtest.h>

#include "suite/methodmodel/JsonText.h"

#include <QRandomGenerator>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>

using namespace methodmodel::json;

namespace {

// Uses a new Document for each text, so no earlier parse can influence the answer.
bool parses(const QByteArray& text)
{
    Document d;
    QString error;
    return d.parse(text, error);
}

// Parses a bare number as the whole document; the reader accepts any value at the root, not only
// objects and arrays.
double parseNumber(const std::string& text)
{
    Document d;
    QString error;
    EXPECT_TRUE(d.parse(QByteArray::fromStdString(text), error)) << text << ": " << error.toStdString();
    return d.root().number();
}

TEST(JsonText, NumbersReadBackBitForBit)
{
    // The fixed seed gives the same numbers on each run.
    QRandomGenerator rng(7);
    for (int i = 0; i < 200000; ++i) {
        // Random bit patterns cover every exponent; finite ones only, as the files write them.
        const double v = std::bit_cast<double>(rng.generate64());
        // Patterns with all exponent bits set are infinities or NaNs, about one in 2048, and JSON
        // has no way to write them.
        if (!std::isfinite(v))
            continue;
        Writer out;
        out.value(v);
        const double back = parseNumber(std::string(out.text()));
        // Comparing bits is stricter than ==, which would let -0.0 come back as 0.0.
        ASSERT_EQ(std::bit_cast<quint64>(back), std::bit_cast<quint64>(v)) << out.text();
    }
    // Short decimals take the fast path; it must agree with the full conversion.
    for (int i = 0; i < 200000; ++i) {
        // The mantissa has up to 17 digits and may exceed 2^53, above which not every integer fits
        // a double. With exponents from -25 to 24 this gives both texts that convert exactly and
        // texts that need careful rounding.
        const long long mantissa = (long long)(rng.generate64() % 100000000000000000ULL) * (rng.bounded(2) ? 1 : -1);
        const int exponent = int(rng.bounded(50)) - 25;
        const std::string text = std::to_string(mantissa) + "e" + std::to_string(exponent);
        double expected = 0.0;
        std::from_chars(text.data(), text.data() + text.size(), expected);
        ASSERT_EQ(std::bit_cast<quint64>(parseNumber(text)), std::bit_cast<quint64>(expected)) << text;
    }
}

// The last of the byte sequences at the end encodes 0x110000, one past the highest Unicode code
// point.
TEST(JsonText, AcceptsOnlyStrictJson)
{
    const char* good[] = {"{}", "[]", " {\"a\" : [1, -2.5e3, true, false, null, \"x\"]} ", "0", "-0.0",
                          "\"\\u00e9\\ud83d\\ude00\\n\"", "[1e308]"};
    for (const char* text : good)
        EXPECT_TRUE(parses(text)) << text;
    // Most entries break the grammar, such as a trailing comma, a leading zero or a second root
    // value. [1e999] is well-formed JSON but too large for a double, and the tab entry holds a
    // real tab character, which a JSON string must escape.
    const char* bad[] = {"", "{", "[1,]", "{\"a\":1,}", "[01]", "[1.]", "[.5]", "[+1]", "[NaN]", "[Infinity]",
                         "[1e999]", "{'a':1}", "{\"a\" 1}", "[\"\\x\"]", "[\"tab\there\"]", "[\"\\u12\"]",
                         "[] []", "// comment\n{}", "[tru]"};
    for (const char* text : bad)
        EXPECT_FALSE(parses(text)) << text;
    // Invalid UTF-8: a stray continuation byte, an overlong form, an encoded surrogate.
    for (const char* text : {"[\"\x80\"]", "[\"\xc0\xaf\"]", "[\"\xed\xa0\x80\"]", "[\"\xf4\x90\x80\x80\"]"})
        EXPECT_FALSE(parses(text)) << text;
}

TEST(JsonText, DeepNestingIsRefusedNotACrash)
{
    // The limit is inclusive: exactly MaxDepth open arrays pass and one more is refused. The
    // million brackets would exhaust the stack of a recursive parser that had no limit.
    EXPECT_TRUE(parses(QByteArray(Document::MaxDepth, '[') + QByteArray(Document::MaxDepth, ']')));
    EXPECT_FALSE(parses(QByteArray(Document::MaxDepth + 1, '[') + QByteArray(Document::MaxDepth + 1, ']')));
    EXPECT_FALSE(parses(QByteArray(1000000, '[')));
}

TEST(JsonText, WrittenTextsReadBack)
{
    // The last text holds U+0000 and U+001F, so neither writer nor reader may treat a null
    // character as the end of a string.
    const QString texts[] = {QString(), "plain", "quote \" backslash \\ slash /", QString::fromUtf8("Ünïcödé 𝛼 農薬"),
                             QString("controls \n\t\r\b\f") + QChar(0) + QChar(0x1f)};
    Writer out;
    out.beginArray();
    for (const QString& t : texts)
        out.value(t);
    out.endArray();
    Document d;
    QString error;
    ASSERT_TRUE(d.parse(QByteArray(out.text().data(), qsizetype(out.text().size())), error)) << error.toStdString();
    int i = 0;
    for (Value v = d.root().first(); v; v = v.next(), ++i)
        EXPECT_EQ(v.string(), texts[i]) << i;
    // Without this count, a walk that ended early would pass.
    EXPECT_EQ(i, int(std::size(texts)));
}

TEST(JsonText, MembersAreFoundInAnyOrder)
{
    Document d;
    QString error;
    ASSERT_TRUE(d.parse(R"({"a": 1, "b": 2, "c": 3, "d": 4})", error));
    const Value root = d.root();
    // The lookups jump forwards and backwards and repeat b, so a search that only continues from
    // the last hit would fail.
    EXPECT_EQ(root.member("c").number(), 3.0);
    EXPECT_EQ(root.member("a").number(), 1.0);
    EXPECT_EQ(root.member("d").number(), 4.0);
    EXPECT_EQ(root.member("b").number(), 2.0);
    EXPECT_EQ(root.member("b").number(), 2.0);
    EXPECT_FALSE(root.member("z"));
    EXPECT_EQ(root.size(), 4);

    ASSERT_TRUE(d.parse(R"({"a": 1, "a": 2})", error));   // twins: one of them, never a crash
    const double a = d.root().member("a").number();
    EXPECT_TRUE(a == 1.0 || a == 2.0);
}

TEST(JsonText, StopsAfterTheNamedMember)
{
    Document d;
    QString error;
    // The fourth argument names the member after which parsing ends, so the broken, unfinished
    // rest is never judged. In the last check the broken part comes before header, and the parse
    // must fail.
    ASSERT_TRUE(d.parse(R"({"header": {"v": 1}, "method": [not json at all)", error, "header"));
    EXPECT_TRUE(d.stoppedEarly());
    EXPECT_EQ(d.root().member("header").member("v").number(), 1.0);
    EXPECT_FALSE(d.parse(R"({"method": [broken, "header": {}})", error, "header"));
}

TEST(JsonText, ASinkGetsTheTextInPieces)
{
    std::string received;
    int pieces = 0;
    // The sink returns true to go on. The numbers make over a million characters, enough to force
    // more than one piece, and finish() must succeed before the received text is complete.
    Writer out([&](const char* data, size_t size) {
        received.append(data, size);
        ++pieces;
        return true;
    });
    out.beginArray();
    for (int i = 0; i < 200000; ++i)
        out.value(i);
    out.endArray();
    ASSERT_TRUE(out.finish());
    EXPECT_GT(pieces, 1);
    Document d;
    QString error;
    ASSERT_TRUE(d.parse(QByteArray::fromStdString(received), error));
    EXPECT_EQ(d.root().size(), 200000);

    // A sink that refuses data does not interrupt the calls to value(); the failure is reported by
    // finish().
    Writer refusing([](const char*, size_t) { return false; });
    for (int i = 0; i < 200000; ++i)
        refusing.value(i);
    EXPECT_FALSE(refusing.finish());
}

}
