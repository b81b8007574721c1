/*
 * Small helpers that set the limits of edits found by id, fetch the grid history batch and read
 * edits back without losing hidden decimals.
 */
#include "quan/DetectionHelpers.h"

#include "framework/CWndHelpers.h"
#include "services/CMevrickSession.h"
#include "suite/controls/CKC_DoubleEditCtrl.h"
#include "suite/controls/CKC_IntEditCtrl.h"
#include "suite/controls/KC_EditHelpers.h"

#include <QLineEdit>

void InitializeIntEdit(QWidget* window, int id, int value, int minimum, int maximum, int width)
{
    if (auto* e = GetDlgItemAs<CKC_IntEditCtrl>(window, id))
        e->Initialize(value, minimum, maximum, width);
}

void InitializeDoubleEdit(QWidget* window, int id, double value, double minimum, double maximum, int width,
                          int decimals)
{
    if (auto* e = GetDlgItemAs<CKC_DoubleEditCtrl>(window, id))
        e->Initialize(value, minimum, maximum, width, decimals);
}

CDBHistoryArray* DetectionGridBatch() { return SessionHistoryBatch(CMevrickSession::BATCH_DETECTION_GRID); }

double StoredUnlessEdited(const QLineEdit* edit, const CString& shownText, double stored,
                          const std::function<double(double)>& toStored)
{
    // A stored 1.23456 shown as "1.23" comes back as 1.23456 while the text is untouched.
    if (!edit || edit->text() == shownText)
        return stored;
    double value = 0.0;
    // Text that isn't a number keeps the stored value; without a conversion function the typed
    // number is returned as it is.
    if (!KC_ParseDouble(edit->text(), value))
        return stored;
    return toStored ? toStored(value) : value;
}
