/*
 * Holds one marker's target, style, corners and visibility, and hands them all to the target
 * display set through Apply, which then redraws that set.
 */
#include "suite/plot/CcrossHair.h"

#include "suite/plot/CrawDisplaySet.h"

void CcrossHair::Update(CrawDisplaySet* target, const QPoint& first, const QPoint& second)
{
    // The old target is told to hide while m_pTarget still points to it, or its mark would stay
    // drawn. The marker is then hidden on the new target too, until Draw.
    if (m_pTarget && m_pTarget != target && m_bVisible) {
        m_bVisible = false;
        Apply();
    }
    m_pTarget = target;
    if (!target)
        return;
    target->ValueAt(first, m_dCorners[0], m_dCorners[1]);
    target->ValueAt(second, m_dCorners[2], m_dCorners[3]);
    if (m_bVisible)
        Apply();
}

void CcrossHair::UpdateValues(CrawDisplaySet* target, double x1, double y1, double x2, double y2)
{
    if (m_pTarget && m_pTarget != target && m_bVisible) {
        m_bVisible = false;
        Apply();
    }
    m_pTarget = target;
    m_dCorners[0] = x1;
    m_dCorners[1] = y1;
    m_dCorners[2] = x2;
    m_dCorners[3] = y2;
    if (m_bVisible)
        Apply();
}

void CcrossHair::Draw()
{
    m_bVisible = !m_bVisible;
    Apply();
}

void CcrossHair::Forget(const CrawDisplaySet* set)
{
    // No Apply here, because the set is going away.
    if (m_pTarget == set) {
        m_pTarget = nullptr;
        m_bVisible = false;
    }
}

void CcrossHair::Apply()
{
    if (!m_pTarget)
        return;
    m_pTarget->SetCrossHairMark(m_bVisible, m_nStyle, m_dCorners[0], m_dCorners[1], m_dCorners[2], m_dCorners[3]);
    m_pTarget->Invalidate();
}
