#include "suite/rawfile/MzmlIndex.h"

#include <algorithm>

namespace mzml {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// An offset is right when it points at the element or at white space just before it.
bool pointsAt(const char* data, std::int64_t size, std::int64_t offset, std::int64_t element)
{
    if (offset < 0 || offset > element || element >= size)
        return false;
    for (std::int64_t i = offset; i < element; ++i)
        if (!isSpace(data[i]))
            return false;
    return true;
}

// The element (in file order, sorted by offset) that begins at or after `offset`.
template <class Info>
const Info* elementAfter(const std::vector<Info>& elements, std::int64_t offset)
{
    const auto it = std::lower_bound(elements.begin(), elements.end(), offset,
                                     [](const Info& e, std::int64_t at) { return e.elementOffset < at; });
    return it == elements.end() ? nullptr : &*it;
}

QString kindOf(bool spectrum) { return spectrum ? QStringLiteral("spectrum") : QStringLiteral("chromatogram"); }

}

QString MzmlIndex::firstMismatch(const char* data, std::int64_t size, const Content& content) const
{
    if (!content.indexed)
        return {};
    std::size_t spectra = 0, chromatograms = 0;
    for (const Entry& e : m_entries) {
        (e.spectrum ? spectra : chromatograms) += 1;
        if (e.offset < 0)
            return QStringLiteral("the entry of %1 '%2', whose offset is not a number").arg(kindOf(e.spectrum), e.idRef);
        const auto place = [&] { return QStringLiteral("the entry of %1 '%2' (offset %3)").arg(kindOf(e.spectrum), e.idRef).arg(e.offset); };
        if (e.offset >= size)
            return place();
        const std::int64_t element = e.spectrum ? [&] {
            const SpectrumInfo* s = elementAfter(content.spectra, e.offset);
            return s && s->id == e.idRef ? s->elementOffset : -1;
        }() : [&] {
            const ChromatogramInfo* c = elementAfter(content.chromatograms, e.offset);
            return c && c->id == e.idRef ? c->elementOffset : -1;
        }();
        if (element < 0 || !pointsAt(data, size, e.offset, element))
            return place();
    }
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

}
