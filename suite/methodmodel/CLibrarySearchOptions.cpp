/*
 * Keeps the record's SearchListCount in step with the search list: both methods here that change
 * the list's length set the count again afterwards, since the two are stored separately.
 */
#include "suite/methodmodel/CLibrarySearchOptions.h"

#include "suite/methodmodel/ListAccess.h"

using namespace methodmodel;

CString* CLibrarySearchOptions::GetSearchListItem(int i) { return itemAt(m_searchList, i); }
const CString* CLibrarySearchOptions::GetSearchListItem(int i) const { return itemAt(m_searchList, i); }

CString* CLibrarySearchOptions::InsertSearchListItem(int i)
{
    CString* item = insertAt(m_searchList, i);
    m_record.SearchListCount = int(m_searchList.size());
    return item;
}

void CLibrarySearchOptions::RemoveAllSearchListItems()
{
    m_searchList.clear();
    m_record.SearchListCount = 0;
}
