#pragma once

#include "framework/Types.h"
#include "suite/methodmodel/LibrarySearchRecord.h"

#include <QStringList>

// The library search options: a record, the user library and the list of libraries to search.
class CLibrarySearchOptions
{
public:
    LibrarySearchRecord& Record() { return m_record; }
    const LibrarySearchRecord& Record() const { return m_record; }

    CString UserLibrary() const { return m_userLibrary; }
    void UserLibrary(const CString& name) { m_userLibrary = name; }

    // Entry i of the search list, nullptr outside it. InsertSearchListItem puts an empty entry
    // at i (clamped to the list) and returns it for assignment; the pointer stays valid until the
    // list changes.
    CString* GetSearchListItem(int i);
    const CString* GetSearchListItem(int i) const;
    CString* InsertSearchListItem(int i);
    void RemoveAllSearchListItems();
    int NumSearchListItems() const { return int(m_searchList.size()); }

    bool operator==(const CLibrarySearchOptions&) const = default;

private:
    friend class MethodJson;

    LibrarySearchRecord m_record;
    CString m_userLibrary;
    QStringList m_searchList;
};
