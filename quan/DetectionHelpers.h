#pragma once

#include "framework/Types.h"
#include "suite/compliance/DBHistoryRecord.h"

#include <functional>

class CComponentIO;
class CMevrickDoc;
class QLineEdit;
class QWidget;

// What the detection pages and their dialogs share besides their base class.

// "Save As Default" with changes not yet applied: the warning, unless it is switched off; true
// when the command may go on.
bool ConfirmSaveAsDefault(QWidget* parent);

// The batch of history records of the GC detection page's grids, written by the page's OK and
// dropped by its Cancel; null outside a session.
CDBHistoryArray* DetectionGridBatch();

// One change applied to the method's component of the working copy's name, to the stored copy
// and to the working copy: a dialog of a page commits its own fields so, while the page's other
// pending values stay pending. Neither marks the method modified nor broadcasts.
void CommitToCurrentComponent(CMevrickDoc& doc, const std::function<void(CComponentIO&)>& change);

// A value read back from an edit that showed `shownText` for `stored`: the stored value itself
// while the text is the one shown (so that a value with more decimals than the edit shows is
// kept exactly), else the edit's number converted by `toStored`.
double StoredUnlessEdited(const QLineEdit* edit, const CString& shownText, double stored,
                          const std::function<double(double)>& toStored = {});
