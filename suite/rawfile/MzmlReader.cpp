#include "suite/rawfile/MzmlReader.h"

#include "suite/rawfile/MzmlIndex.h"
#include "suite/rawfile/RawTypes.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string>
#include <string_view>

namespace mzml {

namespace {

// The elements the reader looks at; everything else is Other and only has to nest.
enum class El : std::uint8_t {
    Other, IndexedMzml, Mzml, RefGroup, Sample, Run, Spectrum, Scan, ScanWindow, Precursor, Product,
    SelectedIon, IsolationWindow, BinaryDataArray, Binary, Chromatogram, IndexList, Index, Offset,
    IndexListOffset,
};

El elementOf(std::string_view name)
{
    // Names may carry a namespace prefix.
    if (auto colon = name.rfind(':'); colon != std::string_view::npos)
        name.remove_prefix(colon + 1);
    // Most tags are cvParams; a switch on the length keeps the common case to one comparison.
    switch (name.size()) {
    case 3: return name == "run" ? El::Run : El::Other;
    case 4: return name == "mzML" ? El::Mzml : name == "scan" ? El::Scan : El::Other;
    case 5: return name == "index" ? El::Index : El::Other;
    case 6: return name == "binary" ? El::Binary : name == "sample" ? El::Sample : name == "offset" ? El::Offset : El::Other;
    case 7: return name == "product" ? El::Product : El::Other;
    case 8: return name == "spectrum" ? El::Spectrum : El::Other;
    case 9: return name == "precursor" ? El::Precursor : name == "indexList" ? El::IndexList : El::Other;
    case 10: return name == "scanWindow" ? El::ScanWindow : El::Other;
    case 11: return name == "indexedmzML" ? El::IndexedMzml : name == "selectedIon" ? El::SelectedIon : El::Other;
    case 12: return name == "chromatogram" ? El::Chromatogram : El::Other;
    case 15:
        return name == "binaryDataArray" ? El::BinaryDataArray : name == "isolationWindow" ? El::IsolationWindow
             : name == "indexListOffset" ? El::IndexListOffset : El::Other;
    case 23: return name == "referenceableParamGroup" ? El::RefGroup : El::Other;
    default: return El::Other;
    }
}

// Elements whose cvParams mean something here; the others pass their context on to their children.
bool isContext(El e)
{
    switch (e) {
    case El::RefGroup: case El::Spectrum: case El::Scan: case El::ScanWindow: case El::Precursor:
    case El::Product: case El::SelectedIon: case El::IsolationWindow: case El::BinaryDataArray:
    case El::Chromatogram:
        return true;
    default:
        return false;
    }
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Characters that end an element or attribute name: white space and markup.
struct NameEnds
{
    bool table[256] = {};
    NameEnds()
    {
        for (unsigned char c : {' ', '\t', '\n', '\r', '>', '/', '=', '<'})
            table[c] = true;
    }
};
const NameEnds nameEnds;
inline bool endsName(char c) { return nameEnds.table[static_cast<unsigned char>(c)]; }

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && isSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

// XML attribute text with its character references resolved.
std::string unescape(std::string_view s)
{
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '&') {
            out += s[i];
            continue;
        }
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
            if (ec != std::errc() || ptr != ent.data() + ent.size() || code == 0 || code > 0x10FFFF) {
                out.append(s.substr(i, semi - i + 1));
            } else {
                const char32_t c = char32_t(code);
                out += QString::fromUcs4(&c, 1).toStdString();
            }
        } else {
            out.append(s.substr(i, semi - i + 1));
        }
        i = semi;
    }
    return out;
}

QString toQString(std::string_view s)
{
    if (s.find('&') == std::string_view::npos)
        return QString::fromUtf8(s.data(), qsizetype(s.size()));
    const std::string u = unescape(s);
    return QString::fromUtf8(u.data(), qsizetype(u.size()));
}

