/*
 * Passes a document path to the installed opener or, when none is set, to the desktop through
 * QDesktopServices.
 */
#include "programs_reports/DocumentOpener.h"

#include <QDesktopServices>
#include <QUrl>

namespace {
DocumentOpener& Opener()
{
    static DocumentOpener opener;
    return opener;
}
}

void SetDocumentOpener(DocumentOpener opener) { Opener() = std::move(opener); }

bool OpenDocumentFile(const CString& path)
{
    // An installed opener receives even an empty path; only the desktop route refuses it.
    if (Opener())
        return Opener()(path);
    return !path.isEmpty() && QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}
