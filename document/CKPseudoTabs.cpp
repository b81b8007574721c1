/*
 * Wraps a tab strip widget that is either created here or found on a page, and passes its chosen
 * tab to one handler. Until Create or Attach has bound a strip, the calls do nothing or return
 * false.
 */
#include "document/CKPseudoTabs.h"

#include "framework/CWndHelpers.h"
#include "suite/tabs/CTabStripCtrl.h"

BOOL CKPseudoTabs::Create(const CString& windowName, DWORD, const QRect& rect, QWidget* parent, UINT id)
{
    if (!parent)
        return false;
    // The parent widget owns the strip; the wrapper's QPointer turns null when the strip is
    // destroyed.
    m_pStrip = new CTabStripCtrl(parent);
    m_pStrip->setObjectName(windowName);
    SetDlgCtrlID(m_pStrip, int(id));
    if (!rect.isEmpty())
        m_pStrip->setGeometry(rect);
    Connect();
    return true;
}

BOOL CKPseudoTabs::Attach(QWidget* page, int controlId)
{
    m_pStrip = qobject_cast<CTabStripCtrl*>(GetDlgItem(page, controlId));
    Connect();
    return m_pStrip != nullptr;
}

void CKPseudoTabs::SetTabHandler(TabHandler handler) { m_handler = std::move(handler); }

// The connected lambda holds this, so it must be cut off before the wrapper goes; the strip may
// live longer.
CKPseudoTabs::~CKPseudoTabs() { QObject::disconnect(m_connection); }

void CKPseudoTabs::Connect()
{
    // Binding again must not leave the former strip calling the handler.
    QObject::disconnect(m_connection);
    if (!m_pStrip)
        return;
    m_connection = QObject::connect(m_pStrip, &CTabStripCtrl::TabChosen, m_pStrip, [this](short index) {
        if (m_handler)
            m_handler(index);
    });
}

void CKPseudoTabs::InitTabs(short width, short height)
{
    if (m_pStrip)
        m_pStrip->InitTabs(width, height);
}

BOOL CKPseudoTabs::AddTab(const CString& label) { return m_pStrip && m_pStrip->AddTab(label); }

void CKPseudoTabs::ResizeTabs(short width, short height)
{
    if (m_pStrip)
        m_pStrip->ResizeTabs(width, height);
}

BOOL CKPseudoTabs::SelectTab(short index) { return m_pStrip && m_pStrip->SelectTab(index); }

BOOL CKPseudoTabs::EnableTab(short index, BOOL enable) { return m_pStrip && m_pStrip->EnableTab(index, enable); }
