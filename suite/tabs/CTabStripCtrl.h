#pragma once

#include <QWidget>

class QTabBar;
class QToolButton;

// The tab strip of a page group: one tab per page and two arrows, previous and next. It reports
// one event, TabChosen(index): the index of the tab the user chose, -1 for the next arrow and
// -2 for the previous arrow. Selecting a tab from the program (SelectTab) reports nothing.
class CTabStripCtrl : public QWidget
{
    Q_OBJECT

public:
    enum : short { NextArrow = -1, PreviousArrow = -2 };

    explicit CTabStripCtrl(QWidget* parent = nullptr);

    // Two size values of the owning page; kept, and used as the strip's least width.
    void InitTabs(short width, short height);
    bool AddTab(const QString& label);
    void ResizeTabs(short width, short height);
    bool SelectTab(short index);
    bool EnableTab(short index, bool enable);

    int TabCount() const;
    int SelectedTab() const;
    QString TabText(int index) const;
    bool IsTabEnabled(int index) const;

    // What a user does: a click on a tab or an arrow.
    void ClickTab(int index);
    void ClickNext();
    void ClickPrevious();

signals:
    void TabChosen(short index);

private:
    void OnCurrentChanged(int index);

    QTabBar* m_pBar;
    QToolButton* m_pPrevious;
    QToolButton* m_pNext;
    bool m_bSelecting = false;
};
