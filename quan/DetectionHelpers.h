#pragma once

#include "framework/Types.h"
#include "suite/compliance/DBHistoryRecord.h"

#include <functional>

class QLineEdit;
class QWidget;

// What the detection pages and their dialogs share besides their base class.

// Limits of a page's or dialog's edit by id (Initialize of the controls library); nothing when the
// window has no such edit.
void InitializeIntEdit(QWidget* window, int id, int value, int minimum, int maximum, int width);
void InitializeDoubleEdit(QWidget* window, int id, double value, double minimum, double maximum, int width,
                          int decimals);

// The batch of history records of the GC detection page's grids, written by the page's OK and
// dropped by its Cancel; null outside a session.
CDBHistoryArray* DetectionGridBatch();

// A value read back from an edit that showed `shownText` for `stored`: the stored value itself
// while the text is the one shown (so that a value with more decimals than the edit shows is
// kept exactly), else the edit's number converted by `toStored`.
double StoredUnlessEdited(const QLineEdit* edit, const CString& shownText, double stored,
                          const std::function<double(double)>& toStored = {});
