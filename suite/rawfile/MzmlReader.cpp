#include "suite/rawfile/MzmlReader.h"

#include "suite/rawfile/MzmlIndex.h"
#include "suite/rawfile/MzmlPages.h"
#include "suite/rawfile/MzmlText.h"
#include "suite/rawfile/MzmlWindow.h"
#include "suite/rawfile/RawTypes.h"
#include "suite/rawfile/WorkQueue.h"

#include <QHash>
#include <QRegularExpression>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <charconv>
#include <cstring>
#include <functional>
#include <limits>
#include <mutex>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>

namespace mzml {

namespace {

// The elements the reader looks at; everything else is Other and only has to nest.
enum class El : std::uint8_t {
    Other, IndexedMzml, Mzml, RefGroup, Sample, Run, SpectrumList, Spectrum, Scan, ScanWindow, Precursor, Product,
    SelectedIon, IsolationWindow, BinaryDataArray, Binary, Chromatogram, IndexList, Index, Offset,
    IndexListOffset, CvParam, RefGroupRef,
};

// A name compared with a literal: equality only, which the compiler turns into a few loads
// instead of a call (string_view's == asks for an ordering).
template <std::size_t N>
inline bool is(std::string_view s, const char (&literal)[N])
{
    return s.size() == N - 1 && std::memcmp(s.data(), literal, N - 1) == 0;
}

El elementOf(std::string_view name);

// Names may carry a namespace prefix; few do, so it is looked for only in names not known as they are.
El elementOrPrefixed(std::string_view name)
{
    const El e = elementOf(name);
    if (e != El::Other)
        return e;
    const auto colon = name.rfind(':');
    return colon == std::string_view::npos ? El::Other : elementOf(name.substr(colon + 1));
}

El elementOf(std::string_view name)
{
    // Most tags are cvParams; a switch on the length keeps the common case to one comparison.
    switch (name.size()) {
    case 3: return is(name, "run") ? El::Run : El::Other;
    case 4: return is(name, "mzML") ? El::Mzml : is(name, "scan") ? El::Scan : El::Other;
    case 5: return is(name, "index") ? El::Index : El::Other;
    case 6: return is(name, "binary") ? El::Binary : is(name, "sample") ? El::Sample : is(name, "offset") ? El::Offset : El::Other;
    case 7: return is(name, "cvParam") ? El::CvParam : is(name, "product") ? El::Product : El::Other;
    case 8: return is(name, "spectrum") ? El::Spectrum : El::Other;
    case 9: return is(name, "precursor") ? El::Precursor : is(name, "indexList") ? El::IndexList : El::Other;
    case 10: return is(name, "scanWindow") ? El::ScanWindow : El::Other;
    case 11: return is(name, "indexedmzML") ? El::IndexedMzml : is(name, "selectedIon") ? El::SelectedIon : El::Other;
    case 12: return is(name, "chromatogram") ? El::Chromatogram : is(name, "spectrumList") ? El::SpectrumList : El::Other;
    case 15:
        return is(name, "binaryDataArray") ? El::BinaryDataArray : is(name, "isolationWindow") ? El::IsolationWindow
             : is(name, "indexListOffset") ? El::IndexListOffset : El::Other;
    case 23: return is(name, "referenceableParamGroup") ? El::RefGroup : El::Other;
    case 26: return is(name, "referenceableParamGroupRef") ? El::RefGroupRef : El::Other;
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

// Most of a pass is spent stepping over names and attribute values; they are scanned 16 bytes at
// a time where the processor can (SSE2, which every x86-64 has), else byte by byte.
#if defined(__SSE2__)
const __m128i kSpace = _mm_set1_epi8(' '), kEquals = _mm_set1_epi8('='), kGreater = _mm_set1_epi8('>'),
              kSlash = _mm_set1_epi8('/'), kNewline = _mm_set1_epi8('\n'), kReturn = _mm_set1_epi8('\r'),
              kTab = _mm_set1_epi8('\t'), kLess = _mm_set1_epi8('<'), kDouble = _mm_set1_epi8('"'), kSingle = _mm_set1_epi8('\'');
#endif

// The first character at or after p that ends a name (white space or markup), or end.
inline const char* nameEnd(const char* p, const char* end)
{
#if defined(__SSE2__)
    while (end - p >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i hits = _mm_or_si128(
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, kSpace), _mm_cmpeq_epi8(v, kEquals)),
                         _mm_or_si128(_mm_cmpeq_epi8(v, kGreater), _mm_cmpeq_epi8(v, kSlash))),
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, kNewline), _mm_cmpeq_epi8(v, kReturn)),
                         _mm_or_si128(_mm_cmpeq_epi8(v, kTab), _mm_cmpeq_epi8(v, kLess))));
        if (const int mask = _mm_movemask_epi8(hits))
            return p + __builtin_ctz(unsigned(mask));
        p += 16;
    }
