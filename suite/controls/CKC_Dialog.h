#pragma once

#include "framework/CDialog.h"

#include <set>

// The controls library's dialog: before every command except the exempt ones (Cancel and those
// added with AddNoValidateId) its edit controls validate themselves, and a refusal stops the
// command.
class CKC_Dialog : public CDialog
{
public:
    explicit CKC_Dialog(UINT templateId, QWidget* parent = nullptr);

    void AddNoValidateId(UINT id) { m_noValidate.insert(id); }
    bool ValidateAll();

protected:
    bool AllowCommand(UINT id) override;

private:
    std::set<UINT> m_noValidate;
};
