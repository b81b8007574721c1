#pragma once

#include "framework/Types.h"

#include <memory>

class CDialog;
class QPrinter;
class QWidget;

// Every modal answer the program asks of the user goes through here: message boxes, modal
// dialogs, file dialogs, the print set-up dialog, and beeps. The program installs the real
// service; tests install a scripted one that answers in order and fails on anything unexpected.
class CPromptService
{
public:
    enum class FileDialogKind { Open, Save };

    virtual ~CPromptService() = default;

    virtual int MessageBox(const CString& text, UINT type, UINT helpId) = 0;
    virtual int RunDialog(CDialog& dialog) = 0;
    // An empty result means the user cancelled.
    virtual CString FileDialog(FileDialogKind kind, const CString& title, const CString& folder,
                               const CString& fileName, const CString& filter) = 0;
    virtual bool PrintSetup(QPrinter& printer) = 0;
    virtual void Beep(UINT type) = 0;

    static CPromptService& Instance();
    // Replaces the service; returns the previous one.
    static std::unique_ptr<CPromptService> Install(std::unique_ptr<CPromptService> service);
};

// The real service: Qt's boxes and dialogs.
class CWidgetPromptService : public CPromptService
{
public:
    int MessageBox(const CString& text, UINT type, UINT helpId) override;
    int RunDialog(CDialog& dialog) override;
    CString FileDialog(FileDialogKind kind, const CString& title, const CString& folder,
                       const CString& fileName, const CString& filter) override;
    bool PrintSetup(QPrinter& printer) override;
    void Beep(UINT type) override;
};

// The class library's message-box entry points.
int AfxMessageBox(const CString& text, UINT type = MB_OK, UINT helpId = 0);
int AfxMessageBox(UINT stringId, UINT type = MB_OK, UINT helpId = UINT(-1));
void MessageBeep(UINT type);
