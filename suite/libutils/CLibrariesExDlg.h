#pragma once

#include "suite/controls/CKC_Dialog.h"
#include "suite/libutils/CLibraries.h"

class QListWidget;

// The library search list: the libraries found (left) and the ordered list a search goes
// through (right), with buttons to add, remove and move entries. The caller hands the search
// settings to the catalogue (m_Libraries.SetSearchParameters) before DoModal and takes them back
// after IDOK (m_Libraries.GetSearchParameters); Cancel leaves the catalogue's list as it was.
// An entry of the list that names no library found stays in the list (marked as not found) until
// the user removes it. "&Save as Default" stores the list shown as the default search list of
// new methods; m_bSavedAsDefault tells the caller that it happened, whether the dialog then ends
// with OK or Cancel.
class CLibrariesExDlg : public CKC_Dialog
{
public:
    enum : UINT {
        IDD = 29600,
        IDC_AVAILABLE = 29601,
        IDC_SEARCH_LIST = 29602,
        IDC_ADD = 29603,
        IDC_REMOVE = 29604,
        IDC_MOVE_UP = 29605,
        IDC_MOVE_DOWN = 29606,
        IDC_SAVE_AS_DEFAULT = 29607,
    };

    explicit CLibrariesExDlg(QWidget* parent = nullptr);

    CLibraries m_Libraries;
    BOOL m_bSavedAsDefault = false;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    QListWidget* Available() const;
    QListWidget* SearchList() const;
    QStringList ShownList() const;
    void Fill(const QStringList& searchList, int current);
    void UpdateButtons();
    void OnAdd();
    void OnRemove();
    void OnMove(int step);
    void OnSaveAsDefault();
};
