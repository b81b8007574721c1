#pragma once

#include "framework/CWaitCursor.h"
#include "suite/controls/CKC_Dialog.h"
#include "suite/reportdriver/CGRD_WordDriver.h"

#include <optional>

class CProcMethod;
class QLineEdit;

// File > Print: the method report. The user chooses a report template; OK writes a copy of the
// method and the data-source list (with the document's signature lists) into a private
// temporary folder and hands both to the word-processor engine, or to the suite's report
// program for a template of its own kind. The folder goes after every attempt.
class CProcMethodReportDlg : public CKC_Dialog
{
public:
    explicit CProcMethodReportDlg(QWidget* parent = nullptr);
    ~CProcMethodReportDlg() override;

    // The template offered when none was used before: the shipped one in "Templates" under the
    // suite's folder, of the report program's kind when the report program is installed.
    static CString DefaultTemplate();
    // Writes a complete copy of the method, header included, to the path; FALSE when there is
    // no method or the file cannot be written.
    static BOOL SaveTempMethodCopy(const CProcMethod* method, const CString& path);

protected:
    bool OnInitDialog() override;
    bool DoDataExchange(bool save) override;

private:
    void OnBrowseTemplate();
    void OnHelp();
    void OnGenerateMethodReport();
    // The edit's text, stored as the template last used.
    CString GetTemplateName();
    // The edit's text becomes the template last used, its folder the templates folder.
    void RememberTemplate();
    void PrintWithWord(const CString& templatePath, const CString& listPath);
    void PrintWithReportProgram(const CString& templatePath, const CString& listPath);
    // A message box without the hourglass over it.
    void Tell(const CString& text, UINT type);

    CGRD_WordDriver m_driver;
    QLineEdit* m_editTemplate = nullptr;   // owned by the dialog's window
    CString m_strTemplatePath;
    std::optional<CWaitCursor> m_wait;
};
