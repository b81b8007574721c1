/*
 * Parses JSON text into one flat node array and writes values out as JSON text. Document::parse
 * runs a Parser over the bytes; it appends a node per value, links siblings and first children by
 * index, and collects decoded strings and member names in one shared text buffer. A Value is just
 * a document pointer plus a node index and reads from those two stores, so parsing again changes
 * what older handles see. Writer works the other way through one growing buffer, with a stack of
 * open containers deciding commas and line breaks. Inside an object, each value follows a key
 * call, and output to a sink is complete only after finish.
 */
#include "suite/methodmodel/JsonText.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <algorithm>
#include <limits>
#include <new>

namespace methodmodel::json {

// ---- values ---------------------------------------------------------------------------------

Type Value::type() const { return m_doc ? m_doc->m_nodes[m_index].type : Type::Null; }

// The type is tested first because number, text and count share the same storage in a node.
double Value::number() const { return isNumber() ? m_doc->m_nodes[m_index].number : 0.0; }

// The view points into the document's text buffer, so it lasts only until the document is parsed
// again or destroyed.
std::string_view Value::utf8() const
{
    if (!isString())
        return {};
    const Document::Node& n = m_doc->m_nodes[m_index];
    // Nodes keep offsets rather than pointers because the buffer may move while it grows during
    // parsing.
    return std::string_view(m_doc->m_text).substr(n.text.offset, n.text.length);
}

// Makes its own copy, so unlike utf8() the result does not depend on the document's lifetime.
QString Value::string() const
{
    const std::string_view s = utf8();
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// The root and array elements have a key length of 0, so they give an empty view.
std::string_view Value::key() const
{
    if (!m_doc)
        return {};
    const Document::Node& n = m_doc->m_nodes[m_index];
    return std::string_view(m_doc->m_text).substr(n.keyOffset, n.keyLength);
}

int Value::size() const
{
    const Type t = type();
    // count is read only for containers; for a number or a string the same bytes hold something
    // else.
    return m_doc && (t == Type::Array || t == Type::Object) ? int(m_doc->m_nodes[m_index].count) : 0;
}

Value Value::first() const
{
    // Index 0 can mean "none" because node 0 is the root, which is nobody's child.
    if (!m_doc || m_doc->m_nodes[m_index].firstChild == 0)
        return {};
    return Value(m_doc, m_doc->m_nodes[m_index].firstChild);
}

Value Value::next() const
{
    if (!m_doc || m_doc->m_nodes[m_index].next == 0)
        return {};
    return Value(m_doc, m_doc->m_nodes[m_index].next);
}

// Searches the members as a ring, beginning just after the last one found. With members a, b, c,
// finding a moves the hint to b, so asking for b next takes one comparison; asking for a again
// instead tests b and c, then wraps round to a. The hint belongs to this handle, so a fresh handle
// starts at the first member.
Value Value::member(std::string_view name) const
{
    if (!isObject())
        return {};
    const auto& nodes = m_doc->m_nodes;
    const std::string_view text(m_doc->m_text);
    auto matches = [&](std::uint32_t i) {
        return nodes[i].keyLength == name.size() && text.compare(nodes[i].keyOffset, name.size(), name) == 0;
    };
    // From the hint to the end, then from the first member up to the hint.
    const std::uint32_t start = m_hint ? m_hint : nodes[m_index].firstChild;
    for (std::uint32_t i = start; i != 0; i = nodes[i].next) {
        if (matches(i)) {
            m_hint = nodes[i].next;
            return Value(m_doc, i);
        }
    }
    // Stops at start, so no member is compared twice; when the first loop began at the first
    // member, this one ends at once.
    for (std::uint32_t i = nodes[m_index].firstChild; i != 0 && i != start; i = nodes[i].next) {
        if (matches(i)) {
            m_hint = nodes[i].next;
            return Value(m_doc, i);
        }
    }
    return {};
}

// ---- parsing --------------------------------------------------------------------------------

class Parser
{
public:
    // Keeps pointers into the caller's bytes, which must stay unchanged while run works.
    Parser(Document& doc, const QByteArray& text, std::string_view stopAfter)
        : m_doc(doc), m_p(text.constData()), m_begin(text.constData()), m_end(text.constData() + text.size()),
          m_stopAfter(stopAfter)
    {
    }

    bool run(QString& error)
    {
        skipSpace();
        // Must come before any other node, since index 0 is both what root() returns and the
        // "none" mark in the links.
        const std::uint32_t root = newNode();
        if (!parseValue(root, 0))
            return fail(error);
        // After an early stop the position is in the middle of the root object, so the check for
        // trailing text must be skipped.
        if (m_stopped)
            return true;
        skipSpace();
        if (m_p != m_end) {
            m_message = QStringLiteral("text after the document");
            return fail(error);
        }
        return true;
    }

    bool stopped() const { return m_stopped; }

private:
    // Reports a byte offset into the input, taken from where the position stood when parsing gave
    // up.
    bool fail(QString& error)
    {
        error = QStringLiteral("%1 at offset %2").arg(m_message).arg(m_p - m_begin);
        return false;
    }

    // Returns false so that callers can report and leave in one statement; the first message set
    // is the one that is kept.
    bool bad(const char* message)
    {
        if (m_message.isEmpty())
            m_message = QString::fromLatin1(message);
        return false;
    }

    // 0 when the document holds too many values already (the root, node 0, is made first).
    std::uint32_t newNode()
    {
        // The limit is tested before the array grows, so a text with too many values costs no
        // further nodes.
        if (m_doc.m_nodes.size() >= Document::MaxValues)
            return 0;
        m_doc.m_nodes.emplace_back();
        return std::uint32_t(m_doc.m_nodes.size() - 1);
    }

    void skipSpace()
    {
        while (m_p != m_end && (*m_p == ' ' || *m_p == '\n' || *m_p == '\r' || *m_p == '\t'))
            ++m_p;
    }

    // Compares the remaining length first, so a cut-off word such as "tru" at the end is refused
    // without reading past it. Letters that follow a whole word, as in "truex", are left for the
    // caller, which then finds no comma, bracket or end.
    bool literal(const char* word)
    {
        const size_t n = std::strlen(word);
        if (size_t(m_end - m_p) < n || std::memcmp(m_p, word, n) != 0)
            return bad("unknown literal");
        m_p += n;
        return true;
    }

    // Fills a node the caller has already made and linked. The position must be at the first
    // character of the value, with white space skipped.
    bool parseValue(std::uint32_t node, int depth)
    {
        if (m_p == m_end)
            return bad("unexpected end");
        switch (*m_p) {
        case '{': return parseContainer(node, depth, true);
        case '[': return parseContainer(node, depth, false);
        case '"': {
            std::uint32_t offset = 0, length = 0;
            if (!parseString(offset, length))
                return false;
            // The reference is taken only after parseString, and it stays valid because no node is
            // added while it is in use.
            Document::Node& n = m_doc.m_nodes[node];
            n.type = Type::String;
            n.text.offset = offset;
            n.text.length = length;
            return true;
        }
        case 't': m_doc.m_nodes[node].type = Type::True; return literal("true");
        case 'f': m_doc.m_nodes[node].type = Type::False; return literal("false");
        case 'n': m_doc.m_nodes[node].type = Type::Null; return literal("null");
        // Anything unknown lands here too, so a stray character is reported as "value expected".
        default: return parseNumber(node);
        }
    }

    // Reads the children in one loop and recurses through parseValue for each. The node is looked
    // up by index every time, because newNode may move the array and would leave a kept reference
    // dangling.
    bool parseContainer(std::uint32_t node, int depth, bool isObject)
    {
        // The root has depth 0, so 64 containers inside one another are accepted and the 65th is
        // refused before the recursion goes deeper.
        if (depth >= Document::MaxDepth)
            return bad("nested too deeply");
        ++m_p;   // the bracket
        m_doc.m_nodes[node].type = isObject ? Type::Object : Type::Array;
        m_doc.m_nodes[node].count = 0;
        const char closing = isObject ? '}' : ']';
        skipSpace();
        // An empty container is recognised only here, before the loop. After a comma the loop
        // demands another member or value, which is how "[1,]" and "{\"a\":1,}" are refused.
        if (m_p != m_end && *m_p == closing) {
            ++m_p;
            return true;
        }
        std::uint32_t last = 0;
        std::uint32_t count = 0;
        for (;;) {
            std::uint32_t keyOffset = 0, keyLength = 0;
            if (isObject) {
                if (m_p == m_end || *m_p != '"')
                    return bad("member name expected");
                if (!parseString(keyOffset, keyLength))
                    return false;
                // The length must fit the node's 16-bit field, otherwise the cast below would cut
                // it.
                if (keyLength > Document::MaxKeyLength)
                    return bad("member name too long");
                skipSpace();
                if (m_p == m_end || *m_p != ':')
                    return bad("':' expected");
                ++m_p;
                skipSpace();
            }
            const std::uint32_t child = newNode();
            if (child == 0)
                return bad("too many values");
            m_doc.m_nodes[child].keyOffset = keyOffset;
            m_doc.m_nodes[child].keyLength = std::uint16_t(keyLength);
            // Children are chained in the order of the text: the first hangs on the container,
            // each later one on its predecessor.
            if (last)
                m_doc.m_nodes[last].next = child;
            else
                m_doc.m_nodes[node].firstChild = child;
            last = child;
            ++count;
            if (!parseValue(child, depth + 1))
                return false;
            // Only members of the root object are compared, and only after their value has been
            // read in full, so the named member is complete when parsing stops.
            if (depth == 0 && isObject && !m_stopAfter.empty()
                && std::string_view(m_doc.m_text).substr(keyOffset, keyLength) == m_stopAfter) {
                // The count covers the members read so far, so size() agrees with the chain that
                // next() walks.
                m_doc.m_nodes[node].count = count;
                m_stopped = true;
                return true;
            }
            skipSpace();
            if (m_p == m_end)
                return bad("unexpected end");
            if (*m_p == ',') {
                ++m_p;
                skipSpace();
                continue;
            }
            if (*m_p == closing) {
                ++m_p;
                m_doc.m_nodes[node].count = count;
                return true;
            }
            return bad(isObject ? "',' or '}' expected" : "',' or ']' expected");
        }
    }

    static bool isDigit(char c) { return c >= '0' && c <= '9'; }

    bool parseNumber(std::uint32_t node)
    {
        // Scans the JSON number grammar and gathers the decimal digits on the way, so that the
        // common short numbers need no second pass (Clinger's exact fast path); the others go
        // to std::from_chars.
        const char* start = m_p;
        const char* p = m_p;
        const bool negative = p != m_end && *p == '-';
        if (negative)
            ++p;
        if (p == m_end || !isDigit(*p))
            return bad("value expected");
        std::uint64_t mantissa = 0;
        int significant = 0;   // digits in the mantissa, leading zeros not counted
        int exponent10 = 0;    // the value is mantissa * 10^exponent10 (before the exponent part)
        auto digit = [&](char c, bool fraction) {
            // Nineteen decimal digits always fit in 64 bits, a twentieth might not. The zeros of
            // 0.001 add nothing to the mantissa but still lower the exponent, giving mantissa 1
            // and exponent10 -3.
            if (significant < 19) {
                if (mantissa != 0 || c != '0') {
                    mantissa = mantissa * 10 + std::uint64_t(c - '0');
                    ++significant;
                }
                if (fraction)
                    --exponent10;
            } else {
                significant = 99;   // too many digits for the fast path
            }
        };
        // A leading zero stands alone: in "01" the number ends after the 0, and the caller then
        // refuses the 1.
        if (*p == '0') {
            ++p;
        } else {
            while (p != m_end && isDigit(*p))
                digit(*p++, false);
        }
        if (p != m_end && *p == '.') {
            ++p;
            if (p == m_end || !isDigit(*p))
                return bad("digit expected");
            while (p != m_end && isDigit(*p))
                digit(*p++, true);
        }
        int exponent = 0;
        bool exponentTooLarge = false;
        if (p != m_end && (*p == 'e' || *p == 'E')) {
            ++p;
            bool negativeExponent = false;
            if (p != m_end && (*p == '+' || *p == '-'))
                negativeExponent = *p++ == '-';
            if (p == m_end || !isDigit(*p))
                return bad("digit expected");
            while (p != m_end && isDigit(*p)) {
                // Stops adding digits once the exponent reaches 10000, so a long run of them
                // cannot overflow the int; the flag then sends the number to from_chars.
                if (exponent < 10000)
                    exponent = exponent * 10 + (*p - '0');
                else
                    exponentTooLarge = true;
                ++p;
            }
            if (negativeExponent)
                exponent = -exponent;
        }

        static constexpr double powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                            1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
        double value = 0.0;
        // For 12.50 the mantissa is 1250 and exponent10 is -2, so the result is 1250 / 100 = 12.5.
        // With "12.50e3" the sum is 1 and the result is 1250 * 10 = 12500.
        const int e10 = exponent10 + exponent;
        // Whole numbers up to 2^53 and powers of ten up to 10^22 have exact double forms; beyond
        // either bound an operand could be rounded itself, and the result could then be off in the
        // last bit.
        if (significant <= 19 && !exponentTooLarge && mantissa <= (std::uint64_t(1) << 53) && e10 >= -22 && e10 <= 22) {
            // Both operands are exact, so one rounding gives the correctly rounded value.
            value = e10 >= 0 ? double(mantissa) * powers[e10] : double(mantissa) / powers[-e10];
            if (negative)
                value = -value;
        } else {
            const auto result = std::from_chars(start, p, value);
            // Refuses a value no double can hold, such as 1e400, rather than storing an infinity.
            if (result.ec != std::errc() || result.ptr != p)
                return bad("number out of range");
        }
        if (!std::isfinite(value))
            return bad("number out of range");
        // The position moves only on success, so the offset in a number's error message is that of
        // its first character.
        m_p = p;
        Document::Node& n = m_doc.m_nodes[node];
        n.type = Type::Number;
        n.number = value;
        return true;
    }

    static int hexValue(char c)
    {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    // Reads four hex digits into code and steps past them; on failure the position stays at the
    // first digit.
    bool hex4(unsigned& code)
    {
        if (m_end - m_p < 4)
            return bad("bad \\u escape");
        code = 0;
        for (int i = 0; i < 4; ++i) {
            const int h = hexValue(m_p[i]);
            if (h < 0)
                return bad("bad \\u escape");
            code = code * 16 + unsigned(h);
        }
        m_p += 4;
        return true;
    }

    // Encodes by size into one to four bytes. U+00E9 takes the second branch: 0xC0 | 3 and 0x80 |
    // 0x29 give C3 A9. The caller must have replaced surrogates already, since they would be
    // encoded here like other codes.
    void appendUtf8(unsigned code)
    {
        std::string& out = m_doc.m_text;
        if (code < 0x80) {
            out += char(code);
        } else if (code < 0x800) {
            out += char(0xC0 | (code >> 6));
            out += char(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += char(0xE0 | (code >> 12));
            out += char(0x80 | ((code >> 6) & 0x3F));
            out += char(0x80 | (code & 0x3F));
        } else {
            out += char(0xF0 | (code >> 18));
            out += char(0x80 | ((code >> 12) & 0x3F));
            out += char(0x80 | ((code >> 6) & 0x3F));
            out += char(0x80 | (code & 0x3F));
        }
    }

    // Length of the valid UTF-8 sequence at p (0 when invalid): no overlong forms, no
    // surrogates, nothing above U+10FFFF.
    size_t utf8Sequence(const unsigned char* p, const unsigned char* end) const
    {
        // Meant for lead bytes from 0x80 up. Stray continuation bytes, C0, C1 and everything above
        // F4 match no branch and give 0.
        const unsigned char c = p[0];
        auto cont = [&](size_t i) { return p + i < end && (p[i] & 0xC0) == 0x80; };
        if (c >= 0xC2 && c <= 0xDF)
            return cont(1) ? 2 : 0;
        if (c >= 0xE0 && c <= 0xEF) {
            if (!cont(1) || !cont(2))
                return 0;
            // After E0 a second byte below A0 would be an overlong form; after ED one from A0 up
            // would encode a surrogate.
            if ((c == 0xE0 && p[1] < 0xA0) || (c == 0xED && p[1] >= 0xA0))
                return 0;
            return 3;
        }
        if (c >= 0xF0 && c <= 0xF4) {
            if (!cont(1) || !cont(2) || !cont(3))
                return 0;
            // After F0 a second byte below 90 would be overlong; after F4 one from 90 up would
            // pass U+10FFFF.
            if ((c == 0xF0 && p[1] < 0x90) || (c == 0xF4 && p[1] >= 0x90))
                return 0;
            return 4;
        }
        return 0;
    }

    // Appends the decoded text to the shared buffer and returns where it lies. Names and string
    // values both go through here, so a name gets the same escapes and checks as a value.
    bool parseString(std::uint32_t& offset, std::uint32_t& length)
    {
        ++m_p;   // the opening quote
        std::string& out = m_doc.m_text;
        const size_t startSize = out.size();
        for (;;) {
            // Copy the plain run in one go.
            const char* run = m_p;
            while (m_p != m_end) {
                const unsigned char c = static_cast<unsigned char>(*m_p);
                if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80)
                    break;
                ++m_p;
            }
            out.append(run, size_t(m_p - run));
            if (m_p == m_end)
                return bad("unterminated text");
            const unsigned char c = static_cast<unsigned char>(*m_p);
            if (c == '"') {
                ++m_p;
                break;
            }
            if (c < 0x20)
                return bad("control character in text");
            // The whole sequence is checked before it is copied, so the buffer holds only valid
            // UTF-8.
            if (c >= 0x80) {
                const size_t n = utf8Sequence(reinterpret_cast<const unsigned char*>(m_p),
                                              reinterpret_cast<const unsigned char*>(m_end));
                if (n == 0)
                    return bad("invalid UTF-8");
                out.append(m_p, n);
                m_p += n;
                continue;
            }
            // An escape.
            if (++m_p == m_end)
                return bad("unterminated text");
            const char e = *m_p++;
            switch (e) {
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case '/': out += '/'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'u': {
                unsigned code = 0;
                if (!hex4(code))
                    return false;
                if (code >= 0xD800 && code <= 0xDBFF && m_end - m_p >= 6 && m_p[0] == '\\' && m_p[1] == 'u') {
                    const char* save = m_p;
                    m_p += 2;
                    unsigned low = 0;
                    if (!hex4(low))
                        return false;
                    if (low >= 0xDC00 && low <= 0xDFFF)
                        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                    else
                        m_p = save;   // a lone high surrogate; the next escape stands alone
                }
                if (code >= 0xD800 && code <= 0xDFFF)
                    code = 0xFFFD;   // a lone surrogate has no UTF-8 form
                appendUtf8(code);
                break;
            }
            default: return bad("unknown escape");
            }
        }
        // Nodes store offsets and lengths in 32 bits, so the buffer must not outgrow them before
        // the casts below.
        if (out.size() > std::numeric_limits<std::uint32_t>::max())
            return bad("text too long");
        offset = std::uint32_t(startSize);
        length = std::uint32_t(out.size() - startSize);
        return true;
    }

    Document& m_doc;
    const char* m_p;
    const char* m_begin;
    const char* m_end;
    std::string_view m_stopAfter;
    bool m_stopped = false;
    QString m_message;
};

// Starts from an empty document each time, so one object can be reused; handles from an earlier
// parse must not be used afterwards.
bool Document::parse(const QByteArray& text, QString& error, std::string_view stopAfter)
{
    m_nodes.clear();
    m_text.clear();
    m_stopped = false;
    try {
        // About one value per six bytes in our files; a guess, not a limit.
        m_nodes.reserve(std::min(size_t(text.size() / 5 + 1), MaxValues));
        m_text.reserve(size_t(text.size() / 4));
        Parser parser(*this, text, stopAfter);
        if (parser.run(error)) {
            m_stopped = parser.stopped();
            return true;
        }
    } catch (const std::bad_alloc&) {
        error = QStringLiteral("not enough memory for the document");
    }
    // Drops the half-built tree after a syntax error or a lack of memory, so root() is invalid
    // rather than partly filled.
    m_nodes = {};
    m_text = {};
    return false;
}

// ---- writing --------------------------------------------------------------------------------

void Writer::put(const char* data, size_t n)
{
    // room may flush or move the buffer, so the pointer is fetched anew for each piece and
    // m_length grows only after the bytes are in place.
    char* d = room(n);
    if (n <= 16) {
        for (size_t i = 0; i < n; ++i)
            d[i] = data[i];
    } else {
        std::memcpy(d, data, n);
    }
    m_length += n;
}

// With a sink, the buffer is emptied first and grows only when the piece is larger than the whole
// buffer. Without one it at least doubles, which keeps the number of moves small for a long text.
void Writer::grow(size_t n)
{
    if (m_sink) {
        flush();
        if (n <= m_out.size())
            return;
    }
    m_out.resize(std::max(m_out.size() * 2, m_length + n + 64 * 1024));
}

// Once the sink has refused a piece it is not called again, but the buffer is still emptied, so
// callers can keep writing without checking and learn of the failure from finish.
void Writer::flush()
{
    if (!m_sinkFailed && m_length > 0)
        m_sinkFailed = !m_sink(m_out.data(), m_length);
    m_length = 0;
}

// Needed with a sink, because the last partly filled buffer is handed over only here.
bool Writer::finish()
{
    if (m_sink)
        flush();
    return !m_sinkFailed;
}

void Writer::newline(int depth)
{
    // One line feed and two spaces per level: depth 2 takes 5 bytes.
    const size_t n = size_t(1 + 2 * depth);
    char* d = room(n);
    d[0] = '\n';
    std::memset(d + 1, ' ', n - 1);
    m_length += n;
}

// Puts the comma and line break due before an item. A value right after its key needs neither,
// because key() has already called this for the pair. A value outside all containers needs none
// either.
void Writer::beforeValue()
{
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    if (m_levels.empty())
        return;
    Level& level = m_levels.back();
    if (!level.empty)
        put(',');
    level.empty = false;
    // The stack size is the depth of the item: members of the root object are indented by two
    // spaces, and items in a fourth nested container stay on the line.
    if (int(m_levels.size()) <= PrettyDepth)
        newline(int(m_levels.size()));
}

void Writer::key(std::string_view name)
{
    beforeValue();
    put('"');
    put(name.data(), name.size());
    put("\":", 2);
    m_afterKey = true;
}

// The separator comes before the push because it belongs to the enclosing container, whose empty
// mark it clears.
void Writer::open(char bracket, bool isObject)
{
    beforeValue();
    put(bracket);
    m_levels.push_back({isObject, true});
}

// Needs an open container of the same kind; the stack is read without a test.
void Writer::close(char bracket)
{
    const bool wasEmpty = m_levels.back().empty;
    m_levels.pop_back();
    // After the pop, the size plus one is the depth of the container being closed. Its bracket
    // gets a line of its own only if its items did, indented like the parent's items; an empty one
    // prints as "{}" or "[]".
    if (!wasEmpty && int(m_levels.size()) + 1 <= PrettyDepth)
        newline(int(m_levels.size()));
    put(bracket);
}

void Writer::value(int v)
{
    beforeValue();
    char* d = room(16);
    m_length += size_t(std::to_chars(d, d + 16, v).ptr - d);
}

// The special values are handled first, as JSON has no literal for NaN or the infinities, and the
// whole-number path would print -0 as 0. They are written as quoted strings, so number() gives 0
// for them when read back and the text must be looked at instead.
void Writer::value(double v)
{
    if (std::isnan(v))
        return value(std::string_view("NaN"));
    if (std::isinf(v))
        return value(std::string_view(v > 0 ? "Infinity" : "-Infinity"));
    if (v == 0.0 && std::signbit(v))
        return value(std::string_view("-0"));
    beforeValue();
    // The shortest form of a double takes at most 24 characters, so 32 bytes are enough.
    char* d = room(32);
    // Whole numbers below 10^15 print as integers: the same value, much faster.
    const bool whole = std::fabs(v) < 1e15 && v == double(static_cast<long long>(v));
    const auto result = whole ? std::to_chars(d, d + 32, static_cast<long long>(v))
                              : std::to_chars(d, d + 32, v);   // shortest exact form
    m_length += size_t(result.ptr - d);
}

void Writer::value(const QString& text)
{
    // Most texts are plain ASCII: copy them straight, without a UTF-8 copy of their own.
    const QChar* p = text.constData();
    const qsizetype n = text.size();
    qsizetype i = 0;
    // Stops at the first character that needs an escape or more than one byte; an empty text
    // passes and is written as "".
    while (i < n && p[i].unicode() >= 0x20 && p[i].unicode() < 0x80 && p[i] != u'"' && p[i] != u'\\')
        ++i;
    if (i == n) {
        // Must precede room, since it may write a comma and line break and so move the place where
        // the text goes.
        beforeValue();
        char* d = room(size_t(n) + 2);
        *d++ = '"';
        for (qsizetype j = 0; j < n; ++j)
            *d++ = char(p[j].unicode());
        *d = '"';
        m_length += size_t(n) + 2;
        return;
    }
    const QByteArray utf8 = text.toUtf8();
    value(std::string_view(utf8.constData(), size_t(utf8.size())));
}

void Writer::value(std::string_view utf8)
{
    beforeValue();
    put('"');
    escaped(utf8);
    put('"');
}

// Copies the stretches between special characters whole and replaces only quotes, backslashes and
// control characters. Bytes from 0x80 up pass unchanged, so the input should already be valid
// UTF-8.
void Writer::escaped(std::string_view utf8)
{
    static const char hex[] = "0123456789abcdef";
    const char* run = utf8.data();
    const char* end = utf8.data() + utf8.size();
    for (const char* p = run; p != end; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c >= 0x20 && c != '"' && c != '\\')
            continue;
        put(run, size_t(p - run));
        // The next stretch starts after the special character, which is written only in its
        // escaped form.
        run = p + 1;
        switch (c) {
        case '"': put("\\\"", 2); break;
        case '\\': put("\\\\", 2); break;
        case '\n': put("\\n", 2); break;
        case '\r': put("\\r", 2); break;
        case '\t': put("\\t", 2); break;
        default: {
            const char u[] = {'\\', 'u', '0', '0', hex[c >> 4], hex[c & 0xF]};
            put(u, sizeof u);
        }
        }
    }
    // Writes what follows the last special character, or the whole text when there was none.
    put(run, size_t(end - run));
}

}
