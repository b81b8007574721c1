/*
 * Wraps a QTabBar and two tool buttons and turns their signals into one, TabChosen. A change of
 * tab comes in through OnCurrentChanged, while the arrows emit directly and leave the selection
 * alone. QTabBar reports a change made by the program just as it reports a click, and does so
 * before the call returns. AddTab, SelectTab and EnableTab therefore raise m_bSelecting around
 * their calls, and ClickTab leaves it down so that the choice is reported.
 */
#include "suite/tabs/CTabStripCtrl.h"

#include <QHBoxLayout>
#include <QTabBar>
#include <QToolButton>

#include <algorithm>

CTabStripCtrl::CTabStripCtrl(QWidget* parent)
    : QWidget(parent), m_pBar(new QTabBar(this)), m_pPrevious(new QToolButton(this)), m_pNext(new QToolButton(this))
{
    m_pBar->setExpanding(false);
    m_pBar->setDrawBase(false);
    m_pBar->setUsesScrollButtons(false);
    m_pBar->setElideMode(Qt::ElideRight);   // a narrow page still shows every tab
    m_pPrevious->setArrowType(Qt::LeftArrow);
    m_pPrevious->setToolTip(tr("Previous page"));
    m_pNext->setArrowType(Qt::RightArrow);
    m_pNext->setToolTip(tr("Next page"));
    m_pPrevious->setAutoRaise(true);
    m_pNext->setAutoRaise(true);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    row->addWidget(m_pBar);
    row->addWidget(m_pPrevious);
    row->addWidget(m_pNext);
    row->addStretch();
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    connect(m_pBar, &QTabBar::currentChanged, this, [this](int i) { OnCurrentChanged(i); });
    connect(m_pPrevious, &QToolButton::clicked, this, [this] { emit TabChosen(PreviousArrow); });
    connect(m_pNext, &QToolButton::clicked, this, [this] { emit TabChosen(NextArrow); });
}

// A quarter of the given width becomes the least width: 400 gives 100, and a negative width counts
// as 0. The height is not used.
void CTabStripCtrl::InitTabs(short width, short) { setMinimumWidth(std::max<int>(0, width) / 4); }

bool CTabStripCtrl::AddTab(const QString& label)
{
    // The first tab added to an empty bar becomes current, which QTabBar signals; without the flag
    // that would go out as the user's choice.
    m_bSelecting = true;
    const int index = m_pBar->addTab(label);
    m_pBar->setTabToolTip(index, label);   // the whole label where the strip has to shorten it
    m_bSelecting = false;
    return index >= 0;
}

// Zero or a negative width lifts the limit instead of collapsing the strip.
void CTabStripCtrl::ResizeTabs(short width, short) { setMaximumWidth(width > 0 ? width : QWIDGETSIZE_MAX); }

bool CTabStripCtrl::SelectTab(short index)
{
    if (index < 0 || index >= m_pBar->count())
        return false;
    m_bSelecting = true;
    m_pBar->setCurrentIndex(index);
    m_bSelecting = false;
    return true;
}

bool CTabStripCtrl::EnableTab(short index, bool enable)
{
    if (index < 0 || index >= m_pBar->count())
        return false;
    // Disabling the selected tab moves the bar's selection; the strip keeps it where the page
    // put it, and neither change is the user's choice.
    const int selected = m_pBar->currentIndex();
    m_bSelecting = true;
    m_pBar->setTabEnabled(index, enable);
    m_pBar->setCurrentIndex(selected);
    m_bSelecting = false;
    return true;
}

int CTabStripCtrl::TabCount() const { return m_pBar->count(); }
int CTabStripCtrl::SelectedTab() const { return m_pBar->currentIndex(); }
QString CTabStripCtrl::TabText(int index) const { return m_pBar->tabText(index); }
bool CTabStripCtrl::IsTabEnabled(int index) const { return m_pBar->isTabEnabled(index); }

// A disabled tab or an index out of range is ignored, and the tab already selected reports nothing
// because the bar sees no change.
void CTabStripCtrl::ClickTab(int index)
{
    if (index >= 0 && index < m_pBar->count() && m_pBar->isTabEnabled(index))
        m_pBar->setCurrentIndex(index);
}

void CTabStripCtrl::ClickNext() { m_pNext->click(); }
void CTabStripCtrl::ClickPrevious() { m_pPrevious->click(); }

// QTabBar gives -1 when no tab is current; passed on, it would read as NextArrow.
void CTabStripCtrl::OnCurrentChanged(int index)
{
    if (m_bSelecting || index < 0)
        return;
    emit TabChosen(short(index));
}
