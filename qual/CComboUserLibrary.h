#pragma once

#include <QComboBox>

class CEditValidFolderName;

// The user library combo box of the library search options page: its list, filled each time it
// drops down, holds the user libraries found (sorted by name), and its edit takes no character a
// file name may not hold. The typed text stays as it is when the list is filled.
class CComboUserLibrary : public QComboBox
{
    Q_OBJECT

public:
    explicit CComboUserLibrary(QWidget* parent = nullptr);

    // Takes the place of the template's combo box `id` in parent (its id, layout place, label and
    // limits); false without one.
    bool SubclassDlgItem(int id, QWidget* parent);

    CEditValidFolderName* GetEdit() const { return m_pEdit; }
    // The list as a drop-down fills it.
    void FillUserLibraries();

    void showPopup() override;

private:
    CEditValidFolderName* m_pEdit;
};
