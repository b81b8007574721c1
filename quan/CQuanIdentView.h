#pragma once

#include "document/CPlaceholderPage.h"

// The quantitation identification page (template 6146), shown as a placeholder until the page
// itself is built: its name box chooses the current component, and every update it receives
// goes on to the component list.
class CQuanIdentView : public CPlaceholderPage
{
public:
    enum : int { IDC_COMPONENT_NAME = 6012 };

    CQuanIdentView();

    void Create() override;
    void OnUpdate(CView* sender, long hint, QObject* hintObject) override;
    // Makes the component chosen in the name box current (hint 11).
    void SelectComponent();

private:
    void FillNames();
};
