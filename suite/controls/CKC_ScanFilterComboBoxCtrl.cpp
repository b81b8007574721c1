/*
 * Fills an editable combo box with filter texts and exchanges its edit text with a filter
 * structure. Signals are blocked while code changes the box, so listeners hear of the user's
 * changes only.
 */
#include "suite/controls/CKC_ScanFilterComboBoxCtrl.h"

#include "suite/methodmodel/CFilter.h"

#include <QSignalBlocker>

CKC_ScanFilterComboBoxCtrl::CKC_ScanFilterComboBoxCtrl(QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
}

void CKC_ScanFilterComboBoxCtrl::Initialize(const CStringArray& filters, int reserved1, int massPrecision,
                                            int reserved2)
{
    ReInitialize(filters, reserved1, massPrecision, reserved2);
}

void CKC_ScanFilterComboBoxCtrl::ReInitialize(const CStringArray& filters, int, int massPrecision, int)
{
    // Refilling the list is no user choice: the edit keeps its text and no change is reported.
    const QSignalBlocker block(this);
    // Saved first because clear() empties the edit as well as the list.
    const CString text = currentText();
    m_nMassPrecision = massPrecision;
    clear();
    for (const CString& f : filters)
        addItem(CFilter(f).GetFilterString(massPrecision));
    // Adding to an empty combo box makes the first item current; this undoes that before the saved
    // text returns.
    setCurrentIndex(-1);
    setEditText(text);
}

void CKC_ScanFilterComboBoxCtrl::SetFilterStruct(const CKC_FilterStruct& filter)
{
    const QSignalBlocker block(this);
    setEditText(filter.GetFilterStructString());
}

void CKC_ScanFilterComboBoxCtrl::GetFilterStruct(CKC_FilterStruct& filter) const
{
    // Only the text is replaced; the structure's mass precision stays as it was.
    filter.ParseFilterStructString(currentText());
}
