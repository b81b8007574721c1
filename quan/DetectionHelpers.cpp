#include "quan/DetectionHelpers.h"

#include "app/CMevrickApp.h"
#include "document/CMevrickDoc.h"
#include "frame/CSaveAsDefaultWarning.h"
#include "frame/WarningBits.h"
#include "framework/CWndHelpers.h"
#include "suite/controls/CKC_DoubleEditCtrl.h"
#include "suite/controls/CKC_IntEditCtrl.h"
#include "suite/controls/KC_EditHelpers.h"

#include <QLineEdit>

bool ConfirmSaveAsDefault(QWidget* parent)
{
    if (CMevrickDoc::IsWarningBitSet(WARN_SAVE_AS_DEFAULT))
        return true;
    CSaveAsDefaultWarning warning(parent);
    return warning.DoModal() == IDOK;
}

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

CDBHistoryArray* DetectionGridBatch()
{
    CMevrickApp* app = GetMevrickApp();
    return app ? app->m_pDetectionGridHistory : nullptr;
}

double StoredUnlessEdited(const QLineEdit* edit, const CString& shownText, double stored,
                          const std::function<double(double)>& toStored)
{
    if (!edit || edit->text() == shownText)
        return stored;
    double value = 0.0;
    if (!KC_ParseDouble(edit->text(), value))
        return stored;
    return toStored ? toStored(value) : value;
}
