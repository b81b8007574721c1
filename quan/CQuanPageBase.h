#pragma once

#include "document/CKPseudoTabs.h"
#include "document/CMevrickFormView.h"
#include "resources/QuanControlIds.h"

#include <initializer_list>
#include <vector>

class CComponentIO;
class CMevrickDoc;

// One audited field of a page: the item label, the control whose shown text is the value
// (check boxes as "Enabled" or "Disabled") and the action word.
struct QuanAuditField
{
    const char* label;
    int controlId;
    const char* action;
};

// The edits' own test without telling the user: every numeric edit of the list reads as a
// number within its limits.
BOOL QuanEditsHoldValidValues(const QWidget* window, std::initializer_list<int> ids);

// What the six Quan component pages share: the component being edited, the pending flag that
// enables OK and Cancel, the leave question "Apply changes?", Save As Default, help, the tab
// strip of the page group, the reaction to the document's hints and the audit of the page's
// fields against the texts they showed at the last load or commit.
//
// A page supplies its apply (OnAccept), its enabling rules (UpdateEnabling), its edits' limits
// (InitializeEdits) and its data exchange; the rest runs here in the same order on every page.
class CQuanPageBase : public CMevrickFormView, public QuanPageIds
{
public:
    enum Arrows { FollowsNext = 1, FollowsPrevious = 2 };

    CQuanPageBase(UINT templateId, short ownTab, int arrows, std::vector<QuanAuditField> audit);

    BOOL ValidatePage() override { return true; }

    void OnInitialUpdate() override;
    void OnUpdate(CView* sender, long hint, QObject* hintObject) override;

    BOOL IsPending() const { return m_bPending; }
    BOOL IsApplied() const { return m_bApplied; }
    CComponentIO* GetComponent() const { return m_pComponent; }

protected:
    CMevrickDoc* Doc() const;

    // OK: the page's apply step; sets m_bApplied when it committed.
    virtual void OnAccept() = 0;
    // Cancel.
    virtual void OnDiscard() = 0;
    // The leave question (CMevrickFormView::CanLeavePage): pending while OK is enabled; "Yes"
    // runs OK; "No" runs Cancel, so that a page that stays on show (an Options command that
    // replaced its component) keeps nothing the user chose to drop.
    BOOL HasPendingChanges() const override { return m_bPending; }
    BOOL ApplyPendingChanges() override;
    void DropPendingChanges() override { OnDiscard(); }
    // The page's enabling rules, run without marking anything pending.
    virtual void UpdateEnabling() {}
    // Limits, widths and decimals of the page's edits (the initial update).
    virtual void InitializeEdits() {}
    // Whether the page sets the peak purity tab's state (all but the purity page itself).
    virtual bool SetsTabStates() const { return true; }
    // Page-specific handling of a hint, after the component was taken again and before the
    // controls are filled.
    virtual void OnPageHint(long /*hint*/) {}

    // Once initialised, a change of a field makes the page pending.
    void OnChangeField();
    void SetModified();
    virtual void ClearModified();

    // The audited fields' shown texts become their old values.
    void SaveOldValues();
    // One history record per audited field whose text changed since SaveOldValues.
    void LogChanges();
    virtual CString AuditValue(const QuanAuditField& field) const;

    // Save As Default: with pending changes the warning (unless switched off) and the apply
    // first; then the event and the component written as the default for new components.
    void SaveAsDefault(const char* eventText);

    // The tab strip's event: the page's leave check, then the page of the tab or arrow; a
    // refusal selects the page's own tab again.
    void OnTabSelected(short index);
    // Tab 5 only for a PDA component of a method with components.
    void EnablePurityTab();

    void OnHelp();
    // The page's own validating edits of the list (disabled ones pass).
    BOOL ValidateEdits(std::initializer_list<int> ids);
    BOOL EditsHoldValidValues(std::initializer_list<int> ids) const { return QuanEditsHoldValidValues(this, ids); }
    CString ComponentName() const;
    static CString CheckText(const QWidget* window, int id);

    void resizeEvent(QResizeEvent* event) override;

    CComponentIO* m_pComponent = nullptr;
    BOOL m_bPending = false;
    BOOL m_bApplied = false;
    BOOL m_bInitialised = false;
    CKPseudoTabs m_tabStrip;
    short m_nOwnTab;
    int m_nArrows;
    std::vector<QuanAuditField> m_audit;
    std::vector<CString> m_oldValues;

    // Binds the group's tab strip with its six tabs, the page's own selected; false when the
    // page has no strip.
    bool InitTabStrip();
};
