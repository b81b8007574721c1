#pragma once

#include "suite/rawfile/MzmlContent.h"
#include "suite/rawfile/MzmlWindow.h"

#include <QString>

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace mzml {

// The index of an indexed mzML file: the offsets of <indexList> and the place of every spectrum
// and chromatogram it names. Converters write indexes that point at white space, stale ones, ones
// of an older file, or none at all, so an index is never trusted: a file is never refused for it,
// and it is used only where each entry is checked as it is used.
//
// Two uses. The one pass over a file collects the index as it goes and checks it against the
// elements it found (firstMismatch): an index that does not match is a fault the file was read
// past. Reading by the index looks the index up at the end of the file (listOffsetAtEnd), takes
// its entries in file order (entriesInOrder), and checks each entry against the element it finds
// there (names); only when every entry holds is what it read used, else the one pass reads the
// file. An index that passes these checks is one that firstMismatch finds nothing wrong with.
class MzmlIndex
{
public:
    struct Entry
    {
        bool spectrum = true;
        std::string_view idRef;      // as the file writes them (character references unresolved)
        std::string_view nativeId;
        std::int64_t offset = -1;    // -1 when the text is not a number
        QString id() const;          // the element id the entry names
    };

    void add(const Entry& e) { m_entries.push_back(e); }
    // The entries other parts of the reading collected, in their order, after this one's.
    void append(const std::vector<const MzmlIndex*>& later)
    {
        std::size_t n = m_entries.size();
        for (const MzmlIndex* index : later)
            n += index->m_entries.size();
        m_entries.reserve(n);
        for (const MzmlIndex* index : later)
            m_entries.insert(m_entries.end(), index->m_entries.begin(), index->m_entries.end());
    }
    void setListAt(std::int64_t at) { m_listAt = at; }                  // where <indexList> starts
    void setListOffset(std::int64_t offset) { m_listOffset = offset; }  // what <indexListOffset> says; -1 not a number
    void setListOffsetSeen() { m_listOffsetSeen = true; }

    // Where the index first disagrees with the content, as a place a user can look for; empty
    // when it agrees. `content` holds the elements in file order.
    QString firstMismatch(const char* data, std::int64_t size, const Content& content) const;

    // What <indexListOffset> near the end of the file says, -1 when it is not there or not a
    // number: where reading by the index starts.
    static std::int64_t listOffsetAtEnd(const char* data, std::int64_t size);
    // The entries of each kind ordered by their offsets (in place: firstMismatch has no use for
    // the index after this); false when an offset is not a number, lies outside [from, to), or
    // is given twice.
    bool orderEntries(std::int64_t from, std::int64_t to, std::span<const Entry>& spectra, std::span<const Entry>& chromatograms);
    // Whether an entry names the element whose start tag begins at `element` and whose id is
    // `elementId`: its offset points at the element or at white space before it (`file` holds
    // those bytes), and it names the element's id. namesAsWritten is the same for an element
    // whose id and nativeID attributes (as written, from which `elementId` was read) are at hand.
    static bool names(const Entry& e, const Window& file, std::int64_t element, const QString& elementId);
    static bool namesAsWritten(const Entry& e, const Window& file, std::int64_t element, std::string_view id,
                               std::string_view nativeId, const QString& elementId);
    // Whether <indexList> was found where <indexListOffset>, which said `listOffset`, points.
    bool listIsAt(const char* data, std::int64_t size, std::int64_t listOffset) const;

private:
    std::vector<Entry> m_entries;
    std::int64_t m_listAt = -1;
    std::int64_t m_listOffset = -1;
    bool m_listOffsetSeen = false;
};

}