#endif
    while (p < end && !endsName(*p))
        ++p;
    return p;
}

// The first `quote` or '<' at or after p, or end.
inline const char* valueEnd(const char* p, const char* end, char quote)
{
#if defined(__SSE2__)
    const __m128i q = quote == '"' ? kDouble : kSingle;
    while (end - p >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        if (const int mask = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, q), _mm_cmpeq_epi8(v, kLess))))
            return p + __builtin_ctz(unsigned(mask));
        p += 16;
    }
#endif
    while (p < end && *p != quote && *p != '<')
        ++p;
    return p;
}

// Elements whose text the reader looks at.
bool readsText(El e) { return e == El::Binary || e == El::Offset || e == El::IndexListOffset; }

bool isBase64Char(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/' || c == '=';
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
    if (acc.size() < 3 || acc[2] != ':')
        return 0;
    int sign = 0;
    if (acc[0] == 'M' && acc[1] == 'S')
        sign = 1;
    else if (acc[0] == 'U' && acc[1] == 'O')
        sign = -1;
    if (sign == 0)
        return 0;
    // Digits only, as from_chars reads them (a sign is rare enough to leave to it).
    int n = 0;
    std::size_t i = 3;
    for (; i < acc.size(); ++i) {
        const unsigned d = unsigned(acc[i]) - unsigned('0');
        if (d > 9 || n > (std::numeric_limits<int>::max() - int(d)) / 10)
            break;
        n = n * 10 + int(d);
    }
    if (i == acc.size() && i > 3)
        return sign * n;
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

// A fault met while reading one element apart from the others: noted in file order once all are read.
struct FaultEvent
{
    std::size_t element = 0;
    Fault kind = Fault::Index;
    QString place;
};

// Repeated ids, noted in file order: every element is kept, the repeats are a fault.
template <class Info>
void noteDuplicates(const std::vector<Info>& elements, Fault kind, Faults& faults)
{
    const std::size_t n = elements.size();
    if (n < 2)
        return;
    std::size_t capacity = 16;
    while (capacity < 2 * n)
        capacity *= 2;
    const std::size_t mask = capacity - 1;
    std::vector<std::size_t> hashes(n);
    for (std::size_t i = 0; i < n; ++i)
        hashes[i] = qHash(elements[i].id);
    // Open addressing over the element numbers (plus one; 0 marks a free slot).
    std::vector<std::uint32_t> table(capacity, 0);
    for (std::size_t i = 0; i < n; ++i) {
        std::size_t slot = hashes[i] & mask;
        bool repeat = false;
        for (; table[slot] != 0; slot = (slot + 1) & mask) {
            const std::size_t j = table[slot] - 1;
            if (hashes[j] == hashes[i] && elements[j].id == elements[i].id) {
                repeat = true;
                break;
            }
        }
        if (repeat)
            faults.note(kind, elements[i].id);
        else
            table[slot] = std::uint32_t(i + 1);
    }
}

}

struct MzmlReader::Impl
{
    const char* begin;         // the bytes read, which are the file's from byte `bias` on
    std::int64_t bias = 0;
    const char* end;           // where this part of the reading stops
    Content& content;
    int errorCode = NoError;
    QString errorText;

    // Parse state: the open elements, for end-tag checks, with the innermost context element at
    // each depth.
    struct Open
    {
        std::string_view name;
        El kind;
        El context;
    };
    std::vector<Open> stack;
    bool rootSeen = false;
    bool rootClosed = false;
    bool mzmlClosed = false;               // </mzML> seen; in an indexed file only the index follows

    // How this part ends: at `end`, after the element it starts with (one spectrum read by the
    // index), or once <spectrumList> is open (the head of the document).
    bool oneElement = false;
    bool untilSpectrumList = false;
    bool untilIndex = false;
    std::size_t baseDepth = 0;
    bool stopped = false;

    // Where faults go: into content.faults, or for an element read apart, into events.
    std::vector<FaultEvent>* events = nullptr;
    std::size_t element = 0;

    // Pages of a mapped file are given back as the reading passes them.
    PageReleaser* releaser = nullptr;

    // The element being read.
    SpectrumInfo spectrum;
    ChromatogramInfo chromatogram;
    std::string_view rawId, rawNativeId;   // its id attributes as written
    bool sawMsChromatogramType = false, sawAbsorptionType = false;
    bool inSpectrum = false, inChromatogram = false;
    bool sawMsnTerm = false;
    double scanTimeMinutes = kNaN;
    int filterId = -1;                     // of the spectrum being read, into content.filters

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

