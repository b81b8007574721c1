#pragma once

#include "framework/CPromptService.h"

#include <QStringList>

#include <deque>
#include <functional>
#include <memory>

class CDialog;

// Answers the program's prompts from a script, in order, and records what was asked. A prompt
// the script did not expect fails the test (and is answered Cancel). Installed for the life of
// the object; at the end every scripted step must have been used.
class ScriptedPrompts : public CPromptService
{
public:
    using DialogAction = std::function<void(CDialog&)>;

    ScriptedPrompts();
    ~ScriptedPrompts() override;

    // A message box, answered with answer; when text is given the box must show exactly it.
    ScriptedPrompts& ExpectMessage(int answer, const QString& text = QString());
    // A modal dialog of the template; action works its controls and ends it (e.g. clicks OK).
    ScriptedPrompts& ExpectDialog(UINT templateId, DialogAction action);
    // A modal dialog ended at once with a button id (IDOK, IDCANCEL, ...), clicked as a user would.
    ScriptedPrompts& ExpectDialog(UINT templateId, int button);
    // A file dialog answered with path (empty: cancelled).
    ScriptedPrompts& ExpectFile(const QString& path);
    ScriptedPrompts& ExpectPrintSetup(bool ok);

    // What a file dialog was opened with.
    struct FileRequest
    {
        QString title, folder, fileName, filter;
    };

    const QStringList& Messages() const;
    const QList<FileRequest>& FileRequests() const;
    const QList<UINT>& Dialogs() const;
    int Beeps() const;
    bool AllUsed() const;

    int MessageBox(const CString& text, UINT type, UINT helpId) override;
    int RunDialog(CDialog& dialog) override;
    CString FileDialog(FileDialogKind kind, const CString& title, const CString& folder, const CString& fileName,
                       const CString& filter) override;
    bool PrintSetup(QPrinter& printer) override;
    void Beep(UINT type) override;

private:
    struct Step
    {
        enum Kind { Message, Dialog, File, Print } kind;
        int answer = 0;
        QString text;
        UINT templateId = 0;
        DialogAction action;
    };
    Step* Next(Step::Kind kind, const QString& what);

    std::deque<Step> m_steps;
    QStringList m_messages;
    QList<FileRequest> m_files;
    QList<UINT> m_dialogs;
    int m_beeps = 0;
};

// Installs a ScriptedPrompts for a scope and checks at its end that the script was used up.
class ScopedPrompts
{
public:
    ScopedPrompts();
    ~ScopedPrompts();
    ScriptedPrompts* operator->() { return m_prompts; }
    ScriptedPrompts& operator*() { return *m_prompts; }

private:
    ScriptedPrompts* m_prompts;   // owned by the prompt service while installed
    std::unique_ptr<CPromptService> m_previous;
};
