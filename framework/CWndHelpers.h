#pragma once

class QLineEdit;

#include "framework/Types.h"

class QWidget;

// Controls carry their resource id in the int property "ctrlId"; these helpers find and work
// them by id, as the class library's dialog functions do.
void SetDlgCtrlID(QWidget* control, int id);
int GetDlgCtrlID(const QWidget* control);
QWidget* GetDlgItem(const QWidget* parent, int id);

template <class T>
T* GetDlgItemAs(const QWidget* parent, int id) { return qobject_cast<T*>(GetDlgItem(parent, id)); }

CString GetDlgItemText(const QWidget* parent, int id);
void SetDlgItemText(QWidget* parent, int id, const CString& text);
// Shows a text whole: an edit's length limit is for typing, so a longer stored value is never
// cut (a cut number could pass the range check and be written back without notice).
void SetEditTextWhole(QLineEdit* edit, const CString& text);
// Buttons: 1 checked, 0 not, for check boxes and radios.
int IsDlgButtonChecked(const QWidget* parent, int id);
void CheckDlgButton(QWidget* parent, int id, int check);
// Checks id and unchecks the other radios of first..last.
void CheckRadioButton(QWidget* parent, int first, int last, int id);
// The checked radio of first..last, 0 when none.
int GetCheckedRadioButton(const QWidget* parent, int first, int last);
// A click on a button as the user makes it (signals run).
bool ClickDlgButton(QWidget* parent, int id);
void EnableDlgItem(QWidget* parent, int id, bool enable);
bool IsDlgItemEnabled(const QWidget* parent, int id);
