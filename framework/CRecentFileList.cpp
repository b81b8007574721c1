/*
 * Holds file paths with the newest first and exchanges them with numbered profile entries. Add and
 * Remove change only the list in memory, so WriteList must follow for a change to be stored.
 */
#include "framework/CRecentFileList.h"

#include "framework/CWinApp.h"

#include <QFileInfo>

#include <stdexcept>

CRecentFileList::CRecentFileList(int size, const CString& section, const CString& entryFormat)
    : m_nSize(size), m_section(section), m_entryFormat(entryFormat)
{
}

CString CRecentFileList::operator[](int index) const
{
    // The limit is the capacity, not the count: with size 4 and two files, index 3 gives an empty
    // string and index 4 throws.
    if (index < 0 || index >= m_nSize)
        throw std::out_of_range("recent file index");
    return index < m_files.size() ? m_files.at(index) : CString();
}

void CRecentFileList::Add(const CString& path)
{
    const CString full = QFileInfo(path).absoluteFilePath();
    m_files.removeAll(full);
    m_files.prepend(full);
    while (m_files.size() > m_nSize)
        m_files.removeLast();
}

void CRecentFileList::Remove(int index)
{
    if (index >= 0 && index < m_files.size())
        m_files.removeAt(index);
}

void CRecentFileList::ReadList(const CWinApp& app)
{
    m_files.clear();
    for (int i = 1; i <= m_nSize; ++i) {
        const CString f = app.GetProfileString(m_section, m_entryFormat.arg(i), CString());
        if (!f.isEmpty())
            m_files.append(f);
    }
}

void CRecentFileList::WriteList(CWinApp& app) const
{
    // Unused slots are written as empty strings, so entries left from a longer list do not come
    // back.
    for (int i = 1; i <= m_nSize; ++i)
        app.WriteProfileString(m_section, m_entryFormat.arg(i), i <= m_files.size() ? m_files.at(i - 1) : CString());
}
