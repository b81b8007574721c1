#pragma once

#include "framework/Types.h"

class CWinApp;

// The most-recently-used files, kept in the profile section "Recent File List" as "File1".."FileN".
class CRecentFileList
{
public:
    CRecentFileList(int size, const CString& section = QStringLiteral("Recent File List"),
                    const CString& entryFormat = QStringLiteral("File%1"));

    int GetSize() const { return m_nSize; }
    int GetCount() const { return int(m_files.size()); }
    // Entry index; an index outside the list raises std::out_of_range (the class library's
    // invalid-argument exception).
    CString operator[](int index) const;
    void Add(const CString& path);
    void Remove(int index);
    const QStringList& Files() const { return m_files; }

    void ReadList(const CWinApp& app);
    void WriteList(CWinApp& app) const;

private:
    int m_nSize;
    CString m_section;
    CString m_entryFormat;
    QStringList m_files;
};
