#pragma once

#include "framework/Types.h"

class QWidget;

// A standard open or save dialog for one file, run through the prompt service (tests answer it
// by script). The filter is written as "Text (*.ext)|*.ext|All Files (*.*)|*.*||": pairs of a
// description and its patterns. A save dialog adds the default extension to a name that has
// none. The flags are accepted as callers give them; the platform's dialog already asks before
// overwriting and only offers existing files to open.
class KCBasicFileDlg
{
public:
    KCBasicFileDlg(BOOL openFileDialog, const CString& defaultExt = CString(), const CString& fileName = CString(),
                   DWORD flags = 0, const CString& filter = CString(), QWidget* parent = nullptr);
    virtual ~KCBasicFileDlg() = default;

    void SetTitle(const CString& title) { m_strTitle = title; }
    void SetInitialFolder(const CString& folder) { m_strInitialFolder = folder; }
    CString GetTitle() const { return m_strTitle; }
    CString GetInitialFolder() const { return m_strInitialFolder; }
    DWORD GetFlags() const { return m_dwFlags; }

    // IDOK with a chosen path, IDCANCEL otherwise.
    virtual int DoModal();

    CString GetPathName() const { return m_strPathName; }
    CString GetFileName() const;   // name and extension
    CString GetFileExt() const;    // without the dot

    // "A (*.a)|*.a|B|*.b||" as the platform's dialog takes it: "A (*.a);;B (*.b)".
    static CString ToQtFilter(const CString& filter);

private:
    BOOL m_bOpen;
    CString m_strDefExt;
    CString m_strFileName;
    DWORD m_dwFlags;
    CString m_strFilter;
    CString m_strTitle;
    CString m_strInitialFolder;
    CString m_strPathName;
};
