/*
 * Edits an event list in rows that serve as the working copy, while m_events holds the last
 * accepted list. An edit runs from the fields through a CTirrelEvent into a row; CommitEventList
 * then rebuilds the whole list from the rows and offers it to the owner, and a refusal refills the
 * rows from the earlier list. Selecting a row runs the other way, from row to fields, and
 * m_bFilling silences that path while code moves the selection. Dialog and owner point at each
 * other, so whichever side closes first has to clear both links.
 */
#include "document/CTirrelDlg.h"

#include "services/AuditLog.h"
#include "services/AuditTexts.h"
#include "services/ContextHelp.h"
#include "framework/CListCtrl.h"
#include "framework/CPromptService.h"
#include "framework/CWndHelpers.h"
#include "document/TirrelEventRows.h"
#include "resources/DetectionPageTemplates.h"
#include "suite/methodmodel/NumberFormat.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>

#include <algorithm>

namespace {
// The dialog's audit texts: the item of its history records by mode (0 the qualitative page),
// and the event each commit records, by mode.
const char* const kQualFieldLabel = "Qual Merrow event list: Time:Event:Value";
const char* const kQuanFieldLabel = "Quan Merrow event list: Time:Event:Value";
const char* const kCommitEvents[] = {"Quan identification merrow event list changed", "Quan GC merrow event list changed",
                                     "Quan LC merrow event list changed"};
const char* const kCaption = "Merrow Event List";
const char* const kOutOfRange = "Out of range for event: %1 . Please enter a value between %2 and %3";
const char* const kInitialChange = "Cannot change an initial entry time or event.";
const char* const kInitialDelete = "Cannot delete an initial entry.";
const char* const kInitialTimeText = "Initial Value";
const char* const kOn = "On";
const char* const kOff = "Off";
const char* const kNotApplicable = "NA";

// Kinds 0 and 3 are typed in as numbers and kinds 1 and 2 are picked as On or Off; for the rest
// the dialog shows NA and takes the event's default value.
bool IsNumberKind(int type) { return type == 0 || type == 3; }
bool IsOnOffKind(int type) { return type == 1 || type == 2; }
constexpr int kNoValueKind = 4;

void Error(const CString& text) { AfxMessageBox(text, MB_OK | MB_ICONERROR); }

void SelectText(QComboBox* combo, const CString& text)
{
    // An unknown text gives index -1, which clears the choice instead of leaving the previous one
    // standing.
    if (combo)
        combo->setCurrentIndex(combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
}
}

CTirrelDlg::CTirrelDlg(int mode, const CTirrelEventList& events, const CString& title, Owner* owner, QWidget* parent)
    : CKC_Dialog(IDD_TIRREL_EVENT_LIST, parent), m_nMode(mode), m_pOwner(owner), m_strTitle(title),
      m_strFieldLabel(mode == MODE_QUAL_IDENTIFICATION ? kQualFieldLabel : kQuanFieldLabel), m_events(events)
{
    setModal(false);
    OnCommand(IDC_ADD, [this] { OnAdd(); });
    OnCommand(IDC_CHANGE, [this] { OnChange(); });
    OnCommand(IDC_DELETE, [this] { OnDelete(); });
    OnCommand(IDC_EXIT, [this] { OnExit(); });
    OnCommand(IDC_HELP_BUTTON, [this] { OnHelp(); });
    OnNotify(IDC_EVENT, CBN_SELCHANGE, [this] { ShowValueControl(); });
    Create();
    show();
    CenterWindow();
}

void CTirrelDlg::CenterWindow()
{
    // rect() starts at 0,0, so its centre is half the dialog's size: with the window's centre at
    // 500,400 and a dialog of 200 by 100 the move goes to 401,351. Without a parent the position
    // stays as it is.
    if (QWidget* p = parentWidget())
        move(p->window()->frameGeometry().center() - rect().center());
    raise();
    activateWindow();
}

CTirrelDlg::~CTirrelDlg() = default;

CListCtrl* CTirrelDlg::List() const { return GetDlgItemAs<CListCtrl>(this, IDC_EVENT_LIST); }

// Two decimals are the fallback once the owner is detached.
int CTirrelDlg::RTPrecision() const { return m_pOwner ? m_pOwner->EventTimeDecimals() : 2; }

void CTirrelDlg::UpdateCaption()
{
    setWindowTitle(m_strTitle.isEmpty() ? CString(kCaption) : CString(kCaption) + " - " + m_strTitle);
}

bool CTirrelDlg::OnInitDialog()
{
    UpdateCaption();
    CListCtrl* list = List();
    if (!list)
        return false;
    TirrelRows::InsertColumns(*list, 75, 150, 80);
    // A row chosen with the mouse or the keys shows its event in the fields.
    connect(list, &QTreeWidget::itemSelectionChanged, this, [this] {
        if (!m_bFilling)
            ShowSelectedRow();
    });
    FillEventCombo();
    m_nCurrentRow = 0;
    m_bCurrentRowInitial = false;
    for (int id : {IDC_TIME, IDC_EVENT, IDC_VALUE, IDC_ADD, IDC_CHANGE, IDC_DELETE})
        EnableDlgItem(this, id, true);
    FillList();
    return true;
}

void CTirrelDlg::FillEventCombo()
{
    auto* combo = GetDlgItemAs<QComboBox>(this, IDC_EVENT);
    if (!combo)
        return;
    const CString kept = combo->currentText();
    combo->clear();
    for (int i = 0; i < m_definitions.NumEventDefintions(); ++i)
        if (m_definitions.EventOPCodeForItem(i) <= m_definitions.m_nMaxTimedOpCode)
            combo->addItem(m_definitions.EventLabelForItem(i));
    SelectText(combo, kept);
}

void CTirrelDlg::FillList()
{
    CListCtrl* list = List();
    if (!list)
        return;
    {
        // The guard ends with this block, before ShowSelectedRow fills the fields once for the
        // final selection instead of once per inserted row.
        const QScopedValueRollback<bool> filling(m_bFilling, true);
        list->DeleteAllItems();
        for (int i = 0; i < m_events.NumEvents(); ++i)
            AppendRow(m_events[i]);
        // AppendRow has moved m_nCurrentRow to each row it added, so a filled list ends up with
        // its last row selected; the clamp keeps the index valid, and an empty list gets -1.
        list->SelectItem(list->GetItemCount() ? std::clamp(m_nCurrentRow, 0, list->GetItemCount() - 1) : -1);
    }
    ShowSelectedRow();
}

void CTirrelDlg::AppendRow(const CTirrelEvent& event)
{
    CListCtrl* list = List();
    m_nCurrentRow = list->InsertItem(list->GetItemCount(), CString());
    SetRow(event, m_nCurrentRow);
}

void CTirrelDlg::SetRow(const CTirrelEvent& event, int row)
{
    CListCtrl* list = List();
    TirrelRows::SetRowTexts(*list, row, event, m_definitions, RTPrecision(), kInitialTimeText);
    // The rollback restores the earlier value rather than false, so a call from within FillList
    // leaves the guard up.
    const QScopedValueRollback<bool> filling(m_bFilling, true);
    // Selects m_nCurrentRow, not row: callers must set the two equal first, as AppendRow and
    // ChangeSelectedRow do.
    list->SelectItem(m_nCurrentRow);
    m_bCurrentRowInitial = m_definitions.IsOPCodeInitialEvent(event.OpCode);
}

int CTirrelDlg::SelectedRowOpCode() const
{
    const CListCtrl* list = List();
    const int row = list ? list->GetSelectedItem() : -1;
    // -1 means that no row is selected; a code text that is not a number reads as 0.
    return row < 0 ? -1 : list->GetItemText(row, TirrelRows::COL_OPCODE).trimmed().toInt();
}

void CTirrelDlg::ShowSelectedRow()
{
    CListCtrl* list = List();
    const int row = list ? list->GetSelectedItem() : -1;
    if (row < 0)
        return;
    m_nCurrentRow = row;
    const int opCode = SelectedRowOpCode();
    m_bCurrentRowInitial = m_definitions.IsOPCodeInitialEvent(opCode);
    // An initial row puts a plain zero in the time field, such as 0.00 at two decimals.
    // ChangeSelectedRow later compares the number read from this field with the one read from the
    // row.
    SetDlgItemText(this, IDC_TIME, m_bCurrentRowInitial ? QString::number(0.0, 'f', RTPrecision())
                                                        : list->GetItemText(row, TirrelRows::COL_TIME));
    const CString label = list->GetItemText(row, TirrelRows::COL_EVENT);
    SelectText(GetDlgItemAs<QComboBox>(this, IDC_EVENT), label);
    // Has to run before the values are shown, since it sets the On/Off box from the old text of
    // the value field; the row's own text then replaces that choice.
    ShowValueControl();
    const int type = m_definitions.EventType(m_definitions.EventOPCode(label, m_bCurrentRowInitial));
    // Both value columns follow the one kind of the event, so this helper serves each pair of edit
    // field and On/Off box.
    const auto show = [&](int column, int editId, int comboId) {
        const CString text = list->GetItemText(row, column);
        if (IsNumberKind(type))
            SetDlgItemText(this, editId, text);
        else if (IsOnOffKind(type))
            SelectText(GetDlgItemAs<QComboBox>(this, comboId), text);
        else
            SetDlgItemText(this, editId, kNotApplicable);
    };
    show(TirrelRows::COL_VALUE, IDC_VALUE, IDC_ON_OFF);
    show(TirrelRows::COL_VALUE2, IDC_VALUE2, IDC_ON_OFF2);
}

void CTirrelDlg::ShowValueControl()
{
    auto* combo = GetDlgItemAs<QComboBox>(this, IDC_EVENT);
    QWidget* edit = GetDlgItem(this, IDC_VALUE);
    auto* onOff = GetDlgItemAs<QComboBox>(this, IDC_ON_OFF);
    if (!combo || !edit || !onOff)
        return;
    const int type = m_definitions.EventType(m_definitions.EventOPCode(combo->currentText(), false));
    edit->setVisible(IsNumberKind(type));
    // An event without a value also gets the On/Off box, but disabled, so that no number can be
    // typed for it.
    onOff->setVisible(!IsNumberKind(type));
    onOff->setEnabled(IsOnOffKind(type));
    // Any number but zero becomes On: 0.5 gives On, 0 gives Off.
    if (IsOnOffKind(type))
        SelectText(onOff, KI_STRING_FORMAT_StringToNumber(GetDlgItemText(this, IDC_VALUE)) != 0.0 ? kOn : kOff);
}

bool CTirrelDlg::IsInRange(const CTirrelEvent& event) const
{
    if (m_definitions.EventType(event.OpCode) == kNoValueKind)
        return true;
    // Both limits belong to the range: with 0 and 10, a value of 10 passes and 10.5 brings up the
    // message. The message is shown here, so callers simply stop on false.
    const double low = m_definitions.EventMinVal(event.OpCode), high = m_definitions.EventMaxVal(event.OpCode);
    if (low <= event.Value && event.Value <= high)
        return true;
    Error(QString::fromUtf8(kOutOfRange)
              .arg(m_definitions.EventLabel(event.OpCode), QString::number(low, 'f', 3), QString::number(high, 'f', 3)));
    return false;
}

bool CTirrelDlg::BuildEventFromControls(bool add, CTirrelEvent& event)
{
    // The lookup needs more than the label: Add asks for the timed event, while Change on an
    // initial row asks for the initial one, so that the row keeps its code.
    const bool initial = !add && SelectedRowOpCode() >= 0 && m_definitions.IsOPCodeInitialEvent(SelectedRowOpCode());
    event = CTirrelEvent();
    event.OpCode = m_definitions.EventOPCode(GetDlgItemText(this, IDC_EVENT), initial);
    // Without a chosen event there is nothing to add or change.
    if (event.OpCode < 0) {
        MessageBeep(MB_ICONWARNING);
        return false;
    }
    event.Timed = m_definitions.IsOPCodeInitialEvent(event.OpCode) ? 0 : 1;
    event.Time = KI_STRING_FORMAT_StringToNumber(GetDlgItemText(this, IDC_TIME));
    const int type = m_definitions.EventType(event.OpCode);
    const auto value = [&](int editId, int comboId) {
        if (IsNumberKind(type))
            return KI_STRING_FORMAT_StringToNumber(GetDlgItemText(this, editId));
        if (IsOnOffKind(type)) {
            auto* combo = GetDlgItemAs<QComboBox>(this, comboId);
            return combo && combo->currentText() == QLatin1String(kOn) ? 1.0 : 0.0;
        }
        // The default stands in for an event with neither a number nor a switch, because the
        // fields hold nothing to read for it.
        return m_definitions.EventDefault(event.OpCode);
    };
    event.Value = value(IDC_VALUE, IDC_ON_OFF);
    event.Value2 = value(IDC_VALUE2, IDC_ON_OFF2);
    return IsInRange(event);
}

bool CTirrelDlg::ChangeSelectedRow(const CTirrelEvent& event)
{
    CListCtrl* list = List();
    const int row = list->GetSelectedItem();
    if (row < 0)
        return true;
    const int rowOpCode = SelectedRowOpCode();
    const double rowTime = KI_STRING_FORMAT_StringToNumber(list->GetItemText(row, TirrelRows::COL_TIME));
    // An initial row may change only its value. The times are compared exactly, which works
    // because both are parsed from text by the same function.
    if (m_definitions.IsOPCodeInitialEvent(rowOpCode) && (event.Time != rowTime || event.OpCode != rowOpCode)) {
        Error(kInitialChange);
        return false;
    }
    if (!IsInRange(event))
        return false;
    m_nCurrentRow = row;
    SetRow(event, row);
    return true;
}

CString CTirrelDlg::SelectedRowText() const
{
    const CListCtrl* list = List();
    return list ? TirrelRows::RowText(*list, list->GetSelectedItem()) : CString();
}

void CTirrelDlg::OnAdd()
{
    CTirrelEvent event;
    if (!BuildEventFromControls(true, event))
        return;
    AppendRow(event);
    // AppendRow has selected the new row, so SelectedRowText describes it. The item count is its
    // position counted from 1: adding to three rows records 0 and 4.
    CommitEventList({CString(), SelectedRowText(), AuditText::Add, 0, List()->GetItemCount()});
}

void CTirrelDlg::OnChange()
{
    CTirrelEvent event;
    if (!BuildEventFromControls(false, event))
        return;
    // Must be read before ChangeSelectedRow overwrites the row, or the old text in the history
    // would equal the new one.
    const CString oldText = SelectedRowText();
    if (!ChangeSelectedRow(event))
        return;
    CommitEventList({oldText, SelectedRowText(), AuditText::Edit, m_nCurrentRow + 1, m_nCurrentRow + 1});
}

void CTirrelDlg::OnDelete()
{
    if (m_bCurrentRowInitial) {
        Error(kInitialDelete);
        return;
    }
    CListCtrl* list = List();
    // With no row selected the action stays null, and CommitEventList then writes no history
    // record.
    Edit edit;
    const int row = list->GetSelectedItem();
    if (row >= 0) {
        edit = {TirrelRows::RowText(*list, row), AuditText::NA, AuditText::Delete, row + 1, 0};
        const QScopedValueRollback<bool> filling(m_bFilling, true);
        list->DeleteItem(row);
    }
    // The index stays put, so the next row moves up into the selection. Deleting the last of five
    // rows (index 4) leaves four and steps back to 3; emptying the list gives -1.
    if (m_nCurrentRow >= list->GetItemCount())
        m_nCurrentRow = list->GetItemCount() - 1;
    {
        const QScopedValueRollback<bool> filling(m_bFilling, true);
        list->SelectItem(m_nCurrentRow);
    }
    ShowSelectedRow();
    CommitEventList(edit);
}

void CTirrelDlg::CommitEventList(const Edit& edit)
{
    CListCtrl* list = List();
    CTirrelEventList events;
    for (int i = 0; i < list->GetItemCount(); ++i)
        events.Add(TirrelRows::EventOfRow(*list, i, m_definitions));
    // The owner may hand the committed list back while it reloads; the dialog already holds it.
    const CTirrelEventList previous = m_events;
    m_events = events;
    // The owner's commit may destroy this dialog, and after that no member may be touched; the
    // guarded pointer turns null in that case.
    QPointer<CTirrelDlg> self(this);
    // A dialog without an owner counts as committed.
    const bool committed = !m_pOwner || m_pOwner->CommitEventList(events);
    if (!self)
        return;
    if (!committed) {
        // A refused commit changes nothing: the rows the owner keeps come back.
        m_events = previous;
        FillList();
        return;
    }
    const CString title = m_nMode == MODE_QUAL_IDENTIFICATION ? CString() : m_strTitle;
    if (edit.action) {
        // LogHistoryChange takes a pointer to a modifiable string, hence a copy of the constant
        // edit's text.
        CString oldText = edit.oldText;
        LogHistoryChange(&oldText, edit.newText, m_strFieldLabel, edit.action, false, edit.number1, edit.number2,
                         CString(), title);
    }
    // The clamp keeps an unexpected mode inside the table of three texts.
    LogAuditEvent(kCommitEvents[std::clamp(m_nMode, 0, 2)], CString(), CString(), CString());
}

void CTirrelDlg::UpdateEventList(const CTirrelEventList& events, const CString& title)
{
    m_strTitle = title;
    UpdateCaption();
    // Stopping here on an equal list also spares whatever the user has typed into the fields but
    // not yet applied.
    if (events == m_events)
        return;
    m_events = events;
    m_nCurrentRow = events.NumEvents();   // the last row
    m_bCurrentRowInitial = false;
    FillList();
}

void CTirrelDlg::SetTimeText(double time) { SetDlgItemText(this, IDC_TIME, QString::number(time, 'f', 3)); }

// The base class's OnOK is not called, so Enter applies the change and the dialog stays open.
void CTirrelDlg::OnOK() { OnChange(); }

void CTirrelDlg::OnCancel() { OnExit(); }

void CTirrelDlg::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        ExecuteCommand(IDOK);
        return;
    }
    CKC_Dialog::keyPressEvent(event);
}

