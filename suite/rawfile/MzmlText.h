#pragma once

// The small pieces of XML text handling that the reader and the index share: white space,
// numbers as mzML writes them, attribute text with its character references, element ids.

#include <QString>

#include <cstdint>
#include <string>
#include <string_view>

namespace mzml {

inline bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string_view trimmed(std::string_view s);

// XML attribute text with its character references resolved.
std::string unescape(std::string_view s);
QString toQString(std::string_view s);

// Numbers as a whole attribute or text (white space around allowed); doubles must be finite.
bool parseDouble(std::string_view s, double& out);
bool parseInt(std::string_view s, std::int64_t& out);

// The id of a spectrum or chromatogram. mzML 1.0 gives the native id apart ("nativeID"), a bare
// scan number meaning "scan=N", the id that mzML 1.1 writes for it.
QString elementId(std::string_view id, std::string_view nativeId);

// True when every byte of [from, to) is white space.
bool allSpace(const char* from, const char* to);

}
