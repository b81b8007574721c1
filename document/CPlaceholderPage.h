#pragma once

#include "document/CKPseudoTabs.h"
#include "document/CMevrickFormView.h"

// What a page shows until its own issue builds it: its name, its group's tab strip (the tabs
// switch pages as the real page's strip does) and a note. A page class derives from it under
// its real name, so that the frame's page commands already create the right class; the real
// page replaces the derived class's body.
class CPlaceholderPage : public CMevrickFormView
{
public:
    enum Group { NoTabs, QuanTabs, QualTabs };
    enum Arrows { FollowsNone = 0, FollowsNext = 1, FollowsPrevious = 2, FollowsBoth = 3 };

    CPlaceholderPage(UINT templateId, const char* title, Group group, int ownTab, int arrows);

    BOOL AreControlsValid() override { return ValidateAll(); }
    BOOL ValidatePage() override { return true; }

    void Create() override;
    void OnUpdate(CView* sender, long hint, QObject* hintObject) override;

    CKPseudoTabs m_tabStrip;

protected:
    // The tab event: the page's leave check, then the page switch.
    void OnTabSelected(short index);
    // Tab 5 (peak purity) only for a PDA component of a method with components.
    void EnablePurityTab();

    const char* m_pszTitle;
    Group m_group;
    int m_nOwnTab;
    int m_nArrows;
};
