#pragma once

#include "document/CKPseudoTabs.h"
#include "document/CMevrickFormView.h"
#include "resources/QualControlIds.h"

#include <functional>
#include <initializer_list>
#include <vector>

class CMevrickDoc;

// One audited setting of a Qual page: its item label, the control whose text is the value
// (check boxes and radios read "Enabled" or "Disabled", combo boxes their text) and the action
// word. A page whose label or value follows something else overrides AuditLabel or AuditValue
// for that row.
struct QualAuditRow
{
    const char* label;
    int controlId;
    const char* action;
};

// What the method-wide Qual pages share: the tab strip of the group ("Identification",
// "Spectrum Enhancement", "Library Search Options", "Library Search Constraints", "Peak Purity",
// the page's own tab selected, the last tab only for a PDA detector), the page flags (pending
// changes that enable OK and Cancel, apply complete, the result of OK's last exchange,
// initialised), the leave question "Apply changes?", help, and the audit of the page's settings
// against the texts their controls showed at the end of the initial update.
//
// A Qual page never sets the method's modified flag: each history record that LogChanges
// commits does.
class CQualPageBase : public CMevrickFormView, public QualPageIds
{
public:
    enum Arrows { FollowsNext = 1, FollowsPrevious = 2 };
    enum : short { TAB_IDENTIFICATION = 0, TAB_SPEC_ENHANCE = 1, TAB_PEAK_PURITY = 4 };

    CQualPageBase(UINT templateId, short ownTab, int arrows, std::vector<QualAuditRow> audit);

    BOOL IsModified() const { return m_bModified; }
    BOOL IsApplyComplete() const { return m_bApplyComplete; }

    // OK, reached from the page's button, hint 3 and the leave question.
    virtual void OnOK() = 0;

protected:
    // The leave question (CMevrickFormView::CanLeavePage): pending while OK is enabled; "Yes"
    // runs OK and answers whether it got through; "No" leaves the changes with the page.
    BOOL HasPendingChanges() const override { return m_bModified; }
    BOOL ApplyPendingChanges() override;

    CMevrickDoc* Doc() const;
    // The detector of the method's qualitative detection (-1 without a method).
    int QualDetectorType() const;
    // A document being created or opened sends its own hints once it stands: a page built
    // meanwhile waits for them.
    static bool IsCreatingDocument();

    // Once initialised, a change of a field makes the page pending.
    void OnChangeEdit();
    virtual void SetModified();
    // OK disabled; Cancel too unless the last OK's exchange failed.
    virtual void ClearModified();

    // The start of a page's OnUpdate: false for the hints a Qual page ignores (a raw file
    // attached, a replot, a page reverted). Another method or component drops what was pending
    // and shows the method's settings again (ReloadFromMethod); hint 3 applies what is pending.
    bool BeginUpdate(long hint);
    virtual void ReloadFromMethod() {}
    // The end of a page's initial update: the tab strip, the initialised flag, the controls
    // loaded again, Cancel exempt from validation and the old values of the audit.
    void FinishInitialUpdate();
    // The tab strip: the five tabs, the page's own selected, its event to OnTabSelected.
    void InitTabStrip();
    // Tabs 1 to 3, and tab 4 only for a PDA detector.
    void EnableQualTabs(int detectorType);
    void DisableQualTabs();
    void EnablePurityTab(int detectorType);
    // The tab event: the page's leave check, then the page of the tab or arrow; a refusal
    // selects the page's own tab again.
    void OnTabSelected(short index);

    // The page's validating edits of the list that are on show (a field hidden with its set
    // takes no part); each refuses a value out of its limits with its message.
    BOOL ValidateShownEdits(std::initializer_list<int> ids);

    // Save As Default: a page with pending changes applies them first and stops when they do
    // not get through; then the event and the defaults the page's writer stores.
    void SaveAsDefault(const char* eventText, const std::function<void()>& write);

    virtual int HelpContext() const { return GetHelpId(); }
    void OnHelp();

    // The audited settings' texts become their old values; after OK one history record per
    // setting whose text changed (LogHistoryChange moves the old value on).
    void SaveOldValues();
    void LogChanges();
    virtual CString AuditLabel(size_t row) const;
    virtual CString AuditValue(size_t row) const;
    virtual bool IsAudited(size_t) const { return true; }
    CString ControlText(int controlId) const;

    void resizeEvent(QResizeEvent* event) override;
    // The identification and spectrum enhancement pages keep the centre panel's height.
    virtual bool SavesPanelHeight() const { return false; }

    BOOL m_bModified = false;
    BOOL m_bApplyComplete = true;
    BOOL m_bLastExchange = true;
    BOOL m_bInitialised = false;
    CKPseudoTabs m_tabStrip;
    short m_nOwnTab;
    int m_nArrows;
    std::vector<QualAuditRow> m_audit;
    std::vector<CString> m_oldValues;
};
