/*
 * Draws one fixed line of text and, for any of the three print commands, sends it to the session's
 * printer.
 */
#include "document/CMevrickView.h"

#include "resources/CommandIds.h"
#include "services/CMevrickSession.h"

#include <QPainter>
#include <QPrinter>

CMevrickView::CMevrickView()
{
    for (UINT id : {ID_FILE_PRINT, ID_FILE_PRINT_DIRECT, ID_FILE_PRINT_PREVIEW})
        OnCommand(id, [this] { OnFilePrint(); });
}

void CMevrickView::OnDraw(QPainter* painter) { painter->drawText(20, 20, QStringLiteral("PMView be here.")); }

void CMevrickView::OnFilePrint()
{
    CMevrickSession* session = GetMevrickSession();
    QPrinter* printer = session ? session->GetPrinter() : nullptr;
    if (!printer)
        return;
    QPainter painter;
    // When the printer cannot be started, m_bPrinted keeps its value, as it does without a
    // printer.
    if (!painter.begin(printer))
        return;
    OnDraw(&painter);
    painter.end();
    m_bPrinted = true;
}