bool parseDouble(std::string_view s, double& out)
{
    s = trimmed(s);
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

// Decimals as written: "100.00" has two.
int decimalsOf(std::string_view s)
{
    s = trimmed(s);
    const std::size_t dot = s.find('.');
    if (dot == std::string_view::npos)
        return 0;
    std::size_t n = 0;
    for (std::size_t i = dot + 1; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i)
        ++n;
    return int(n);
}

// "MS:1000511" -> 1000511 for the MS vocabulary, "UO:0000031" -> -31 for units; 0 for anything else.
int accessionNumber(std::string_view acc)
{
    int sign = 0;
    if (acc.substr(0, 3) == "MS:")
        sign = 1;
    else if (acc.substr(0, 3) == "UO:")
        sign = -1;
    if (sign == 0)
        return 0;
    int n = 0;
    auto [ptr, ec] = std::from_chars(acc.data() + 3, acc.data() + acc.size(), n);
    if (ec != std::errc() || ptr != acc.data() + acc.size())
        return 0;
    return sign * n;
}

// Minutes per unit of a time value; 0 for a unit that is not a time. Without a unit, minutes.
// mzML 1.0 files name minutes and seconds by the MS vocabulary's own (now obsolete) terms.
double minutesPerUnit(int unit)
{
    switch (unit) {
    case 0: return 1.0;
    case -31: case 1000038: return 1.0;             // minute
    case -10: case 1000039: return 1.0 / 60.0;      // second
    case -28: return 1.0 / 60000.0;                 // millisecond
    case -32: return 60.0;                          // hour
    default: return 0.0;
    }
}

// The id of a spectrum or chromatogram. mzML 1.0 gives the native id apart ("nativeID"), a bare
// scan number meaning "scan=N", the id that mzML 1.1 writes for it.
QString elementId(std::string_view id, std::string_view nativeId)
{
    if (nativeId.empty())
        return toQString(id);
    if (std::all_of(nativeId.begin(), nativeId.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return QStringLiteral("scan=") + toQString(nativeId);
    return toQString(nativeId);
}

// Size in bytes of the data a base64 text of `length` characters carries at most.
std::int64_t base64Bytes(std::int64_t length) { return length / 4 * 3 + (length % 4) * 3 / 4; }

// A cvParam as read: its value points into the file, or into `owned` when it had to be unescaped.
struct CvParam
{
    int accession = 0;
    std::string_view value;
    int unit = 0;
};

// A cvParam kept in a parameter group, which outlives the tag it was read from.
struct StoredCvParam
{
    int accession = 0;
    std::string value;
    int unit = 0;
};

// The chromatogram kinds that are computed from the spectra (total ion current, base peak,
// selected ion current, SIM, SRM, consecutive reaction monitoring, ion current, precursor and
// product ion current). They are not detectors of their own: MS traces are read from the spectra.
bool isMsChromatogramType(int acc)
{
    switch (acc) {
    case 1000235: case 1000627: case 1000628: case 1000810: case 1001472: case 1001473: case 1001474:
        return true;
    default:
        return false;
    }
}

// The detector and channel that a chromatogram id names (see CRawfile.h for the convention).
bool deviceFromId(const QString& id, int& device, int& channel)
{
    static const QRegularExpression re(QStringLiteral("^\\s*(analog|a/?d(?:\\s*card)?|(?:uv\\s*)?channel)[\\s_:#-]*(\\d+)"),
                                       QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(id);
    if (!m.hasMatch())
        return false;
    const QString kind = m.captured(1).toLower();
    bool ok = false;
    channel = m.captured(2).toInt(&ok);
    if (!ok || channel < 1)
        return false;
    if (kind == QLatin1String("analog"))
        device = RawDevice::Analog;
    else if (kind.endsWith(QLatin1String("channel")))
        device = RawDevice::Channel;
    else
        device = RawDevice::A2DCard;
    return true;
}

}

struct MzmlReader::Impl
{
    const char* const begin;
    const char* const end;
    Content& content;
    int errorCode = NoError;
    QString errorText;

    // Parse state.
    std::vector<std::string_view> names;   // open elements, for end-tag checks
    std::vector<El> kinds;
    std::vector<El> contexts;              // innermost context element at each depth
    bool rootSeen = false;
    bool rootClosed = false;
    bool mzmlClosed = false;               // </mzML> seen; in an indexed file only the index follows

    // The element being read.
    SpectrumInfo spectrum;
    ChromatogramInfo chromatogram;
    bool sawMsChromatogramType = false, sawAbsorptionType = false;
    bool inSpectrum = false, inChromatogram = false;
    bool sawMsnTerm = false;
    double scanTimeMinutes = kNaN;
    QString filter;

    struct Array
    {
        ArrayRef ref;
        ArrayKind kind = ArrayKind::Unknown;
        std::int64_t arrayLength = -1;
        std::int64_t encodedLength = -1;
        bool sawText = false;
        bool timeUnitUsable = true;
    } array;
    std::vector<Array> arrays;
    std::int64_t defaultArrayLength = -1;

    QHash<QString, std::vector<StoredCvParam>> groups;
    std::vector<StoredCvParam>* groupBeingRead = nullptr;
    QHash<QString, int> filterIds;
    QSet<QString> spectrumIds, chromatogramIds;
    MzmlIndex index;
    bool indexIsSpectrum = true;
    MzmlIndex::Entry pendingOffset;
    bool inOffset = false;
    bool sampleSeen = false;

    Impl(const char* b, const char* e, Content& c) : begin(b), end(e), content(c) {}

    bool fail(int code, const QString& text)
    {
        if (errorCode == NoError) {
            errorCode = code;
            errorText = text;
        }
        return false;
    }
    bool damaged(const QString& what) { return fail(Damaged, what); }
    std::int64_t at(const char* p) const { return std::int64_t(p - begin); }

    QString currentName() const
    {
        if (inSpectrum)
            return QStringLiteral("Spectrum '%1'").arg(spectrum.id);
        if (inChromatogram)
            return QStringLiteral("Chromatogram '%1'").arg(chromatogram.id);
        return QStringLiteral("The file");
    }
    QString currentPlace() const
    {
        if (inSpectrum)
            return QStringLiteral("spectrum '%1'").arg(spectrum.id);
        if (inChromatogram)
            return QStringLiteral("chromatogram '%1'").arg(chromatogram.id);
        return QStringLiteral("the file's header");
    }

    const char* find(const char* from, std::string_view what) const
    {
        if (from >= end)
            return nullptr;
        const void* hit = memmem(from, std::size_t(end - from), what.data(), what.size());
        return static_cast<const char*>(hit);
    }

    bool run();
    bool afterEnd(const char* p);
    bool markup(const char*& p);
    bool startTag(const char* tagBegin, const char*& p);
    bool endTag(const char* tagBegin, const char*& p);
    void text(const char* from, const char* to);
    bool open(El e, const char* tagBegin, const std::vector<std::pair<std::string_view, std::string_view>>& attrs);
    bool close(El e);
    bool cvParam(El context, const CvParam& cv);
    bool finishArray();
    bool finishSpectrum();
    bool finishChromatogram();
    bool checkArray(Array& a, std::int64_t count);
    std::int64_t base64Chars(const Array& a) const;
    std::int64_t exactBytes(const Array& a, std::int64_t n) const;
};

bool MzmlReader::Impl::run()
{
    const char* p = begin;
    // A byte-order mark may precede the markup; after it only white space until the first tag.
    if (end - p >= 3 && std::memcmp(p, "\xEF\xBB\xBF", 3) == 0)
        p += 3;
    while (p < end && isSpace(*p))
        ++p;
    if (p == end || *p != '<')
        return fail(NotMzml, QStringLiteral("The file is not an mzML file (it is not XML)."));

    while (p < end) {
        if (rootClosed)
            return afterEnd(p);
        const char* lt = static_cast<const char*>(std::memchr(p, '<', std::size_t(end - p)));
        const char* textEnd = lt ? lt : end;
        if (textEnd > p)
            text(p, textEnd);
        if (errorCode != NoError)
            return false;
        if (!lt)
            break;
        p = lt;
        if (!markup(p)) {
            if (!mzmlClosed || errorCode == NotMzml)
                return false;
            // The run is whole; only the index after it is damaged or cut short.
            content.faults.note(Fault::Index, QStringLiteral("byte %1, where the index is damaged").arg(at(p)));
            errorCode = NoError;
            errorText.clear();
            return true;
        }
    }
    if (!rootSeen)
        return fail(NotMzml, QStringLiteral("The file is not an mzML file (it has no mzML element)."));
    if (mzmlClosed && !rootClosed) {
        content.faults.note(Fault::Index, QStringLiteral("its end, which cuts its index short"));
        return true;
    }
    if (!rootClosed || !names.empty())
        return damaged(QStringLiteral("The file is truncated: it ends inside its <%1> element.")
                           .arg(QString::fromUtf8(names.empty() ? "mzML" : std::string(names.back()).c_str())));
    if (const QString mismatch = index.firstMismatch(begin, at(end), content); !mismatch.isEmpty())
        content.faults.note(Fault::Index, mismatch);
    return true;
}

// After the root element only white space belongs in the file; anything else (a second document,
// padding, words) is left unread.
bool MzmlReader::Impl::afterEnd(const char* p)
{
    while (p < end && isSpace(*p))
        ++p;
    if (p < end)
        content.faults.note(Fault::Trailing, QStringLiteral("byte %1").arg(at(p)));
    if (const QString mismatch = index.firstMismatch(begin, at(end), content); !mismatch.isEmpty())
        content.faults.note(Fault::Index, mismatch);
    return true;
}

void MzmlReader::Impl::text(const char* from, const char* to)
{
    const El top = kinds.empty() ? El::Other : kinds.back();
    if (kinds.empty()) {
        for (const char* c = from; c < to; ++c)
            if (!isSpace(*c)) {
                damaged(QStringLiteral("The file has text outside its root element at byte %1.").arg(at(c)));
                return;
            }
        return;
    }
    switch (top) {
    case El::Binary: {
        if (!(inSpectrum || inChromatogram))
            return;
        const std::string_view t = trimmed(std::string_view(from, std::size_t(to - from)));
        array.ref.offset = at(t.data());
        array.ref.length = std::int64_t(t.size());
        array.sawText = true;
        return;
    }
    case El::Offset: {
        std::int64_t v = -1;
        if (inOffset && (!parseInt(std::string_view(from, std::size_t(to - from)), v) || v < 0))
            v = -1;
        pendingOffset.offset = v;
        return;
    }
    case El::IndexListOffset: {
        std::int64_t v = -1;
        if (!parseInt(std::string_view(from, std::size_t(to - from)), v) || v < 0)
            v = -1;
        index.setListOffset(v);
        return;
    }
    default:
        return;
    }
}

bool MzmlReader::Impl::markup(const char*& p)
{
    const char* tag = p;
    if (end - p < 2)
        return damaged(QStringLiteral("The file is truncated inside a tag."));
    const char c = p[1];
    if (c == '?') {
        const char* q = find(p + 2, "?>");
        if (!q)
            return damaged(QStringLiteral("The file is truncated inside a processing instruction."));
        p = q + 2;
        return true;
    }
    if (c == '!') {
        if (end - p >= 4 && std::memcmp(p, "<!--", 4) == 0) {
            const char* q = find(p + 4, "-->");
            if (!q)
                return damaged(QStringLiteral("The file is truncated inside a comment."));
            p = q + 3;
            return true;
        }
        if (end - p >= 9 && std::memcmp(p, "<![CDATA[", 9) == 0) {
            const char* q = find(p + 9, "]]>");
            if (!q)
                return damaged(QStringLiteral("The file is truncated inside a CDATA section."));
            text(p + 9, q);
            p = q + 3;
            return errorCode == NoError;
        }
        // A document type declaration, possibly with an internal subset in brackets. Its entity
        // definitions are not expanded.
        const char* q = p + 2;
        int depth = 0;
        while (q < end && (*q != '>' || depth > 0)) {
            if (*q == '[') ++depth;
            else if (*q == ']') --depth;
            ++q;
        }
        if (q >= end)
            return damaged(QStringLiteral("The file is truncated inside a declaration."));
        p = q + 1;
        return true;
    }
    if (c == '/')
        return endTag(tag, p);
    return startTag(tag, p);
}

bool MzmlReader::Impl::startTag(const char* tagBegin, const char*& p)
{
    const char* q = p + 1;
    const char* nameBegin = q;
    while (q < end && !endsName(*q))
        ++q;
    if (q >= end)
        return damaged(QStringLiteral("The file is truncated inside a tag."));
    if (q == nameBegin || *q == '=' || *q == '<')
        return damaged(QStringLiteral("The file has malformed XML at byte %1.").arg(at(tagBegin)));
    const std::string_view name(nameBegin, std::size_t(q - nameBegin));

    static thread_local std::vector<std::pair<std::string_view, std::string_view>> attrs;
    attrs.clear();
    bool empty = false;
    for (;;) {
        while (q < end && isSpace(*q))
            ++q;
        if (q >= end)
            return damaged(QStringLiteral("The file is truncated inside a tag."));
        if (*q == '>') {
            ++q;
            break;
        }
        if (*q == '/') {
            if (q + 1 >= end)
                return damaged(QStringLiteral("The file is truncated inside a tag."));
            if (q[1] != '>')
                return damaged(QStringLiteral("The file has malformed XML at byte %1.").arg(at(q)));
            q += 2;
            empty = true;
            break;
        }
        const char* an = q;
        while (q < end && !endsName(*q))
            ++q;
        const std::string_view attrName(an, std::size_t(q - an));
        while (q < end && isSpace(*q))
            ++q;
        if (q >= end)
            return damaged(QStringLiteral("The file is truncated inside a tag."));
        if (attrName.empty() || *q != '=')
            return damaged(QStringLiteral("The file has malformed XML at byte %1.").arg(at(q)));
        ++q;
        while (q < end && isSpace(*q))
            ++q;
        if (q >= end)
            return damaged(QStringLiteral("The file is truncated inside a tag."));
        const char quote = *q;
        if (quote != '"' && quote != '\'')
            return damaged(QStringLiteral("The file has malformed XML at byte %1.").arg(at(q)));
        const char* vb = q + 1;
        const char* ve = static_cast<const char*>(std::memchr(vb, quote, std::size_t(end - vb)));
        if (!ve)
            return damaged(QStringLiteral("The file is truncated inside a tag."));
        if (std::memchr(vb, '<', std::size_t(ve - vb)))
            return damaged(QStringLiteral("The file has malformed XML at byte %1.").arg(at(vb)));
        attrs.emplace_back(attrName, std::string_view(vb, std::size_t(ve - vb)));
        q = ve + 1;
    }
    p = q;

    if (names.size() >= 200)
        return damaged(QStringLiteral("The file nests its elements too deeply."));
    const El e = elementOf(name);
    if (!rootSeen) {
        if (e != El::IndexedMzml && e != El::Mzml)
            return fail(NotMzml, QStringLiteral("The file is not an mzML file (its root element is <%1>).")
                                     .arg(QString::fromUtf8(name.data(), qsizetype(name.size()))));
        rootSeen = true;
        content.indexed = e == El::IndexedMzml;
    }
    const El parentContext = contexts.empty() ? El::Other : contexts.back();
    names.push_back(name);
    kinds.push_back(e);
    // Inside <product> nothing describes the spectrum's own precursor.
    contexts.push_back(isContext(e) && parentContext != El::Product ? e : parentContext);
    if (!open(e, tagBegin, attrs))
        return false;

    // cvParam and referenceableParamGroupRef are always leaves in practice; read them here.
    std::string_view local = name;
    if (auto colon = local.rfind(':'); colon != std::string_view::npos)
        local.remove_prefix(colon + 1);
    if (local == "cvParam" || local == "referenceableParamGroupRef") {
        if (local == "cvParam") {
            CvParam cv;
            std::string owned;
            for (const auto& [n, v] : attrs) {
                if (n == "accession") {
                    cv.accession = accessionNumber(v);
                } else if (n == "value") {
                    cv.value = v;
                    if (v.find('&') != std::string_view::npos) {
                        owned = unescape(v);
                        cv.value = owned;
                    }
                } else if (n == "unitAccession") {
                    cv.unit = accessionNumber(v);
                }
            }
            if (!cvParam(parentContext, cv))
                return false;
        } else {
            QString ref;
            for (const auto& [n, v] : attrs)
                if (n == "ref")
                    ref = toQString(v);
            auto it = groups.constFind(ref);
            if (it == groups.constEnd()) {
                // Whatever the group held is missing; an array that needed it says so when checked.
                content.faults.note(Fault::UnknownParamGroup, QStringLiteral("'%1' in %2").arg(ref, currentPlace()));
            } else {
                const std::vector<StoredCvParam> params = it.value();
                for (const StoredCvParam& stored : params)
                    if (!cvParam(parentContext, CvParam{stored.accession, stored.value, stored.unit}))
                        return false;
            }
        }
    }
    if (empty)
        return close(e);
    return true;
}

bool MzmlReader::Impl::endTag(const char* tagBegin, const char*& p)
{
    const char* q = p + 2;
    const char* nameBegin = q;
    while (q < end && !isSpace(*q) && *q != '>')
        ++q;
    const std::string_view name(nameBegin, std::size_t(q - nameBegin));
    while (q < end && isSpace(*q))
        ++q;
    if (q >= end)
        return damaged(QStringLiteral("The file is truncated inside a tag."));
    if (*q != '>' || names.empty() || names.back() != name)
        return damaged(QStringLiteral("The file has malformed XML at byte %1 (unexpected end tag).").arg(at(tagBegin)));
    p = q + 1;
    return close(kinds.back());
}

bool MzmlReader::Impl::open(El e, const char* tagBegin, const std::vector<std::pair<std::string_view, std::string_view>>& attrs)
{
    auto attr = [&](std::string_view n) -> std::string_view {
        for (const auto& [an, av] : attrs)
            if (an == n)
                return av;
        return {};
    };
    auto count = [&](std::string_view n, std::int64_t& out) -> bool {
        const std::string_view v = attr(n);
        if (v.empty())
            return true;
        if (!parseInt(v, out) || out < 0)
            return damaged(QStringLiteral("%1 has an invalid %2.").arg(currentName(), QString::fromUtf8(n.data(), qsizetype(n.size()))));
        return true;
    };

    switch (e) {
    case El::RefGroup:
        groupBeingRead = &groups[toQString(attr("id"))];
        groupBeingRead->clear();
        return true;
    case El::Sample:
        if (!sampleSeen) {
            sampleSeen = true;
            content.sampleName = toQString(attr("name"));
        }
        return true;
    case El::Run:
        content.runId = toQString(attr("id"));
        content.startTimeStamp = toQString(attr("startTimeStamp"));
        return true;
    case El::Spectrum:
    case El::Chromatogram:
        if (inSpectrum || inChromatogram)
            return damaged(QStringLiteral("The file nests a spectrum or chromatogram inside another at byte %1.").arg(at(tagBegin)));
        defaultArrayLength = -1;
        arrays.clear();
        if (e == El::Spectrum) {
            inSpectrum = true;
            spectrum = SpectrumInfo();
            spectrum.id = elementId(attr("id"), attr("nativeID"));
            spectrum.elementOffset = at(tagBegin);
            sawMsnTerm = false;
            scanTimeMinutes = kNaN;
            filter.clear();
        } else {
            inChromatogram = true;
            chromatogram = ChromatogramInfo();
            chromatogram.id = elementId(attr("id"), attr("nativeID"));
            chromatogram.elementOffset = at(tagBegin);
            sawMsChromatogramType = sawAbsorptionType = false;
        }
        return count("defaultArrayLength", defaultArrayLength);
    case El::BinaryDataArray:
        array = Array();
        return count("arrayLength", array.arrayLength) && count("encodedLength", array.encodedLength);
    case El::Index:
        indexIsSpectrum = attr("name") != "chromatogram";
        return true;
    case El::Offset:
        inOffset = kinds.size() >= 2 && kinds[kinds.size() - 2] == El::Index;
        pendingOffset = MzmlIndex::Entry();
        pendingOffset.spectrum = indexIsSpectrum;
        pendingOffset.idRef = elementId(attr("idRef"), attr("nativeID"));
        return true;
    case El::IndexList:
        index.setListAt(at(tagBegin));
        return true;
    case El::IndexListOffset:
        index.setListOffsetSeen();
        return true;
    default:
        return true;
    }
}

bool MzmlReader::Impl::close(El e)
{
    names.pop_back();
    kinds.pop_back();
    contexts.pop_back();
    switch (e) {
    case El::IndexedMzml:
        rootClosed = true;
        return true;
    case El::Mzml:
        mzmlClosed = true;
        if (!content.indexed || names.empty())
            rootClosed = true;
        return true;
    case El::RefGroup:
        groupBeingRead = nullptr;
        return true;
    case El::BinaryDataArray:
        return finishArray();
    case El::Spectrum:
        return finishSpectrum();
    case El::Chromatogram:
        return finishChromatogram();
    case El::Offset:
        if (inOffset)
            index.add(pendingOffset);
        inOffset = false;
        return true;
    default:
        return true;
    }
}

bool MzmlReader::Impl::cvParam(El context, const CvParam& cv)
{
    const int a = cv.accession;
    double v = 0.0;
    // A number the program can do without: a value that is not one is left out and noted.
    auto leftOut = [&]() {
        content.faults.note(Fault::NotANumber, QStringLiteral("%1, parameter MS:%2 '%3'")
                                                   .arg(currentPlace(), QString::number(a).rightJustified(7, QLatin1Char('0')),
                                                        toQString(cv.value)));
    };
    auto number = [&]() -> bool {
        if (parseDouble(cv.value, v))
            return true;
        leftOut();
        return false;
    };
    switch (context) {
    case El::RefGroup:
        if (groupBeingRead)
            groupBeingRead->push_back(StoredCvParam{cv.accession, std::string(cv.value), cv.unit});
        return true;
    case El::Spectrum:
        switch (a) {
        case 1000511: {   // ms level
            std::int64_t level = 0;
            if (parseInt(cv.value, level) && level >= 1 && level <= 100)
                spectrum.msLevel = int(level);
            else
                leftOut();
            return true;
        }
        case 1000580: sawMsnTerm = true; return true;                  // MSn spectrum
        case 1000804: case 1000805: case 1000806: case 1000807:        // radiation spectra
            spectrum.pda = true;
            return true;
        case 1000127: spectrum.centroid = true; return true;
        case 1000128: spectrum.centroid = false; return true;
        case 1000528: case 1000619: if (number()) spectrum.observedLow = v; return true;
        case 1000527: case 1000618: if (number()) spectrum.observedHigh = v; return true;
        default: return true;
        }
    case El::Scan:
        if (!inSpectrum)
            return true;
        if (a == 1000016) {   // scan start time: the first usable one counts
            const double factor = minutesPerUnit(cv.unit);
            if (std::isnan(scanTimeMinutes) && factor != 0.0 && parseDouble(cv.value, v))
                scanTimeMinutes = v * factor;
        } else if (a == 1000512 && filter.isEmpty()) {   // filter string
            filter = QString::fromUtf8(cv.value.data(), qsizetype(cv.value.size())).simplified();
        }
        return true;
    case El::ScanWindow:
        if (!inSpectrum || (a != 1000501 && a != 1000500))
            return true;
        if (!number())
            return true;
        content.massTextDecimals = std::max(content.massTextDecimals, decimalsOf(cv.value));
        if (a == 1000501)
            spectrum.windowLow = std::isnan(spectrum.windowLow) ? v : std::min(spectrum.windowLow, v);
        else
            spectrum.windowHigh = std::isnan(spectrum.windowHigh) ? v : std::max(spectrum.windowHigh, v);
        return true;
    case El::SelectedIon:
    case El::IsolationWindow: {
        // mzML 1.0 gives both as a plain "m/z" (MS:1000040).
        const bool selected = context == El::SelectedIon && (a == 1000744 || a == 1000040);
        const bool isolation = context == El::IsolationWindow && (a == 1000827 || a == 1000040);
        if (!inSpectrum || !(selected || isolation))
            return true;
        if (!number())
            return true;
        content.massTextDecimals = std::max(content.massTextDecimals, decimalsOf(cv.value));
        // The selected ion wins over the isolation target when a file gives both.
        if (selected || spectrum.precursorMz == 0.0)
            spectrum.precursorMz = v;
        return true;
    }
    case El::BinaryDataArray:
        switch (a) {
        case 1000520: array.ref.type = ValueType::Float16; return true;
        case 1000521: array.ref.type = ValueType::Float32; return true;
        case 1000523: array.ref.type = ValueType::Float64; return true;
        case 1000519: array.ref.type = ValueType::Int32; return true;
        case 1000522: array.ref.type = ValueType::Int64; return true;
        case 1001479: array.ref.type = ValueType::Unsupported; return true;   // text
        case 1000576: return true;                                            // no compression
        case 1000574: case 1003088:   // zlib; mantissa truncation before zlib leaves plain numbers
            array.ref.compression = Compression::Zlib;
            return true;
        case 1002312: array.ref.numpress = Numpress::Linear; return true;
        case 1002313: array.ref.numpress = Numpress::Pic; return true;
        case 1002314: array.ref.numpress = Numpress::Slof; return true;
        case 1002746: array.ref.numpress = Numpress::Linear; array.ref.compression = Compression::Zlib; return true;
        case 1002747: array.ref.numpress = Numpress::Pic; array.ref.compression = Compression::Zlib; return true;
        case 1002748: array.ref.numpress = Numpress::Slof; array.ref.compression = Compression::Zlib; return true;
        case 1003089: case 1003090:   // truncation with delta or linear prediction
            array.ref.compression = Compression::Unsupported;
            return true;
        case 1000514: array.kind = ArrayKind::Mz; return true;
        case 1000515: array.kind = ArrayKind::Intensity; return true;
        case 1000617: array.kind = ArrayKind::Wavelength; return true;
        case 1000595:
            array.kind = ArrayKind::Time;
            array.ref.toMinutes = minutesPerUnit(cv.unit);
            array.timeUnitUsable = array.ref.toMinutes != 0.0;
            if (!array.timeUnitUsable)
                array.ref.toMinutes = 1.0;
            return true;
        default:
            if (array.kind == ArrayKind::Unknown && a >= 1000513 && a <= 1000820)
                array.kind = ArrayKind::Other;
            return true;
        }
    case El::Chromatogram:
        if (isMsChromatogramType(a))
            sawMsChromatogramType = true;
        else if (a == 1000812)   // absorption chromatogram
            sawAbsorptionType = true;
        return true;
    default:
        return true;
    }
}

bool MzmlReader::Impl::finishArray()
{
    if (!(inSpectrum || inChromatogram))
        return true;
    if (!array.sawText) {
        // <binary/> holds no text: an empty array.
        array.ref.length = 0;
        array.ref.offset = 0;
    }
    if (array.encodedLength >= 0 && array.encodedLength != array.ref.length) {
        // Only text broken into lines is longer than its encodedLength; count what it really holds.
        const std::int64_t chars = base64Chars(array);
        if (chars != array.encodedLength)
            return damaged(QStringLiteral("%1 has a binary array whose text is %2 characters long where the file says %3.")
                               .arg(currentName()).arg(chars).arg(array.encodedLength));
    }
    arrays.push_back(array);
    return true;
}

std::int64_t MzmlReader::Impl::base64Chars(const Array& a) const
{
    const char* t = begin + a.ref.offset;
    return std::int64_t(std::count_if(t, t + a.ref.length, [](char c) { return !isSpace(c); }));
}

// The number of bytes a base64 text of n characters decodes to, its padding taken off.
std::int64_t MzmlReader::Impl::exactBytes(const Array& a, std::int64_t n) const
{
    const char* t = begin + a.ref.offset;
    const int pads = (n > 0 && t[a.ref.length - 1] == '=') + (n > 1 && t[a.ref.length - 2] == '=');
    return base64Bytes(n) - pads;
}

bool MzmlReader::Impl::checkArray(Array& a, std::int64_t count)
{
    a.ref.count = count;
    if (a.ref.compression == Compression::Unsupported || a.ref.type == ValueType::Unsupported)
        return fail(Unsupported, QStringLiteral("%1 uses a binary encoding that this program does not read "
                                                "(it reads 16, 32 and 64-bit numbers, uncompressed, zlib or MS-Numpress).")
                                     .arg(currentName()));
    // MS-Numpress makes doubles whatever value type an array names.
    if (a.ref.numpress == Numpress::None && a.ref.type == ValueType::Unknown)
        return damaged(QStringLiteral("%1 has a binary array without a value type.").arg(currentName()));
    const std::int64_t maxBytes = base64Bytes(a.ref.length);
    // Deflate cannot expand its input by more than about 1032 times; an uncompressed array is as
    // long as its text says. MS-Numpress needs at least half a byte per value (two bytes for
    // short logged floats). Claims beyond that are damage, and never reach an allocation.
    const std::int64_t bytes = a.ref.compression == Compression::Zlib ? maxBytes * 1032 + 1024 : maxBytes;
    std::int64_t limit = 0;
    switch (a.ref.numpress) {
    case Numpress::None: limit = bytes / widthOf(a.ref.type); break;
    case Numpress::Slof: limit = bytes / 2; break;
    default: limit = bytes * 2 + 2; break;
    }
    if (count > limit)
        return damaged(QStringLiteral("%1 claims %2 values but its binary array cannot hold them.").arg(currentName()).arg(count));
    // White space inside the text (line-broken base64) is rare, so it is only counted out when
    // the plain length does not add up.
    const std::int64_t width = widthOf(a.ref.type);
    if (a.ref.compression == Compression::None && a.ref.numpress == Numpress::None && count * width != exactBytes(a, a.ref.length) &&
        count * width != exactBytes(a, base64Chars(a)))
        return damaged(QStringLiteral("%1 claims %2 values but its binary array holds another number.").arg(currentName()).arg(count));
    return true;
}

bool MzmlReader::Impl::finishSpectrum()
{
    SpectrumInfo& s = spectrum;
    s.time = scanTimeMinutes;
    if (std::isnan(s.time))
        content.faults.note(Fault::NoScanTime, s.id);
    if (s.msLevel == 0)
        s.msLevel = sawMsnTerm ? 2 : 1;

    Array* x = nullptr;
    Array* y = nullptr;
    for (Array& a : arrays) {
        if ((a.kind == ArrayKind::Mz || a.kind == ArrayKind::Wavelength) && !x)
            x = &a;
        else if (a.kind == ArrayKind::Intensity && !y)
            y = &a;
    }
    if (x && x->kind == ArrayKind::Wavelength)
        s.pda = true;
    if (s.pda)
        s.msLevel = 0;
    const std::int64_t xCount = x ? (x->arrayLength >= 0 ? x->arrayLength : defaultArrayLength) : 0;
    const std::int64_t yCount = y ? (y->arrayLength >= 0 ? y->arrayLength : defaultArrayLength) : 0;
    if (!x || !y) {
        // A spectrum without points may leave its arrays out.
        if ((x && xCount > 0) || (y && yCount > 0) || defaultArrayLength > 0)
            return damaged(QStringLiteral("Spectrum '%1' lacks its %2 array.").arg(s.id, x ? QStringLiteral("intensity")
                                                                                         : QStringLiteral("m/z")));
    } else {
        if (xCount < 0 || yCount < 0)
            return damaged(QStringLiteral("Spectrum '%1' does not say how many points it has.").arg(s.id));
        if (xCount != yCount)
            return damaged(QStringLiteral("Spectrum '%1' has arrays of different lengths.").arg(s.id));
        if (!checkArray(*x, xCount) || !checkArray(*y, yCount))
            return false;
        s.x = x->ref;
        s.y = y->ref;
    }
    if (!filter.isEmpty()) {
        auto it = filterIds.constFind(filter);
        if (it == filterIds.constEnd()) {
            it = filterIds.insert(filter, int(content.filters.size()));
            content.filters.append(filter);
        }
        s.filterId = it.value();
    }
    if (spectrumIds.contains(s.id))
        content.faults.note(Fault::DuplicateSpectrumId, s.id);
    else
        spectrumIds.insert(s.id);
    content.spectra.push_back(std::move(s));
    inSpectrum = false;
    return true;
}

bool MzmlReader::Impl::finishChromatogram()
{
    ChromatogramInfo& c = chromatogram;
    Array* t = nullptr;
    Array* v = nullptr;
    for (Array& a : arrays) {
        if (a.kind == ArrayKind::Time && !t)
            t = &a;
        else if (a.kind == ArrayKind::Intensity && !v)
            v = &a;
    }
    if (!v)
        for (Array& a : arrays)
            if (&a != t && a.kind != ArrayKind::Time) {
                v = &a;
                break;
            }
    const std::int64_t tCount = t ? (t->arrayLength >= 0 ? t->arrayLength : defaultArrayLength) : 0;
    const std::int64_t vCount = v ? (v->arrayLength >= 0 ? v->arrayLength : defaultArrayLength) : 0;
    if (!t || !v) {
        if ((t && tCount > 0) || (v && vCount > 0) || defaultArrayLength > 0)
            return damaged(QStringLiteral("Chromatogram '%1' lacks its %2 array.").arg(c.id, t ? QStringLiteral("intensity")
                                                                                             : QStringLiteral("time")));
    } else {
        if (tCount < 0 || vCount < 0)
            return damaged(QStringLiteral("Chromatogram '%1' does not say how many points it has.").arg(c.id));
        if (tCount != vCount)
            return damaged(QStringLiteral("Chromatogram '%1' has arrays of different lengths.").arg(c.id));
        if (!checkArray(*t, tCount) || !checkArray(*v, vCount))
            return false;
        c.time = t->ref;
        c.values = v->ref;
        c.timeUsable = t->timeUnitUsable;
        if (!c.timeUsable)
            content.faults.note(Fault::NoChromatogramTime, c.id);
    }
    int device = RawDevice::Analog, channel = 0;
    if (!deviceFromId(c.id, device, channel)) {
        channel = 0;
        if (sawMsChromatogramType)
            device = RawDevice::MS;
        else if (sawAbsorptionType)
            device = RawDevice::Channel;
        else
            device = RawDevice::Analog;
    }
    c.device = device;
    c.channel = channel;
    if (chromatogramIds.contains(c.id))
        content.faults.note(Fault::DuplicateChromatogramId, c.id);
    else
        chromatogramIds.insert(c.id);
    content.chromatograms.push_back(std::move(c));
    inChromatogram = false;
    return true;
}

MzmlReader::MzmlReader(const char* data, std::int64_t size) : m_data(data), m_size(size) {}

bool MzmlReader::read(Content& content)
{
    content = Content();
    Impl impl(m_data, m_data + m_size, content);
    const bool ok = impl.run();
    m_errorCode = ok ? NoError : (impl.errorCode == NoError ? Damaged : impl.errorCode);
    m_errorText = impl.errorText;
    return ok;
}

}
