/*
 * Scans two folders for MSP files into a list held in memory and answers every lookup from it, so
 * a file added or deleted later shows only after another Refresh. Lookups by name go through Find,
 * which Refresh also uses while it fills the list. The search list is separate state: Refresh
 * leaves it alone, and its names are not checked against the catalogue.
 */
#include "suite/libutils/CLibraries.h"

#include "suite/methodmodel/CLibrarySearchOptions.h"
#include "suite/registry/KorvanePaths.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {
const QString kForbiddenCharacters = QStringLiteral("/\\:*?\"<>|");

// The MSP files of a folder by name; none for a folder that is not there.
QList<QFileInfo> LibraryFiles(const CString& folder)
{
    QList<QFileInfo> files;
    // QDir takes an empty path as the current directory, so without this test an unset folder
    // would list whatever lies there.
    if (folder.isEmpty())
        return files;
    QDir dir(folder);
    const QFileInfoList entries = dir.entryInfoList(QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase);
    // The suffix is what follows the last dot and the complete base name all before it:
    // "Lab.v2.MSP" is listed as "Lab.v2", while a file called just ".msp" has no name left and is
    // skipped.
    for (const QFileInfo& f : entries)
        if (f.suffix().compare(QLatin1String("msp"), Qt::CaseInsensitive) == 0 && !f.completeBaseName().isEmpty())
            files.append(f);
    return files;
}
}

CLibraries::CLibraries() { Refresh(); }

void CLibraries::Refresh()
{
    m_libraries.clear();
    CString lab, user;
    if (!GetKorvaneLibraryPath(lab))
        lab.clear();
    if (!GetKorvaneUserLibraryPath(user))
        user.clear();
    // The lab's folder has to come first: Find sees the entries added so far, so the first file of
    // a name wins.
    for (const auto& [folder, isUser] : {std::pair(lab, false), std::pair(user, true)})
        for (const QFileInfo& f : LibraryFiles(folder))
            if (!Find(f.completeBaseName()))
                m_libraries.append({f.completeBaseName(), f.absoluteFilePath(), isUser});
}

BOOL CLibraries::GetLibraryName(int index, CString& name) const
{
    if (index < 0 || index >= m_libraries.size())
        return false;
    name = m_libraries.at(index).name;
    return true;
}

BOOL CLibraries::IsUserLibrary(const CString& name, BOOL refresh)
{
    // Refresh comes before Find, because it rebuilds the list that the found pointer leads into.
    if (refresh)
        Refresh();
    const Library* library = Find(name);
    return library && library->user;
}

CString CLibraries::GetLibraryPath(const CString& name) const
{
    const Library* library = Find(name);
    return library ? library->path : CString();
}

const CLibraries::Library* CLibraries::Find(const CString& name) const
{
    // The comparison is exact, case included. The pointer returned holds only until the next
    // Refresh.
    auto it = std::find_if(m_libraries.cbegin(), m_libraries.cend(), [&](const Library& l) { return l.name == name; });
    return it == m_libraries.cend() ? nullptr : &*it;
}

BOOL CLibraries::IsValidUserLibraryName(const CString& name, CString* problem)
{
    CString why;
    if (name.size() > MaxUserLibraryNameLength)
        why = QStringLiteral("A user library name can have at most %1 characters.").arg(MaxUserLibraryNameLength);
    else if (std::any_of(name.cbegin(), name.cend(), [](QChar c) { return kForbiddenCharacters.contains(c); }))
        why = QStringLiteral("A user library name cannot contain any of the characters / \\ : * ? \" < > |.");
    else if (name.contains(QLatin1String("..")))
        why = QStringLiteral("A user library name cannot contain \"..\".");
    // Written on success too, where it clears any text left from an earlier check.
    if (problem)
        *problem = why;
    return why.isEmpty();
}

void CLibraries::SetSearchParameters(const CLibrarySearchOptions* options)
{
    // Cleared before the null test, so null options leave an empty search list.
    m_searchList.clear();
    if (!options)
        return;
    for (int i = 0; i < options->NumSearchListItems(); ++i)
        m_searchList.append(*options->GetSearchListItem(i));
}

void CLibraries::GetSearchParameters(CLibrarySearchOptions* options) const
{
    if (!options)
        return;
    options->RemoveAllSearchListItems();
    for (int i = 0; i < m_searchList.size(); ++i)
        *options->InsertSearchListItem(i) = m_searchList.at(i);
}
