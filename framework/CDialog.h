#pragma once

#include "framework/CControlHost.h"

#include <QDialog>

// A modal dialog built from a template id. DoModal goes through the prompt service, so tests
// answer it by script. Buttons 1 (OK) and 2 (Cancel) run OnOK and OnCancel; other buttons are
// commands of the dialog's own map.
class CDialog : public QDialog, public CControlHost
{
public:
    explicit CDialog(UINT templateId, QWidget* parent = nullptr);

    UINT GetTemplateId() const { return m_nIDD; }

    // Builds the controls and runs OnInitDialog once; DoModal calls it.
    bool Create();
    virtual int DoModal();
    // Ends the modal run with a result.
    void EndDialog(int result);
    bool HasEnded() const { return m_bEnded; }
    int GetResult() const { return m_nResult; }

    bool UpdateData(bool saveAndValidate = true);

    void ExecuteCommand(UINT id) override;

protected:
    virtual bool OnInitDialog() { UpdateData(false); return true; }
    virtual bool DoDataExchange(bool /*save*/) { return true; }
    virtual void OnOK();
    virtual void OnCancel();
    // Asked before any command is run; false drops it (the controls library validates here).
    virtual bool AllowCommand(UINT /*id*/) { return true; }

public:
    void reject() override;   // Esc and the close box

private:
    UINT m_nIDD;
    bool m_bCreated = false;
    bool m_bEnded = false;
    int m_nResult = 0;
};
