#pragma once

#include "framework/Types.h"

#include <QList>
#include <QStringList>

class CLibrarySearchOptions;

// The catalogue of spectral libraries and the ordered list of those a search goes through.
//
// A library is an MSP file (the text format public spectral libraries are exchanged in; the
// extension ".msp" in any case) directly in the lab's library folder (GetKorvaneLibraryPath, a
// machine setting) or in the user's library folder (GetKorvaneUserLibraryPath, a user setting);
// the libraries of the user's folder are the user libraries, to which identified spectra may be
// appended. A library's name is its file name without the extension ("Lab main.msp" is
// "Lab main"). Names are unique in the catalogue: a user library named like one of the lab's is
// left out, so that a search for that name always finds the lab's. The catalogue lists the lab's
// libraries first, then the user's, each by name. Only the folders are read, never a library's
// spectra.
class CLibraries
{
public:
    static constexpr int MaxUserLibraryNameLength = 50;

    CLibraries();   // reads the folders

    // Reads the folders again.
    void Refresh();

    short GetNumberOfLibraries() const { return short(m_libraries.size()); }
    // FALSE (name unchanged) outside the catalogue.
    BOOL GetLibraryName(int index, CString& name) const;
    // TRUE when the catalogue has a user library of that exact name; with refresh the folders
    // are read again first.
    BOOL IsUserLibrary(const CString& name, BOOL refresh = false);
    BOOL IsLibrary(const CString& name) const { return Find(name) != nullptr; }
    // The file of the library; empty for a name the catalogue does not have.
    CString GetLibraryPath(const CString& name) const;

    // Whether a user library may be called so: at most MaxUserLibraryNameLength characters,
    // none of / \ : * ? " < > | and no "..", so that the name stays one file in the user's
    // folder. An empty name passes; whether a name is needed is the caller's rule. When it
    // does not pass and problem is given, problem tells the user why.
    static BOOL IsValidUserLibraryName(const CString& name, CString* problem = nullptr);

    // The search list in and out of a method's library search options. Get writes only the
    // list (and so its count) into the options; their other settings stay.
    void SetSearchParameters(const CLibrarySearchOptions* options);
    void GetSearchParameters(CLibrarySearchOptions* options) const;
    const QStringList& GetSearchList() const { return m_searchList; }
    void SetSearchList(const QStringList& names) { m_searchList = names; }

private:
    struct Library
    {
        CString name;
        CString path;
        bool user = false;
    };
    const Library* Find(const CString& name) const;

    QList<Library> m_libraries;
    QStringList m_searchList;
};
