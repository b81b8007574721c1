/*
 * Runs File > Open, Save and Save As for method files. Open passes the chosen path to the
 * application; Save and Save As meet in Write, the one place that saves the document, reports a
 * failure and moves the document to its new path. Save falls back to Save As when it has no file
 * it can write.
 */
#include "suite/shareddialogs/KCFileDialog.h"

#include "framework/CDocument.h"
#include "framework/CPromptService.h"
#include "framework/CWinApp.h"
#include "suite/methodmodel/MethodFile.h"

#include <QDir>
#include <QFileInfo>

namespace {
constexpr DWORD kOpenFlags = 0x1000 | 0x800 | 0x4;   // file and path must exist, hide read-only
constexpr DWORD kSaveFlags = 0x2 | 0x4;              // overwrite prompt, hide read-only
}

CString KCFileDialog::MethodFilter() { return QStringLiteral("Processing Methods (*.pmd)|*.pmd||"); }

BOOL KCFileDialog::OnFileOpen()
{
    KCFileDialog dlg(true, QStringLiteral("pmd"), CString(), kOpenFlags, MethodFilter());
    dlg.SetTitle(QStringLiteral("Open"));
    dlg.SetInitialFolder(QDir::currentPath());
    if (dlg.DoModal() != IDOK)
        return false;
    CWinApp* app = AfxGetApp();
    return app && app->OpenDocumentFile(dlg.GetPathName()) != nullptr;
}

BOOL KCFileDialog::OnFileSave(CDocument* doc)
{
    if (!doc)
        return false;
    const CString path = doc->GetPathName();
    // A path whose file no longer exists does not lead to the dialog: Write is tried there
    // directly.
    if (path.isEmpty() || (QFileInfo::exists(path) && !methodmodel::isWritableFile(path)))
        return OnFileSaveAs(doc);
    return Write(doc, path);
}

BOOL KCFileDialog::OnFileSaveAs(CDocument* doc)
{
    if (!doc)
        return false;
    CString name = QFileInfo(doc->GetPathName()).fileName();
    // An unsaved document titled "Assay" is offered as "Assay.pmd".
    if (name.isEmpty() && !doc->GetTitle().isEmpty())
        name = doc->GetTitle() + QStringLiteral(".pmd");
    KCFileDialog dlg(false, QStringLiteral("pmd"), name, kSaveFlags, MethodFilter());
    dlg.SetTitle(QStringLiteral("Save As"));
    // Only the bare file name was taken above, so the dialog opens in the current folder even if
    // the document came from another.
    dlg.SetInitialFolder(QDir::currentPath());
    if (dlg.DoModal() != IDOK)
        return false;
    return Write(doc, dlg.GetPathName());
}

BOOL KCFileDialog::Write(CDocument* doc, const CString& path)
{
    // The path is passed in because the document still holds its old one until the write has
    // succeeded.
    if (!doc->OnSaveDocument(path)) {
        const CString reason = doc->GetSaveErrorText();
        AfxMessageBox(QStringLiteral("The processing method could not be saved to %1.%2")
                          .arg(QDir::toNativeSeparators(path), reason.isEmpty() ? CString() : QStringLiteral("\n") + reason),
                      MB_OK | MB_ICONERROR);
        return false;
    }
    doc->SetPathName(path);
    return true;
}
