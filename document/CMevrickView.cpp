#include "document/CMevrickView.h"

#include "app/CMevrickApp.h"

#include <QPainter>
#include <QPrinter>

namespace {
constexpr UINT ID_FILE_PRINT = 57607;
constexpr UINT ID_FILE_PRINT_DIRECT = 57608;
constexpr UINT ID_FILE_PRINT_PREVIEW = 57609;
}

CMevrickView::CMevrickView()
{
    for (UINT id : {ID_FILE_PRINT, ID_FILE_PRINT_DIRECT, ID_FILE_PRINT_PREVIEW})
        OnCommand(id, [this] { OnFilePrint(); });
}

void CMevrickView::OnDraw(QPainter* painter) { painter->drawText(20, 20, QStringLiteral("PMView be here.")); }

void CMevrickView::OnFilePrint()
{
    CMevrickApp* app = GetMevrickApp();
    QPrinter* printer = app ? app->GetPrinter() : nullptr;
    if (!printer)
        return;
    QPainter painter;
    if (!painter.begin(printer))
        return;
    OnDraw(&painter);
    painter.end();
    m_bPrinted = true;
}
