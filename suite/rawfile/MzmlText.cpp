/*
 * Turns slices of markup into values: text without its padding, text with references resolved,
 * numbers and element ids. trimmed only narrows a view into the caller's bytes, so those bytes
 * must outlive the result; text is copied when unescape or toQString builds its string. Both
 * number parsers trim first and then demand that the rest be consumed whole.
 */
#include "suite/rawfile/MzmlText.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace mzml {

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && isSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

std::string unescape(std::string_view s)
{
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '&') {
            out += s[i];
            continue;
        }
        // Without a later ';' the '&' stands for itself; an unknown name between the two is copied
        // through unchanged, so malformed text loses nothing.
        const std::size_t semi = s.find(';', i);
        if (semi == std::string_view::npos) {
            out += s[i];
            continue;
        }
        const std::string_view ent = s.substr(i + 1, semi - i - 1);
        if (ent == "amp") out += '&';
        else if (ent == "lt") out += '<';
        else if (ent == "gt") out += '>';
        else if (ent == "quot") out += '"';
        else if (ent == "apos") out += '\'';
        else if (ent.size() > 1 && ent[0] == '#') {
            unsigned code = 0;
            const bool hex = ent[1] == 'x' || ent[1] == 'X';
            const char* b = ent.data() + (hex ? 2 : 1);
            auto [ptr, ec] = std::from_chars(b, ent.data() + ent.size(), code, hex ? 16 : 10);
            // For "&#x41;" ent is "#x41", parsing starts at "41" in base 16 and gives 65, an 'A'.
            // Overflow, trailing characters, zero or a value above 0x10FFFF leave the reference as
            // written.
            if (ec != std::errc() || ptr != ent.data() + ent.size() || code == 0 || code > 0x10FFFF) {
                out.append(s.substr(i, semi - i + 1));
            } else {
                const char32_t c = char32_t(code);
                out += QString::fromUcs4(&c, 1).toStdString();
            }
        } else {
            out.append(s.substr(i, semi - i + 1));
        }
        // Stops on the ';' because the loop's own increment steps past it.
        i = semi;
    }
    return out;
}

QString toQString(std::string_view s)
{
    // Text without '&' skips the intermediate string.
    if (s.find('&') == std::string_view::npos)
        return QString::fromUtf8(s.data(), qsizetype(s.size()));
    const std::string u = unescape(s);
    return QString::fromUtf8(u.data(), qsizetype(u.size()));
}

bool parseDouble(std::string_view s, double& out)
{
    s = trimmed(s);
    // from_chars takes a leading minus but no plus. On text such as "1.5x" it has already stored
    // 1.5 when false is returned, so out counts only on true.
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && ptr == s.data() + s.size() && std::isfinite(out);
}

bool parseInt(std::string_view s, std::int64_t& out)
{
    s = trimmed(s);
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && ptr == s.data() + s.size() && !s.empty();
}

QString elementId(std::string_view id, std::string_view nativeId)
{
    if (nativeId.empty())
        return toQString(id);
    // "17" becomes "scan=17", while "S17" stays as it is.
    if (std::all_of(nativeId.begin(), nativeId.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return QStringLiteral("scan=") + toQString(nativeId);
    return toQString(nativeId);
}

bool allSpace(const char* from, const char* to) { return std::all_of(from, to, isSpace); }

}
