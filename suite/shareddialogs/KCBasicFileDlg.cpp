/*
 * Turns a filter in the "text|patterns" form into the platform's form, asks the prompt service for
 * a path and keeps the result in normalized, absolute form. The name and extension getters derive
 * from that path, so they are useful only after DoModal has returned IDOK.
 */
#include "suite/shareddialogs/KCBasicFileDlg.h"

#include "framework/CPromptService.h"

#include <QDir>
#include <QFileInfo>

KCBasicFileDlg::KCBasicFileDlg(BOOL openFileDialog, const CString& defaultExt, const CString& fileName, DWORD flags,
                               const CString& filter, QWidget*)
    : m_bOpen(openFileDialog), m_strDefExt(defaultExt), m_strFileName(fileName), m_dwFlags(flags), m_strFilter(filter)
{
}

CString KCBasicFileDlg::ToQtFilter(const CString& filter)
{
    const QStringList parts = filter.split('|');
    QStringList filters;
    // "A (*.a)|*.a|B|*.b||" splits into six parts; the last pair is empty and is skipped below. An
    // odd part at the end has no partner and is ignored.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString text = parts[i].trimmed();
        const QString patterns = parts[i + 1].trimmed().replace(';', ' ');
        if (text.isEmpty())
            continue;
        filters << (text.contains('(') || patterns.isEmpty() ? text : QStringLiteral("%1 (%2)").arg(text, patterns));
    }
    return filters.join(QStringLiteral(";;"));
}

int KCBasicFileDlg::DoModal()
{
    const QFileInfo initial(m_strFileName);
    QString folder = m_strInitialFolder;
    // A folder set by the caller wins, then that of an absolute file name, then the current one.
    if (folder.isEmpty())
        folder = initial.isAbsolute() ? initial.absolutePath() : QDir::currentPath();
    const CString chosen = CPromptService::Instance().FileDialog(
        m_bOpen ? CPromptService::FileDialogKind::Open : CPromptService::FileDialogKind::Save, m_strTitle, folder,
        initial.fileName(), ToQtFilter(m_strFilter));
    if (chosen.isEmpty())
        return IDCANCEL;
    m_strPathName = QDir::cleanPath(QFileInfo(chosen).absoluteFilePath());
    // "run" becomes "run.pmd" when the default extension is "pmd", while "run.txt" stays.
    if (!m_bOpen && !m_strDefExt.isEmpty() && QFileInfo(m_strPathName).suffix().isEmpty())
        m_strPathName += '.' + m_strDefExt;
    return IDOK;
}

CString KCBasicFileDlg::GetFileName() const { return QFileInfo(m_strPathName).fileName(); }

CString KCBasicFileDlg::GetFileExt() const { return QFileInfo(m_strPathName).suffix(); }
