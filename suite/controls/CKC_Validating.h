#pragma once

// An edit control that checks its own input against its limits. When it refuses, it tells the
// user, keeps the focus and answers false.
class CKC_Validating
{
public:
    virtual ~CKC_Validating() = default;
    virtual bool Validate() = 0;
};

class QWidget;
// Validates every visible, enabled validating control under root, in tab order; false at the
// first that refuses.
bool KC_ValidateChildren(QWidget* root);
