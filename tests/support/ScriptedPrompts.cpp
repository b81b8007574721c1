/*
 * Plays a queue of expected prompts against the ones the program raises. The Expect methods append
 * steps at the back; each prompt override that needs an answer asks Next for the front step, takes
 * its answer and pops it. A prompt that does not match leaves the queue as it was and gets the
 * cancelling answer. ScopedPrompts puts such a script in the prompt service and brings the earlier
 * service back at scope end.
 */
#include "support/ScriptedPrompts.h"

#include "framework/CDialog.h"
#include "framework/CWndHelpers.h"

#include <gtest/gtest.h>

namespace {
const char* kindName(int k)
{
    // Indexed by Step::Kind, so the order must match that enum.
    static const char* names[] = {"message box", "dialog", "file dialog", "print set-up"};
    return names[k];
}
}

ScriptedPrompts::ScriptedPrompts() = default;
ScriptedPrompts::~ScriptedPrompts() = default;

ScriptedPrompts& ScriptedPrompts::ExpectMessage(int answer, const QString& text)
{
    m_steps.push_back({Step::Message, answer, text, 0, {}});
    return *this;
}

ScriptedPrompts& ScriptedPrompts::ExpectDialog(UINT templateId, DialogAction action)
{
    m_steps.push_back({Step::Dialog, 0, QString(), templateId, std::move(action)});
    return *this;
}

ScriptedPrompts& ScriptedPrompts::ExpectDialog(UINT templateId, int button)
{
    // Cancel rejects the dialog directly, so it needs no cancel button; other ids need an enabled
    // one.
    return ExpectDialog(templateId, [button](CDialog& d) {
        if (button == IDCANCEL)
            d.reject();
        else if (!ClickDlgButton(&d, button))
            ADD_FAILURE() << "dialog " << d.GetTemplateId() << " has no enabled button " << button;
    });
}

ScriptedPrompts& ScriptedPrompts::ExpectFile(const QString& path)
{
    m_steps.push_back({Step::File, 0, path, 0, {}});
    return *this;
}

ScriptedPrompts& ScriptedPrompts::ExpectPrintSetup(bool ok)
{
    m_steps.push_back({Step::Print, ok ? 1 : 0, QString(), 0, {}});
    return *this;
}

const QStringList& ScriptedPrompts::Messages() const { return m_messages; }
const QList<ScriptedPrompts::FileRequest>& ScriptedPrompts::FileRequests() const { return m_files; }
const QList<UINT>& ScriptedPrompts::Dialogs() const { return m_dialogs; }
int ScriptedPrompts::Beeps() const { return m_beeps; }
bool ScriptedPrompts::AllUsed() const { return m_steps.empty(); }

// Returns the front step without removing it: callers copy what they need before pop_front, which
// destroys it. With File then Message queued, an early message box fails the test and File stays
// in front.
ScriptedPrompts::Step* ScriptedPrompts::Next(Step::Kind kind, const QString& what)
{
    if (m_steps.empty()) {
        ADD_FAILURE() << "unexpected " << kindName(kind) << ": " << what.toStdString();
        return nullptr;
    }
    if (m_steps.front().kind != kind) {
        ADD_FAILURE() << "expected a " << kindName(m_steps.front().kind) << " but got a " << kindName(kind) << ": "
                      << what.toStdString();
        return nullptr;
    }
    return &m_steps.front();
}

int ScriptedPrompts::MessageBox(const CString& text, UINT, UINT)
{
    m_messages.append(text);
    Step* s = Next(Step::Message, text);
    if (!s)
        return IDCANCEL;
    // Null, the default, accepts any text; an empty but non-null string is still compared.
    if (!s->text.isNull()) {
        EXPECT_EQ(text.toStdString(), s->text.toStdString());
    }
    const int answer = s->answer;
    m_steps.pop_front();
    return answer;
}

int ScriptedPrompts::RunDialog(CDialog& dialog)
{
    m_dialogs.append(dialog.GetTemplateId());
    Step* s = Next(Step::Dialog, QStringLiteral("template %1").arg(dialog.GetTemplateId()));
    if (!s)
        return IDCANCEL;
    // A wrong template is recorded as a failure, yet the action still runs on the dialog.
    EXPECT_EQ(s->templateId, dialog.GetTemplateId());
    // The action is moved out and its step popped before it runs, because it may raise further
    // prompts. A message box opened by clicking OK must find its own step in front.
    DialogAction action = std::move(s->action);
    m_steps.pop_front();
    action(dialog);
    if (!dialog.HasEnded()) {
        ADD_FAILURE() << "the script left dialog " << dialog.GetTemplateId() << " open";
        return IDCANCEL;
    }
    return dialog.GetResult();
}

CString ScriptedPrompts::FileDialog(FileDialogKind, const CString& title, const CString& folder,
                                    const CString& fileName, const CString& filter)
{
    m_files.append({title, folder, fileName, filter});
    Step* s = Next(Step::File, title);
    if (!s)
        return {};
    const QString path = s->text;
    m_steps.pop_front();
    return path;
}

bool ScriptedPrompts::PrintSetup(QPrinter&)
{
    Step* s = Next(Step::Print, QStringLiteral("print set-up"));
    if (!s)
        return false;
    const bool ok = s->answer != 0;
    m_steps.pop_front();
    return ok;
}

void ScriptedPrompts::Beep(UINT) { ++m_beeps; }

ScopedPrompts::ScopedPrompts()
{
    auto p = std::make_unique<ScriptedPrompts>();
    m_prompts = p.get();
    m_previous = CPromptService::Install(std::move(p));
}

ScopedPrompts::~ScopedPrompts()
{
    // Checked first, since m_prompts dangles once the earlier service is put back.
    EXPECT_TRUE(m_prompts->AllUsed()) << "scripted prompts were not all used";
    CPromptService::Install(std::move(m_previous));
}
