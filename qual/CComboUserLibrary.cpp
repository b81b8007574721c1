/*
 * An editable combo box that replaces a dialog's plain one and offers the user libraries.
 * SubclassDlgItem swaps it in, taking over the old control's id, size settings, label and layout
 * slot. From then on each opening of the popup rebuilds the list from CLibraries, while the typed
 * text is kept.
 */
#include "qual/CComboUserLibrary.h"

#include "framework/CWndHelpers.h"
#include "qual/CEditValidFolderName.h"
#include "resources/QualControlIds.h"
#include "suite/libutils/CLibraries.h"

#include <QLabel>
#include <QLayout>
#include <QSignalBlocker>

CComboUserLibrary::CComboUserLibrary(QWidget* parent) : QComboBox(parent), m_pEdit(new CEditValidFolderName(this))
{
    setEditable(true);
    setLineEdit(m_pEdit);
    setInsertPolicy(QComboBox::NoInsert);
    SetDlgCtrlID(m_pEdit, LibrarySearchViewIds::IDC_USER_LIBRARY_EDIT);
}

bool CComboUserLibrary::SubclassDlgItem(int id, QWidget* parent)
{
    auto* old = parent ? GetDlgItemAs<QComboBox>(parent, id) : nullptr;
    // A repeated call finds this control already in place and returns true; a null parent or
    // missing combo returns false.
    if (!old || old == this)
        return old == this;
    QWidget* owner = old->parentWidget();
    setParent(owner);
    SetDlgCtrlID(this, id);
    setMinimumContentsLength(old->minimumContentsLength());
    setSizeAdjustPolicy(old->sizeAdjustPolicy());
    setSizePolicy(old->sizePolicy());
    m_pEdit->setMaxLength(old->lineEdit() ? old->lineEdit()->maxLength() : m_pEdit->maxLength());
    setEnabled(old->isEnabled());
    // Labels are matched by their buddy pointer, so they must be redirected while the old combo
    // still exists.
    for (QLabel* label : parent->findChildren<QLabel*>())
        if (label->buddy() == old)
            label->setBuddy(this);
    if (owner && owner->layout())
        owner->layout()->replaceWidget(old, this);
    // This places the new combo directly after the old one in the tab chain, so deleting the old
    // one leaves it in the same position.
    setTabOrder(old, this);
    delete old;
    show();
    return true;
}

void CComboUserLibrary::FillUserLibraries()
{
    const QString typed = currentText();
    CLibraries libraries;
    QStringList names;
    for (int i = 0; i < libraries.GetNumberOfLibraries(); ++i) {
        CString name;
        if (libraries.GetLibraryName(i, name) && libraries.IsUserLibrary(name, false))
            names << name;
    }
    names.sort(Qt::CaseInsensitive);
    const QSignalBlocker filling(this);   // the typed text stays: no change to report
    while (count() > 0)
        removeItem(count() - 1);
    addItems(names);
    // Filling an empty combo can make Qt select the first item and overwrite the edit text, so the
    // selection is cleared and the typed text restored last.
    setCurrentIndex(-1);
    setEditText(typed);
}

void CComboUserLibrary::showPopup()
{
    // The refill comes first because the base call displays whatever items are present.
    FillUserLibraries();
    QComboBox::showPopup();
}
