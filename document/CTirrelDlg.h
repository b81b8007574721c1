#pragma once

#include "suite/controls/CKC_Dialog.h"
#include "suite/methodmodel/CTirrelEventDefinitions.h"
#include "suite/methodmodel/CTirrelEventList.h"

#include <QPointer>

class CListCtrl;

// "Merrow Event List" (template 6860): the events of the event-driven integrator, edited beside
// the page that opened it. The one modeless dialog of the program: it stays open while the user
// goes on working in the page. Its owners are the GC and LC detection pages (the component's
// list) and the qualitative identification page (the method's qualitative list), so it sits
// below the pages.
//
// The dialog keeps its own copy of the list. Every Add, Change and Delete builds the list from
// the rows and hands it to the owner, which commits it with the page's OK (re-detecting on an
// attached raw file); only when the owner committed does the dialog record the edit and the
// event of its mode. A refused commit puts the rows back as they were. The dialog never writes
// into the owner's data: when the owner's list changes (its Cancel, a reload), the owner hands
// the new list over with UpdateEventList.
class CTirrelDlg : public CKC_Dialog
{
public:
    enum : int {
        IDC_EVENT_LIST = 6930,
        IDC_EVENT = 6936,
        IDC_TIME = 6937,
        IDC_VALUE = 6938,
        IDC_VALUE2 = 6939,
        IDC_ON_OFF2 = 6940,
        IDC_ON_OFF = 6941,
        IDC_CHANGE = 6942,
        IDC_HELP_BUTTON = 6945,
        IDC_EXIT = 6946,
        IDC_ADD = 6973,
        IDC_DELETE = 6195,
    };
    // Who opened the dialog; it decides the audit texts.
    enum Mode : int { MODE_QUAL_IDENTIFICATION = 0, MODE_GC_DETECTION = 1, MODE_LC_DETECTION = 2 };

    // The page that opened the dialog. It holds at most one open dialog, which tells it when the
    // user closes it; the page closes it itself when it goes away or when what the dialog shows
    // is no longer its business (another component, another algorithm).
    class Owner
    {
    public:
        virtual ~Owner();
        // The list as the user left it: the owner makes it its own, commits (its OK) and answers
        // whether it committed; when it did not, it keeps its list as it was.
        virtual bool CommitEventList(const CTirrelEventList& events) = 0;
        // The decimals of the times shown (the method's retention-time precision).
        virtual int EventTimeDecimals() const = 0;
        // The user closed the dialog (Exit, the close box, Esc); it goes away after this call.
        void OnEventListDialogClosed() { m_pEventDialog = nullptr; }
        CTirrelDlg* GetEventListDialog() const { return m_pEventDialog; }

    protected:
        // Advanced...: opens the dialog on the owner's list, or brings the open one back to the
        // middle of the page.
        void OpenEventListDialog(int mode, const CTirrelEventList& events, const CString& title, QWidget* page);
        // The owner's list changed (its Cancel, a reload, a commit): an open dialog follows it.
        void RefreshEventListDialog(const CTirrelEventList& events, const CString& title);
        void CloseEventListDialog();

    private:
        QPointer<CTirrelDlg> m_pEventDialog;
    };

    // Builds and shows the dialog beside parent with the owner's list and title (the component
    // name for the detection pages).
    CTirrelDlg(int mode, const CTirrelEventList& events, const CString& title, Owner* owner, QWidget* parent);
    ~CTirrelDlg() override;

    // The owner's list changed: the rows follow it (a list equal to the one shown keeps the
    // selection), the title becomes the new one.
    void UpdateEventList(const CTirrelEventList& events, const CString& title);
    // A retention time picked beside the page, into the time field ("%.3lf").
    void SetTimeText(double time);
    // The owner is going away or takes another component: the dialog closes without calling it.
    void CloseForOwner();
    // Back to the middle of the window that opened it, in front.
    void CenterWindow();

    const CTirrelEventList& GetEventList() const { return m_events; }
    CString GetTitle() const { return m_strTitle; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;       // Enter: Change
    void OnCancel() override;   // Esc and the close box: Exit
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The history record of an edit, written once the owner committed the list.
    struct Edit
    {
        CString oldText, newText;
        const char* action = nullptr;
        int number1 = 0, number2 = 0;
    };

    CListCtrl* List() const;
    int RTPrecision() const;
    void FillEventCombo();
    void FillList();
    void AppendRow(const CTirrelEvent& event);
    void SetRow(const CTirrelEvent& event, int row);
    void ShowSelectedRow();
    void ShowValueControl();
    bool BuildEventFromControls(bool add, CTirrelEvent& event);
    bool IsInRange(const CTirrelEvent& event) const;
    int SelectedRowOpCode() const;
    bool ChangeSelectedRow(const CTirrelEvent& event);
    CString SelectedRowText() const;
    void CommitEventList(const Edit& edit);
    void UpdateCaption();

    void OnAdd();
    void OnChange();
    void OnDelete();
    void OnExit();
    void OnHelp();

    int m_nMode;
    Owner* m_pOwner;
    CString m_strTitle;
    CString m_strFieldLabel;
    CTirrelEventDefinitions m_definitions;
    CTirrelEventList m_events;   // the list as last committed or received
    int m_nCurrentRow = 0;
    bool m_bCurrentRowInitial = false;
    bool m_bFilling = false;   // rows selected by the dialog itself show nothing new
};