void CTirrelDlg::OnExit()
{
    Owner* owner = m_pOwner;
    // Cleared before the owner is told, so that nothing run from that call can reach the owner
    // through this dialog again.
    m_pOwner = nullptr;
    if (owner)
        owner->OnEventListDialogClosed();
    CloseForOwner();
}

void CTirrelDlg::CloseForOwner()
{
    m_pOwner = nullptr;
    hide();
    // Deletion waits for the event loop, because this can run inside one of the dialog's own
    // button handlers.
    deleteLater();
}

void CTirrelDlg::OnHelp() { ShowContextHelp(this, 1, int(IDD_TIRREL_EVENT_LIST)); }

// --- the owner's side ------------------------------------------------------------------------

CTirrelDlg::Owner::~Owner() { CloseEventListDialog(); }

void CTirrelDlg::Owner::OpenEventListDialog(int mode, const CTirrelEventList& events, const CString& title,
                                            QWidget* page)
{
    // A dialog that is already open keeps its mode, list and title: the arguments count only for a
    // new one.
    if (m_pEventDialog)
        m_pEventDialog->CenterWindow();
    else
        m_pEventDialog = new CTirrelDlg(mode, events, title, this, page);
}

void CTirrelDlg::Owner::RefreshEventListDialog(const CTirrelEventList& events, const CString& title)
{
    if (m_pEventDialog)
        m_pEventDialog->UpdateEventList(events, title);
}

void CTirrelDlg::Owner::CloseEventListDialog()
{
    if (CTirrelDlg* dialog = m_pEventDialog)
        dialog->CloseForOwner();
    // Needed although QPointer clears itself: the deletion is deferred, and until then
    // OpenEventListDialog would find the hidden, dying dialog and merely centre it.
    m_pEventDialog = nullptr;
}
