#pragma once

#include "suite/shareddialogs/KCBasicFileDlg.h"

class CDocument;

// The suite's processing-method file dialog and the shared open and save routines built on it.
// The save routines write only through the document's OnSaveDocument; on success the document
// takes the path (and the recent-file list with it), on failure the user is told and the
// document keeps its path and its modified state.
class KCFileDialog : public KCBasicFileDlg
{
public:
    using KCBasicFileDlg::KCBasicFileDlg;

    // "Processing Methods (*.pmd)|*.pmd||"
    static CString MethodFilter();

    // File > Open: asks for a method file in the current folder and opens it through the
    // application (CWinApp::OpenDocumentFile). TRUE when a method was opened.
    static BOOL OnFileOpen();
    // File > Save: writes the document to its file. A document without a file, or whose file
    // may not be written (a method opened read-only), is saved through OnFileSaveAs instead.
    // TRUE when the document was written.
    static BOOL OnFileSave(CDocument* doc);
    // File > Save As: asks for a file name in the current folder, then writes. TRUE when the
    // document was written.
    static BOOL OnFileSaveAs(CDocument* doc);

private:
    static BOOL Write(CDocument* doc, const CString& path);
};