    std::vector<std::pair<std::string_view, std::string_view>> attrs;   // of the tag being read
    QHash<QString, std::vector<StoredCvParam>> groups;
    std::vector<StoredCvParam>* groupBeingRead = nullptr;
    QHash<QString, int> filterIds;
    // Filter strings as written, with what they are once simplified (an index into
    // content.filters, -1 for one that is only white space): a run repeats a few filters.
    struct TextHash
    {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
    };
    std::unordered_map<std::string, int, TextHash, std::equal_to<>> filterOfText;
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
    std::int64_t at(const char* p) const { return std::int64_t(p - begin) + bias; }
    const char* pointer(std::int64_t offset) const { return begin + (offset - bias); }
    void note(Fault kind, const QString& place)
    {
        if (events)
            events->push_back(FaultEvent{element, kind, place});
        else
            content.faults.note(kind, place);
    }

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

    // The same parse state for reading a part of the file apart from the others.
    void continueFrom(const Impl& other)
    {
        stack = other.stack;
        rootSeen = other.rootSeen;
        mzmlClosed = other.mzmlClosed;
        groups = other.groups;
        content.indexed = other.content.indexed;
    }

    enum class Outcome { End, Stopped, RootClosed, Failed, IndexDamaged };
    Outcome parse(const char*& p);
    bool run();
    void afterEnd(const char* p);
    bool markup(const char*& p);
    bool startTag(const char* tagBegin, const char*& p);
    bool endTag(const char* tagBegin, const char*& p);
    void text(const char* from, const char* to);
    void skipBinaryText(const char*& p);
    bool open(El e, const char* tagBegin, const std::vector<std::pair<std::string_view, std::string_view>>& attrs);
    bool close(El e);
    bool cvParam(El context, const CvParam& cv);
    int filterOf(std::string_view text);
    bool finishArray();
    bool finishSpectrum();
    bool finishChromatogram();
    bool checkArray(Array& a, std::int64_t count);
    std::int64_t base64Chars(const Array& a) const;
    std::int64_t exactBytes(const Array& a, std::int64_t n) const;
};

// Reads from p to `end`, or until the part ends as it was told to.
MzmlReader::Impl::Outcome MzmlReader::Impl::parse(const char*& p)
{
    while (p < end) {
        if (rootClosed)
            return Outcome::RootClosed;
        if (releaser)
            releaser->passed(at(p));
        // Between tags there is mostly a line break.
        const char* lt = *p == '<' ? p : (p + 1 < end && p[1] == '<') ? p + 1
                                                                         : static_cast<const char*>(std::memchr(p, '<', std::size_t(end - p)));
        const char* textEnd = lt ? lt : end;
        if (textEnd > p && (stack.empty() || readsText(stack.back().kind)))
            text(p, textEnd);
        if (errorCode != NoError)
            return Outcome::Failed;
        if (!lt) {
            p = end;
            break;
        }
        p = lt;
        if (!markup(p)) {
            if (!mzmlClosed || errorCode == NotMzml || oneElement)
                return Outcome::Failed;
            // The run is whole; only the index after it is damaged or cut short.
            note(Fault::Index, QStringLiteral("byte %1, where the index is damaged").arg(at(p)));
            errorCode = NoError;
            errorText.clear();
            return Outcome::IndexDamaged;
        }
        if (stopped)
            return Outcome::Stopped;
        // An element read by the index must be the one the part starts with.
        if (oneElement && !inSpectrum)
            return Outcome::Failed;
    }
    return Outcome::End;
}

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

    switch (parse(p)) {
    case Outcome::Failed:
        return false;
    case Outcome::IndexDamaged:
        return true;
    case Outcome::RootClosed:
        afterEnd(p);
        break;
    case Outcome::Stopped:
    case Outcome::End:
        if (!rootSeen)
            return fail(NotMzml, QStringLiteral("The file is not an mzML file (it has no mzML element)."));
        if (mzmlClosed && !rootClosed) {
            note(Fault::Index, QStringLiteral("its end, which cuts its index short"));
            return true;
        }
        if (!rootClosed || !stack.empty())
            return damaged(QStringLiteral("The file is truncated: it ends inside its <%1> element.")
                               .arg(QString::fromUtf8(stack.empty() ? "mzML" : std::string(stack.back().name).c_str())));
        break;
    }
    if (const QString mismatch = index.firstMismatch(begin, at(end), content); !mismatch.isEmpty())
        note(Fault::Index, mismatch);
    return true;
}

