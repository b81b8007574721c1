/*
 * Edits the search order with the two list widgets themselves as the working state. Each edit
 * reads the names with ShownList, changes that copy and passes it to Fill, which rebuilds both
 * sides and ends in UpdateButtons. The catalogue member receives the new order only in OnOK, which
 * is why Cancel needs no undo.
 */
#include "suite/libutils/CLibrariesExDlg.h"

#include "suite/libutils/LibrariesExTemplate.h"

#include "framework/CDialogTemplate.h"
#include "framework/CWndHelpers.h"
#include "suite/methodmodel/CLibrarySearchOptions.h"
#include "suite/shareddialogs/DefaultSettings.h"

#include <QDir>
#include <QListWidget>

#include <algorithm>

namespace {
// The item's text must stay the bare name, since ShownList reads it back as the entry; kind, path
// and the not-found note go into the tooltip.
QListWidgetItem* Item(const CString& name, const CString& tip, bool found)
{
    auto* item = new QListWidgetItem(name);
    item->setToolTip(tip);
    if (!found)
        item->setForeground(Qt::gray);
    return item;
}
}

CLibrariesExDlg::CLibrariesExDlg(QWidget* parent) : CKC_Dialog(IDD, parent)
{
    // The static's initializer runs once, when the first dialog is constructed, so later dialogs
    // do not register the template again.
    static const bool registered = [] {
        AfxRegisterDialogTemplate(IDD, BuildLibrariesExTemplate);
        return true;
    }();
    (void)registered;
    OnCommand(IDC_ADD, [this] { OnAdd(); });
    OnCommand(IDC_REMOVE, [this] { OnRemove(); });
    OnCommand(IDC_MOVE_UP, [this] { OnMove(-1); });
    OnCommand(IDC_MOVE_DOWN, [this] { OnMove(1); });
    OnCommand(IDC_SAVE_AS_DEFAULT, [this] { OnSaveAsDefault(); });
}

QListWidget* CLibrariesExDlg::Available() const { return GetDlgItemAs<QListWidget>(this, IDC_AVAILABLE); }
QListWidget* CLibrariesExDlg::SearchList() const { return GetDlgItemAs<QListWidget>(this, IDC_SEARCH_LIST); }

bool CLibrariesExDlg::OnInitDialog()
{
    QListWidget* available = Available();
    QListWidget* searchList = SearchList();
    // Fill and UpdateButtons use both lists without a null test, so nothing is connected or filled
    // unless both exist.
    if (!available || !searchList)
        return false;
    connect(available, &QListWidget::itemSelectionChanged, this, [this] { UpdateButtons(); });
    connect(searchList, &QListWidget::currentRowChanged, this, [this] { UpdateButtons(); });
    connect(available, &QListWidget::itemDoubleClicked, this, [this] { OnAdd(); });
    connect(searchList, &QListWidget::itemDoubleClicked, this, [this] { OnRemove(); });
    Fill(m_Libraries.GetSearchList(), 0);
    return CKC_Dialog::OnInitDialog();
}

QStringList CLibrariesExDlg::ShownList() const
{
    QStringList names;
    if (QListWidget* list = SearchList())
        for (int i = 0; i < list->count(); ++i)
            names << list->item(i)->text();
    return names;
}

// Shows the search list and, on the left, every library found that it does not hold yet.
void CLibrariesExDlg::Fill(const QStringList& searchList, int current)
{
    QListWidget* available = Available();
    QListWidget* list = SearchList();
    available->clear();
    list->clear();
    for (int i = 0; i < m_Libraries.GetNumberOfLibraries(); ++i) {
        CString name;
        m_Libraries.GetLibraryName(i, name);
        if (searchList.contains(name))
            continue;
        // Asked without refresh: reading the folders again here would rebuild the catalogue while
        // this loop walks it by index.
        const CString kind = m_Libraries.IsUserLibrary(name) ? QStringLiteral("User library") : QStringLiteral("Library");
        available->addItem(Item(name, kind + QStringLiteral(": ") + QDir::toNativeSeparators(m_Libraries.GetLibraryPath(name)), true));
    }
    for (const CString& name : searchList) {
        const bool found = m_Libraries.IsLibrary(name);
        list->addItem(Item(name, found ? QDir::toNativeSeparators(m_Libraries.GetLibraryPath(name))
                                       : QStringLiteral("Not found in the library folders"),
                           found));
    }
    // Removing the last of three entries passes row 2 with two left, and the clamp selects row 1.
    // An empty list is left out because the clamp's upper bound would be -1, below its lower one.
    if (list->count())
        list->setCurrentRow(std::clamp(current, 0, list->count() - 1));
    // Needed even though selecting a row signals a change: an empty list gets no row selected, and
    // its buttons must still be disabled.
    UpdateButtons();
}

void CLibrariesExDlg::UpdateButtons()
{
    // The current row is -1 when there is none, which disables Remove and both moves. In a list of
    // three, row 0 allows only Move Down and row 2 only Move Up.
    const int row = SearchList()->currentRow(), count = SearchList()->count();
    EnableDlgItem(this, IDC_ADD, !Available()->selectedItems().isEmpty());
    EnableDlgItem(this, IDC_REMOVE, row >= 0);
    EnableDlgItem(this, IDC_MOVE_UP, row > 0);
    EnableDlgItem(this, IDC_MOVE_DOWN, row >= 0 && row < count - 1);
}

void CLibrariesExDlg::OnAdd()
{
    QStringList names = ShownList();
    const QListWidget* available = Available();
    // In the order they are listed, whatever order they were selected in.
    for (int i = 0; i < available->count(); ++i)
        if (available->item(i)->isSelected())
            names << available->item(i)->text();
    // With nothing selected the sizes are equal and the lists stay untouched. Otherwise the last
    // name added becomes current: three added to two gives row 4.
    if (names.size() != ShownList().size())
        Fill(names, int(names.size()) - 1);
}

void CLibrariesExDlg::OnRemove()
{
    QStringList names = ShownList();
    const int row = SearchList()->currentRow();
    if (row < 0 || row >= names.size())
        return;
    // An entry whose library was not found is gone for good after this, as the left side lists
    // only what the catalogue has.
    names.removeAt(row);
    // The same row now holds the entry that followed, so repeated removing works down the list.
    Fill(names, row);
}

void CLibrariesExDlg::OnMove(int step)
{
    QStringList names = ShownList();
    const int row = SearchList()->currentRow(), to = row + step;
    if (row < 0 || to < 0 || to >= names.size())
        return;
    names.move(row, to);
    // The selection follows the moved entry, so pressing the button again moves the same one
    // further.
    Fill(names, to);
}

void CLibrariesExDlg::OnSaveAsDefault()
{
    // The shown list goes into a copy, so that saving a default does not change what the caller
    // gets back after Cancel.
    CLibraries list(m_Libraries);
    list.SetSearchList(ShownList());
    CLibrarySearchOptions shown;
    list.GetSearchParameters(&shown);
    // A failed write leaves the flag as it was, so an earlier successful save still counts.
    if (WriteLibrarySearchListInfo(&shown))
        m_bSavedAsDefault = true;
}

void CLibrariesExDlg::OnOK()
{
    m_Libraries.SetSearchList(ShownList());
    EndDialog(IDOK);
}
