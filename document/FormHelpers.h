#pragma once

#include "framework/Types.h"

#include <initializer_list>

class QComboBox;
class QWidget;

// Small helpers many pages and dialogs share. The id lists end with 0.

// Shows or hides every control of the list that the window has.
void ShowControls(QWidget* window, const int* ids, BOOL show);
// Enables or disables every control of the list that the window has; a combo box being
// disabled also loses the selected part of its edit text.
void EnableControls(QWidget* window, const int* ids, BOOL enable);
// False when two entries are equal ignoring case; true for fewer than two entries.
BOOL IsStringArrayUnique(const CStringArray& strings);
// Widens the drop-down list to the widest entry plus a scroll bar, plus the width of "0".
void FitComboDroppedWidth(QComboBox* combo);
// The first checked button from first up to last, 0 when none is checked or an id of the walk
// has no control.
int GetFirstCheckedButton(const QWidget* window, int first, int last);
// The validating edits of the list (those disabled pass): each refuses a value out of its limits
// with its message and keeps the focus; false at the first that refuses.
BOOL ValidateEdits(QWidget* window, std::initializer_list<int> ids);
// The same test without telling the user: every numeric edit of the list reads as a number
// within its limits.
BOOL EditsHoldValidValues(const QWidget* window, std::initializer_list<int> ids);
