/*
 * Puts a tabbed sheet inside a docking bar. The base class builds the bar first, then the sheet is
 * made in its content and handed to AddPages.
 */
#include "suite/controls/CResizeSheetDlgBar.h"

#include "suite/controls/CResizableSheet.h"

#include <QVBoxLayout>

BOOL CResizeSheetDlgBar::Create(QMainWindow* frame, UINT templateId, DWORD style, UINT barId, BOOL flag)
{
    if (!CResizeDlgBar::Create(frame, templateId, style, barId, flag))
        return false;
    QWidget* content = GetContent();
    auto* layout = content->layout() ? qobject_cast<QVBoxLayout*>(content->layout()) : new QVBoxLayout(content);
    if (!layout)
        return false;
    layout->setContentsMargins(2, 2, 2, 2);
    m_pSheet = new CResizableSheet(content);
    layout->addWidget(m_pSheet);
    // m_pSheet is set before this call, so GetSheet already works inside AddPages.
    AddPages(m_pSheet);
    return true;
}
