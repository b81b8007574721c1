#pragma once

#include "suite/rawfile/MzmlContent.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace mzml {

// The index of an indexed mzML file: the offsets of <indexList> and the place of every spectrum
// and chromatogram it names, collected during the pass over the file and then checked against
// the elements that the pass found. The pass never depends on the index, so a file is never
// refused for it: converters write indexes that point at white space, stale ones, ones of an
// older file, or none at all. An index that does not match is a fault the file was read past.
class MzmlIndex
{
public:
    struct Entry
    {
        bool spectrum = true;
        QString idRef;
        std::int64_t offset = -1;   // -1 when the text is not a number
    };

    void add(const Entry& e) { m_entries.push_back(e); }
    void setListAt(std::int64_t at) { m_listAt = at; }                  // where <indexList> starts
    void setListOffset(std::int64_t offset) { m_listOffset = offset; }  // what <indexListOffset> says; -1 not a number
    void setListOffsetSeen() { m_listOffsetSeen = true; }

    // Where the index first disagrees with the content, as a place a user can look for; empty
    // when it agrees. `content` holds the elements in file order.
    QString firstMismatch(const char* data, std::int64_t size, const Content& content) const;

private:
    std::vector<Entry> m_entries;
    std::int64_t m_listAt = -1;
    std::int64_t m_listOffset = -1;
    bool m_listOffsetSeen = false;
};

}