// After the root element only white space belongs in the file; anything else (a second document,
// padding, words) is left unread.
void MzmlReader::Impl::afterEnd(const char* p)
{
    while (p < end && isSpace(*p))
        ++p;
    if (p < end)
        note(Fault::Trailing, QStringLiteral("byte %1").arg(at(p)));
}

void MzmlReader::Impl::text(const char* from, const char* to)
{
    if (stack.empty()) {
        for (const char* c = from; c < to; ++c)
            if (!isSpace(*c)) {
                damaged(QStringLiteral("The file has text outside its root element at byte %1.").arg(at(c)));
                return;
            }
        return;
    }
    switch (stack.back().kind) {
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

// The base64 text of an array is as long as its encodedLength says, unless it is broken into
// lines or the file is damaged. Where the text ends there, with a base64 character and then only
// white space before the next tag, the reading steps over it without looking at its bytes, as
// the text that one pass through it would find; otherwise it is read through as any text.
void MzmlReader::Impl::skipBinaryText(const char*& p)
{
    const std::int64_t n = array.encodedLength;
    const char* t = p;
    while (t < end && isSpace(*t))
        ++t;
    if (n <= 0 || n > end - t || !isBase64Char(t[n - 1]))
        return;
    const char* r = t + n;
    while (r < end && isSpace(*r))
        ++r;
    if (r == end || *r != '<')
        return;
    array.ref.offset = at(t);
    array.ref.length = n;
    array.sawText = true;
    p = r;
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
    const char* nameBegin = p + 1;
    const char* q = nameEnd(nameBegin, end);
    if (q >= end)
        return damaged(QStringLiteral("The file is truncated inside a tag."));
    if (q == nameBegin || *q == '=' || *q == '<')
        return damaged(QStringLiteral("The file has malformed XML at byte %1.").arg(at(tagBegin)));
    const std::string_view name(nameBegin, std::size_t(q - nameBegin));
    const El e = elementOrPrefixed(name);

    // A cvParam's three attributes that matter are taken as they are read; other elements keep
    // their attributes for open().
    attrs.clear();
    CvParam cv;
    std::string owned;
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
        q = nameEnd(q, end);
        const std::string_view attrName(an, std::size_t(q - an));
        // White space around '=' is allowed and rare.
        while (q < end && *q != '=' && isSpace(*q))
            ++q;
        if (q >= end)
            return damaged(QStringLiteral("The file is truncated inside a tag."));
        if (attrName.empty() || *q != '=')
            return damaged(QStringLiteral("The file has malformed XML at byte %1.").arg(at(q)));
        ++q;
        while (q < end && *q != '"' && isSpace(*q))
            ++q;
        if (q >= end)
            return damaged(QStringLiteral("The file is truncated inside a tag."));
        const char quote = *q;
        if (quote != '"' && quote != '\'')
            return damaged(QStringLiteral("The file has malformed XML at byte %1.").arg(at(q)));
        // Values are short: one loop finds the closing quote and any '<' before it.
        const char* vb = q + 1;
        const char* ve = valueEnd(vb, end, quote);
        if (ve >= end)
            return damaged(QStringLiteral("The file is truncated inside a tag."));
        if (*ve == '<') {
            // A '<' inside a value; the value must still be closed for the file to be merely malformed.
            if (!std::memchr(ve, quote, std::size_t(end - ve)))
                return damaged(QStringLiteral("The file is truncated inside a tag."));
            return damaged(QStringLiteral("The file has malformed XML at byte %1.").arg(at(vb)));
        }
        const std::string_view value(vb, std::size_t(ve - vb));
        if (e != El::CvParam) {
            attrs.emplace_back(attrName, value);
        } else if (is(attrName, "accession")) {
            cv.accession = accessionNumber(value);
        } else if (is(attrName, "value")) {
            cv.value = value;
            if (std::memchr(value.data(), '&', value.size())) {
                owned = unescape(value);
                cv.value = owned;
            }
        } else if (is(attrName, "unitAccession")) {
            cv.unit = accessionNumber(value);
        }
        q = ve + 1;
    }
    p = q;

    if (stack.size() >= 200)
        return damaged(QStringLiteral("The file nests its elements too deeply."));
    if (!rootSeen) {
        if (e != El::IndexedMzml && e != El::Mzml)
            return fail(NotMzml, QStringLiteral("The file is not an mzML file (its root element is <%1>).")
                                     .arg(QString::fromUtf8(name.data(), qsizetype(name.size()))));
        rootSeen = true;
        content.indexed = e == El::IndexedMzml;
    }
    const El parentContext = stack.empty() ? El::Other : stack.back().context;
    // Inside <product> nothing describes the spectrum's own precursor.
    stack.push_back(Open{name, e, isContext(e) && parentContext != El::Product ? e : parentContext});
    if (!open(e, tagBegin, attrs))
        return false;

    // cvParam and referenceableParamGroupRef are always leaves in practice; read them here. A
    // cvParam outside the elements whose parameters mean something has nothing to say.
    if (e == El::CvParam && parentContext != El::Other) {
        if (!cvParam(parentContext, cv))
            return false;
    } else if (e == El::RefGroupRef) {
        QString ref;
        for (const auto& [n, v] : attrs)
            if (is(n, "ref"))
                ref = toQString(v);
        auto it = groups.constFind(ref);
        if (it == groups.constEnd()) {
            // Whatever the group held is missing; an array that needed it says so when checked.
            note(Fault::UnknownParamGroup, QStringLiteral("'%1' in %2").arg(ref, currentPlace()));
        } else {
            const std::vector<StoredCvParam> params = it.value();
            for (const StoredCvParam& stored : params)
                if (!cvParam(parentContext, CvParam{stored.accession, stored.value, stored.unit}))
                    return false;
        }
    }
    if (empty)
        return close(e);
    if (e == El::Binary && (inSpectrum || inChromatogram))
        skipBinaryText(p);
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
    if (*q != '>' || stack.empty() || stack.back().name != name)
        return damaged(QStringLiteral("The file has malformed XML at byte %1 (unexpected end tag).").arg(at(tagBegin)));
    p = q + 1;
    return close(stack.back().kind);
}

bool MzmlReader::Impl::open(El e, const char* tagBegin, const std::vector<std::pair<std::string_view, std::string_view>>& attrs)
{
    auto attr = [&](std::string_view n) -> std::string_view {
        for (const auto& [an, av] : attrs)
            if (an.size() == n.size() && std::memcmp(an.data(), n.data(), n.size()) == 0)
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
    case El::SpectrumList:
        if (untilSpectrumList && !inSpectrum && !inChromatogram)
            stopped = true;
        return true;
    case El::Spectrum:
    case El::Chromatogram:
        if (inSpectrum || inChromatogram)
            return damaged(QStringLiteral("The file nests a spectrum or chromatogram inside another at byte %1.").arg(at(tagBegin)));
        defaultArrayLength = -1;
        arrays.clear();
        rawId = attr("id");
        rawNativeId = attr("nativeID");
        if (e == El::Spectrum) {
            inSpectrum = true;
            spectrum = SpectrumInfo();
            spectrum.id = elementId(rawId, rawNativeId);
            spectrum.elementOffset = at(tagBegin);
            sawMsnTerm = false;
            scanTimeMinutes = kNaN;
            filterId = -1;
        } else {
            inChromatogram = true;
            chromatogram = ChromatogramInfo();
            chromatogram.id = elementId(rawId, rawNativeId);
            chromatogram.elementOffset = at(tagBegin);
            sawMsChromatogramType = sawAbsorptionType = false;
        }
        return count("defaultArrayLength", defaultArrayLength);
    case El::BinaryDataArray:
        array = Array();
        return count("arrayLength", array.arrayLength) && count("encodedLength", array.encodedLength);
    case El::Index:
        indexIsSpectrum = attr("name") != "chromatogram";
        if (untilIndex)
            stopped = true;
        return true;
    case El::Offset:
        inOffset = stack.size() >= 2 && stack[stack.size() - 2].kind == El::Index;
        pendingOffset = MzmlIndex::Entry();
        pendingOffset.spectrum = indexIsSpectrum;
        pendingOffset.idRef = attr("idRef");
        pendingOffset.nativeId = attr("nativeID");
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
    stack.pop_back();
    switch (e) {
    case El::IndexedMzml:
        rootClosed = true;
        return true;
    case El::Mzml:
        mzmlClosed = true;
        if (!content.indexed || stack.empty())
            rootClosed = true;
        return true;
    case El::RefGroup:
        groupBeingRead = nullptr;
        return true;
    case El::BinaryDataArray:
        return finishArray();
    case El::Spectrum:
        if (oneElement && stack.size() == baseDepth)
            stopped = true;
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
        note(Fault::NotANumber, QStringLiteral("%1, parameter MS:%2 '%3'")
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
        } else if (a == 1000512 && filterId < 0) {   // filter string: the first that says something
            filterId = filterOf(cv.value);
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

int MzmlReader::Impl::filterOf(std::string_view text)
{
    if (const auto known = filterOfText.find(text); known != filterOfText.end())
        return known->second;
    const QString filter = QString::fromUtf8(text.data(), qsizetype(text.size())).simplified();
    int id = -1;
    if (!filter.isEmpty()) {
        auto it = filterIds.constFind(filter);
        if (it == filterIds.constEnd()) {
            it = filterIds.insert(filter, int(content.filters.size()));
            content.filters.append(filter);
        }
        id = it.value();
    }
    filterOfText.emplace(std::string(text), id);
    return id;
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
    const char* t = pointer(a.ref.offset);
    return std::int64_t(std::count_if(t, t + a.ref.length, [](char c) { return !isSpace(c); }));
}

// The number of bytes a base64 text of n characters decodes to, its padding taken off.
std::int64_t MzmlReader::Impl::exactBytes(const Array& a, std::int64_t n) const
{
    const char* t = pointer(a.ref.offset);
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
        note(Fault::NoScanTime, s.id);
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
    s.filterId = filterId;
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
            note(Fault::NoChromatogramTime, c.id);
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
    content.chromatograms.push_back(std::move(c));
    inChromatogram = false;
    return true;
}

// Reading by the index. The head of the document (up to <spectrumList>) and the index at the
// end are read first; then the spectra, each from the place its entry gives, in parallel; then
// what lies between the last spectrum and the index (the chromatograms), in one piece. Every
// part is read by the same code as the one pass, from the parse state the one pass would have
// there, so each part gives what the one pass gives for it. That holds when every entry points
// at the spectrum it names and the spectra follow one another with only white space between
// them, so that the parts cover the file: anything else, and any damage, leaves the file to the
// one pass, which says what is wrong.
struct MzmlReader::ByIndex
{
    const char* data;
    std::int64_t size;
    int fd;
    Content& content;
    SpectrumSink* sink;

    // What one thread read: its spectra's filters and the faults it met, in order.
    struct Worker
    {
        Content local;
        std::vector<FaultEvent> events;
        std::vector<int> globalFilter;   // local filter id -> the file's
    };

    bool read();
    bool readIndex(Impl& tail, const char* p);
    bool readSpectra(const Impl& head, std::span<const MzmlIndex::Entry> entries, std::int64_t listOffset,
                     std::int64_t& lastEnd);
};

bool MzmlReader::ByIndex::read()
{
    const std::int64_t listOffset = MzmlIndex::listOffsetAtEnd(data, size);
    if (listOffset <= 0 || listOffset >= size)
        return false;

    // The head: everything before the first spectrum.
    Impl head(data, data + listOffset, content);
    head.untilSpectrumList = true;
    const char* p = data;
    if (size >= 3 && std::memcmp(p, "\xEF\xBB\xBF", 3) == 0)
        p += 3;
    while (p < data + size && isSpace(*p))
        ++p;
    if (p == data + size || *p != '<' || head.parse(p) != Impl::Outcome::Stopped || !content.indexed ||
        head.stack.size() != 4 || head.stack.back().kind != El::SpectrumList)
        return false;
    head.untilSpectrumList = false;
    head.stopped = false;

    // The index, read as the one pass reads the end of the file.
    Content tailContent;
    Impl tail(data, data + size, tailContent);
    tail.stack.push_back(head.stack.front());
    tail.rootSeen = true;
    tail.mzmlClosed = true;
    tailContent.indexed = true;
    if (!readIndex(tail, data + listOffset))
        return false;
    if (!tail.index.listIsAt(data, size, listOffset))
        return false;

    std::span<const MzmlIndex::Entry> spectra, chromatograms;
    if (!tail.index.orderEntries(head.at(p), listOffset, spectra, chromatograms) || spectra.empty() ||
        !allSpace(p, data + spectra.front().offset))
        return false;

    std::int64_t lastEnd = 0;
    if (!readSpectra(head, spectra, listOffset, lastEnd))
        return false;

    // From the last spectrum to the index: the end of the spectrum list and the chromatograms.
    const std::size_t nSpectra = content.spectra.size();
    const char* m = data + lastEnd;
    if (head.parse(m) != Impl::Outcome::End || content.spectra.size() != nSpectra || head.stack.size() != 1 ||
        !head.mzmlClosed || head.rootClosed || head.inOffset)
        return false;
    if (chromatograms.size() != content.chromatograms.size())
        return false;
    for (std::size_t k = 0; k < chromatograms.size(); ++k) {
        const ChromatogramInfo& c = content.chromatograms[k];
        if (!MzmlIndex::names(chromatograms[k], Window{data, 0, size}, c.elementOffset, c.id))
            return false;
    }

    for (std::size_t k = 0; k < tailContent.faults.records.size(); ++k)
        if (tailContent.faults.records[k].count > 0)
            content.faults.note(Fault(k), tailContent.faults.records[k].first);
    return true;
}

// The end of the file from <indexList> on, as the one pass reads it; a long list of entries in
// pieces (two or so per core, of 16 to 256 KB), in parallel. A piece begins where an <offset> tag begins, so each starts from the parse
// state the one pass would have there (inside <index>); a cut anywhere else (inside a comment,
// say) leaves some piece unfinished or unbalanced, and the index unused.
bool MzmlReader::ByIndex::readIndex(Impl& tail, const char* p)
{
    tail.untilIndex = true;
    Impl::Outcome outcome = tail.parse(p);
    tail.untilIndex = false;
    if (outcome == Impl::Outcome::Stopped) {
        tail.stopped = false;
        const char* listEnd = static_cast<const char*>(memmem(p, std::size_t(data + size - p), "</index>", 8));
        const std::int64_t length = listEnd ? listEnd - p : 0;
        const std::int64_t piece = std::clamp<std::int64_t>(length / (2 * std::int64_t(usableCores())), 16 << 10, 256 << 10);
        std::vector<const char*> cuts{p};
        for (std::int64_t at = piece; at < length; at += piece) {
            const void* next = memmem(p + at, std::size_t(listEnd - p - at), "<offset", 7);
            if (!next)
                break;
            if (static_cast<const char*>(next) > cuts.back())
                cuts.push_back(static_cast<const char*>(next));
        }
        if (cuts.size() > 1) {
            cuts.push_back(listEnd);
            const std::size_t pieces = cuts.size() - 1;
            std::vector<Content> contents(pieces);
            std::vector<std::unique_ptr<Impl>> parts(pieces);
            WorkQueue queue(pieces, 1);
            std::atomic<bool> failed{false};
            runOnThreads(threadsFor(pieces, 2), [&](unsigned) {
                std::size_t k = 0, last = 0;
                try {
                    while (queue.next(k, last)) {
                        auto part = std::make_unique<Impl>(data, cuts[k + 1], contents[k]);
                        part->continueFrom(tail);
                        part->indexIsSpectrum = tail.indexIsSpectrum;
                        const char* q = cuts[k];
                        if (part->parse(q) != Impl::Outcome::End || part->stack.size() != tail.stack.size() || part->inOffset ||
                            contents[k].faults.any())
                            failed = true;
                        parts[k] = std::move(part);
                    }
                } catch (const std::bad_alloc&) {
                    failed = true;
                }
            });
            if (failed)
                return false;
            std::vector<const MzmlIndex*> indexes;
            for (const auto& part : parts)
                indexes.push_back(&part->index);
            tail.index.append(indexes);
            p = listEnd;
        }
        outcome = tail.parse(p);
    }
    // A damaged index is the one pass's to report; content after the end is noted as it notes it.
    if (!tail.rootClosed || !tail.stack.empty() || (outcome != Impl::Outcome::RootClosed && outcome != Impl::Outcome::End) ||
        tail.content.faults.any())
        return false;
    tail.afterEnd(p);
    return true;
}

bool MzmlReader::ByIndex::readSpectra(const Impl& head, std::span<const MzmlIndex::Entry> entries,
                                      std::int64_t listOffset, std::int64_t& lastEnd)
{
    const std::size_t n = entries.size();
    content.spectra.reserve(n);
    giveMemoryInParallel(content.spectra.data(), n * sizeof(SpectrumInfo));
    content.spectra.resize(n);
    std::vector<std::uint16_t> readBy(n, 0);
    std::vector<std::int64_t> ends(n, 0);
    const unsigned threads = std::min(threadsFor(n, 64), 65535u);
    std::vector<Worker> workers(threads);
    // Batches of at most what one read of the file brings (nothing is given back behind them),
    // some sixteen per thread, so that the threads end close together even when each spectrum
    // is decoded as it is read.
    const std::int64_t bytes = listOffset - entries.front().offset;
    const std::int64_t batchBytes = std::clamp<std::int64_t>(bytes / (16 * std::int64_t(threads)), 32 << 10, WindowReader::kChunk);
    WorkQueue queue(n, batchFor(n, bytes, threads, batchBytes));
    std::atomic<bool> failed{false};

    const Window whole{data, 0, size};
    if (sink)
        sink->begin(threads, n);
    runOnThreads(threads, [&](unsigned w) {
        Worker& worker = workers[w];
        try {
            Impl impl(data, data + size, worker.local);
            impl.continueFrom(head);
            impl.events = &worker.events;
            impl.oneElement = true;
            impl.baseDepth = impl.stack.size();
            WindowReader reader(fd, whole);
            std::size_t first = 0, last = 0;
            while (queue.next(first, last)) {
                for (std::size_t k = first; k < last; ++k) {
                    const MzmlIndex::Entry& e = entries[k];
                    // A spectrum lies before the next one's entry; the last one before the
                    // index, after the chromatograms, so it is read where it lies.
                    const std::int64_t limit = k + 1 < n ? entries[k + 1].offset : listOffset;
                    Window bytes = whole;
                    if (k + 1 < n && !reader.cover(e.offset, limit, last < n ? entries[last].offset : limit, bytes))
                        throw std::invalid_argument("read");
                    impl.begin = bytes.data;
                    impl.bias = bytes.from;
                    const char* p = bytes.at(e.offset);
                    const char* end = bytes.at(limit);
                    while (p < end && isSpace(*p))
                        ++p;
                    impl.end = end;
                    impl.element = k;
                    impl.stopped = false;
                    if (p == end || *p != '<' || impl.parse(p) != Impl::Outcome::Stopped || worker.local.spectra.size() != 1)
                        throw std::invalid_argument("entry");
                    SpectrumInfo& s = worker.local.spectra.front();
                    if (!MzmlIndex::namesAsWritten(e, bytes, s.elementOffset, impl.rawId, impl.rawNativeId, s.id) ||
                        (k + 1 < n && !allSpace(p, end)))
                        throw std::invalid_argument("entry");
                    ends[k] = impl.at(p);
                    readBy[k] = std::uint16_t(w);
                    if (sink)
                        sink->spectrum(w, k, s, bytes);
                    content.spectra[k] = std::move(s);
                    worker.local.spectra.clear();
                }
            }
        } catch (const std::bad_alloc&) {
            failed = true;
            queue.stop();
        } catch (const std::invalid_argument&) {
            failed = true;
            queue.stop();
        }
    });
    if (failed)
        return false;
    lastEnd = ends[n - 1];

    // Filters get their numbers in the order they first appear in the file, as in one pass.
    QHash<QString, int> filterIds;
    for (Worker& worker : workers)
        worker.globalFilter.assign(std::size_t(worker.local.filters.size()), -1);
    for (std::size_t k = 0; k < n; ++k) {
        SpectrumInfo& s = content.spectra[k];
        if (s.filterId < 0)
            continue;
        Worker& worker = workers[readBy[k]];
        int& global = worker.globalFilter[std::size_t(s.filterId)];
        if (global < 0) {
            const QString& text = worker.local.filters[s.filterId];
            auto it = filterIds.constFind(text);
            if (it == filterIds.constEnd()) {
                it = filterIds.insert(text, int(content.filters.size()));
                content.filters.append(text);
            }
            global = it.value();
        }
        s.filterId = global;
    }
    // The faults each thread met, in file order, after those of the head.
    std::vector<FaultEvent> events;
    for (Worker& worker : workers) {
        content.massTextDecimals = std::max(content.massTextDecimals, worker.local.massTextDecimals);
        std::move(worker.events.begin(), worker.events.end(), std::back_inserter(events));
    }
    std::stable_sort(events.begin(), events.end(), [](const FaultEvent& a, const FaultEvent& b) { return a.element < b.element; });
    for (const FaultEvent& e : events)
        content.faults.note(e.kind, e.place);
    return true;
}

MzmlReader::MzmlReader(const char* data, std::int64_t size, int fd) : m_data(data), m_size(size), m_fd(fd) {}

bool MzmlReader::read(Content& content)
{
    content = Content();
    bool ok = false;
    try {
        ok = readByIndex(content);
    } catch (const std::bad_alloc&) {
        // The one pass needs less at once; it says whether the memory runs out.
    }
    if (ok)
        return true;
    return readWithoutIndex(content);
}

bool MzmlReader::readByIndex(Content& content)
{
    m_usedIndex = false;
    ByIndex byIndex{m_data, m_size, m_fd, content, m_sink};
    if (!byIndex.read()) {
        content = Content();
        return false;
    }
    noteDuplicates(content.spectra, Fault::DuplicateSpectrumId, content.faults);
    noteDuplicates(content.chromatograms, Fault::DuplicateChromatogramId, content.faults);
    m_usedIndex = true;
    m_errorCode = NoError;
    m_errorText.clear();
    return true;
}

bool MzmlReader::readWithoutIndex(Content& content)
{
    content = Content();
    m_usedIndex = false;
    Impl impl(m_data, m_data + m_size, content);
    PageReleaser releaser(m_fd >= 0 ? m_data : nullptr, m_size);
    impl.releaser = &releaser;
    const bool ok = impl.run();
    m_errorCode = ok ? NoError : (impl.errorCode == NoError ? Damaged : impl.errorCode);
    m_errorText = impl.errorText;
    if (ok) {
        noteDuplicates(content.spectra, Fault::DuplicateSpectrumId, content.faults);
        noteDuplicates(content.chromatograms, Fault::DuplicateChromatogramId, content.faults);
    }
    return ok;
}

}
