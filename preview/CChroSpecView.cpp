#include "preview/CChroSpecView.h"

#include "document/CMevrickDoc.h"

#include <QPainter>

CChroSpecView::CChroSpecView() { setMinimumHeight(120); }

void CChroSpecView::OnDraw(QPainter* p)
{
    const QRect all = rect().adjusted(6, 6, -7, -7);
    p->fillRect(rect(), palette().window());
    const auto* doc = dynamic_cast<const CMevrickDoc*>(GetDocument());
    const bool raw = doc && doc->m_pRawFile;
    // Chromatogram and spectrum side by side, as the previews lay them out.
    const int split = all.left() + all.width() * 3 / 5;
    const QRect panes[] = {QRect(all.topLeft(), QPoint(split - 4, all.bottom())),
                           QRect(QPoint(split + 4, all.top()), all.bottomRight())};
    const char* names[] = {"Chromatogram", "Spectrum"};
    for (int i = 0; i < 2; ++i) {
        p->setPen(palette().mid().color());
        p->setBrush(palette().base());
        p->drawRect(panes[i]);
        p->setPen(palette().text().color());
        p->drawText(panes[i].adjusted(8, 6, -8, -6), Qt::AlignLeft | Qt::AlignTop,
                    Caption() + " " + QString::fromUtf8(names[i]));
    }
    p->setPen(palette().placeholderText().color());
    p->drawText(panes[0], Qt::AlignCenter,
                raw ? QStringLiteral("The preview is not available in this version.")
                    : QStringLiteral("Open a raw file to preview its data."));
}
