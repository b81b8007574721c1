/*
 * Compares the places an mzML index claims for spectra and chromatograms with the places where
 * those elements begin. Both ways of reading rest on the same rule: a claimed offset may fall
 * short of its element by white space only, and the ids must agree. After a full pass, the
 * collected entries are searched against the sorted content, and the first disagreement becomes a
 * phrase for the user. For reading by the index, the entries are instead sorted, screened for
 * range and repeats, and then matched one at a time against the element found.
 */
#include "suite/rawfile/MzmlIndex.h"

#include "suite/rawfile/MzmlText.h"

#include <algorithm>
#include <cstring>

namespace mzml {

namespace {

// An offset is right when it points at the element or at white space just before it.
bool pointsAt(const char* data, std::int64_t size, std::int64_t offset, std::int64_t element)
{
    // The order matters: only an offset at or before an element inside the data makes a range that
    // can be scanned. With the element at 1000, offset 998 passes if bytes 998 and 999 are white
    // space; 1001 fails at once.
    if (offset < 0 || offset > element || element >= size)
        return false;
    return allSpace(data + offset, data + element);
}

// The element (in file order, sorted by offset) that begins at or after `offset`.
template <class Info>
const Info* elementAfter(const std::vector<Info>& elements, std::int64_t offset)
{
    // The binary search needs the elements in ascending offset order; the pointer returned is into
    // the caller's vector.
    const auto it = std::lower_bound(elements.begin(), elements.end(), offset,
                                     [](const Info& e, std::int64_t at) { return e.elementOffset < at; });
    return it == elements.end() ? nullptr : &*it;
}

QString kindOf(bool spectrum) { return spectrum ? QStringLiteral("spectrum") : QStringLiteral("chromatogram"); }

}

QString MzmlIndex::Entry::id() const { return elementId(idRef, nativeId); }

QString MzmlIndex::firstMismatch(const char* data, std::int64_t size, const Content& content) const
{
    if (!content.indexed)
        return {};
    std::size_t spectra = 0, chromatograms = 0;
    for (const Entry& e : m_entries) {
        (e.spectrum ? spectra : chromatograms) += 1;
        const QString id = e.id();
        if (e.offset < 0)
            return QStringLiteral("the entry of %1 '%2', whose offset is not a number").arg(kindOf(e.spectrum), id);
        const auto place = [&] { return QStringLiteral("the entry of %1 '%2' (offset %3)").arg(kindOf(e.spectrum), id).arg(e.offset); };
        if (e.offset >= size)
            return place();
        const std::int64_t element = e.spectrum ? [&] {
            const SpectrumInfo* s = elementAfter(content.spectra, e.offset);
            return s && s->id == id ? s->elementOffset : -1;
        }() : [&] {
            const ChromatogramInfo* c = elementAfter(content.chromatograms, e.offset);
            return c && c->id == id ? c->elementOffset : -1;
        }();
        // An offset inside the start tag of one spectrum makes elementAfter find the next
        // spectrum, whose id differs, so element is -1. When the id does fit, pointsAt still
        // refuses an offset with other markup between it and the element.
        if (element < 0 || !pointsAt(data, size, e.offset, element))
            return place();
    }
    // Counted only after every entry has held, so a difference here is reported as an incomplete
    // list and not as a bad entry.
    if (spectra != content.spectra.size())
        return QStringLiteral("its list of spectra, which names %1 of %2").arg(spectra).arg(content.spectra.size());
    if (chromatograms != content.chromatograms.size())
        return QStringLiteral("its list of chromatograms, which names %1 of %2").arg(chromatograms).arg(content.chromatograms.size());
    if (m_listAt < 0)
        return QStringLiteral("its end, where the index is missing");
    if (!m_listOffsetSeen)
        return QStringLiteral("its end, where the index offset is missing");
    if (m_listOffset < 0)
        return QStringLiteral("its index offset, which is not a number");
    if (!pointsAt(data, size, m_listOffset, m_listAt))
        return QStringLiteral("its index offset %1").arg(m_listOffset);
    return {};
}

std::int64_t MzmlIndex::listOffsetAtEnd(const char* data, std::int64_t size)
{
    // The offset, a checksum and the end tags follow it; a little padding may too.
    constexpr std::int64_t kTail = 4096;
    constexpr std::string_view tag = "<indexListOffset>";
    // A file of 10000 bytes is searched from byte 5904; a tag that begins earlier counts as
    // absent.
    const std::int64_t from = std::max<std::int64_t>(0, size - kTail);
    const char* hit = nullptr;
    for (const char* p = data + from;;) {
        const void* q = memmem(p, std::size_t(data + size - p), tag.data(), tag.size());
        if (!q)
            break;
        // The search goes on to the last hit, since the same text may also occur earlier in the
        // tail.
        hit = static_cast<const char*>(q);
        p = hit + 1;
    }
    if (!hit)
        return -1;
    const char* text = hit + tag.size();
    const void* close = std::memchr(text, '<', std::size_t(data + size - text));
    std::int64_t offset = -1;
    if (!close || !parseInt(std::string_view(text, std::size_t(static_cast<const char*>(close) - text)), offset) || offset < 0)
        return -1;
    return offset;
}

bool MzmlIndex::orderEntries(std::int64_t from, std::int64_t to, std::span<const Entry>& spectra,
                             std::span<const Entry>& chromatograms)
{
    // The spans handed out later point into m_entries, so adding entries afterwards would leave
    // them dangling.
    const auto split = std::stable_partition(m_entries.begin(), m_entries.end(), [](const Entry& e) { return e.spectrum; });
    const auto ordered = [&](auto first, auto last) {
        // Writers list entries in file order; sorting costs nothing then.
        const auto byOffset = [](const Entry& a, const Entry& b) { return a.offset < b.offset; };
        if (!std::is_sorted(first, last, byOffset))
            std::stable_sort(first, last, byOffset);
        // Once sorted, equal offsets are neighbours, so one comparison with the previous entry
        // finds every repeat. For the range 1000 to 9000, offsets 999 and 9000 both fail, and so
        // does a second 1200.
        for (auto it = first; it != last; ++it)
            if (it->offset < from || it->offset >= to || (it != first && it->offset == (it - 1)->offset))
                return false;
        return true;
    };
    if (!ordered(m_entries.begin(), split) || !ordered(split, m_entries.end()))
        return false;
    spectra = std::span<const Entry>(m_entries.data(), std::size_t(split - m_entries.begin()));
    chromatograms = std::span<const Entry>(m_entries.data() + spectra.size(), std::size_t(m_entries.end() - split));
    return true;
}

namespace {

bool pointsAtElement(const MzmlIndex::Entry& e, const Window& file, std::int64_t element)
{
    // The window may hold just part of the file, so holds must agree before at turns offsets into
    // pointers; the comparison before it keeps the length from being negative.
    return e.offset >= 0 && e.offset <= element && file.holds(e.offset, element - e.offset) &&
           allSpace(file.at(e.offset), file.at(element));
}

}

bool MzmlIndex::names(const Entry& e, const Window& file, std::int64_t element, const QString& elementId)
{
    return pointsAtElement(e, file, element) && e.id() == elementId;
}

bool MzmlIndex::namesAsWritten(const Entry& e, const Window& file, std::int64_t element, std::string_view id,
                               std::string_view nativeId, const QString& elementId)
{
    if (!pointsAtElement(e, file, element))
        return false;
    // As written, the two nearly always agree byte for byte; else what they mean must.
    return (e.idRef == id && e.nativeId == nativeId) || e.id() == elementId;
}

bool MzmlIndex::listIsAt(const char* data, std::int64_t size, std::int64_t listOffset) const
{
    // The value parsed from the tag must equal the one the search at the end of the file gave,
    // since reading began at that place.
    return m_listAt >= 0 && m_listOffsetSeen && m_listOffset == listOffset && pointsAt(data, size, m_listOffset, m_listAt);
}

}
