/*
 * Follows a drag from Start through Move to End, keeping the corners itself so that it works even
 * without a band widget.
 */
#include "suite/plot/CcursorPick.h"

#include "suite/plot/CcursorRegion.h"

#include <QRubberBand>

#include <algorithm>

// The owner may already have deleted the band as its child; the QPointer is then null and the
// delete does nothing.
CcursorPick::~CcursorPick() { delete m_pBand.data(); }

void CcursorPick::Start(QWidget* owner, const CcursorRegion* region, const QPoint& point, int style)
{
    m_pRegion = region;
    m_nStyle = style;
    m_start = m_current = point;
    m_bStarted = true;
    if (!m_pBand && owner)
        m_pBand = new QRubberBand(QRubberBand::Rectangle, owner);
    if (m_pBand) {
        m_pBand->setGeometry(QRect(point, QSize()));
        m_pBand->hide();
    }
}

QPoint CcursorPick::Clamp(const QPoint& point) const
{
    if (!m_pRegion)
        return point;
    const QRect r = m_pRegion->Rect();
    return QPoint(std::clamp(point.x(), r.left(), r.right()), std::clamp(point.y(), r.top(), r.bottom()));
}

void CcursorPick::Move(const QPoint& point)
{
    if (!m_bStarted)
        return;
    m_current = Clamp(point);
    if (m_pBand) {
        // A drag to the left or upwards gives a negative size, which normalized turns into a
        // proper rectangle.
        m_pBand->setGeometry(QRect(m_start, m_current).normalized());
        m_pBand->show();
    }
}

int CcursorPick::End(QPoint& first, QPoint& second)
{
    first = m_start;
    second = m_current;
    if (m_pBand)
        m_pBand->hide();
    m_bStarted = false;
    return m_nStyle;
}
