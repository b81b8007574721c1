#pragma once

#include "framework/Types.h"

#include <QTableWidget>

#include <functional>

class COcxGrid;
class QStyledItemDelegate;

// The grid control that a dialog template places (tagged with its resource id): a table whose
// cells the bound COcxGrid fills, and whose user actions arrive at the owner as the control's
// events. Rows and columns of the events count from 1, as the control's own numbering does.
class COcxGridCtrl : public QTableWidget
{
    Q_OBJECT

public:
    // The events the owner may handle, by their dispatch ids.
    struct Events
    {
        std::function<void(long row, long col)> click;                   // 1
        std::function<void(long row, long col)> dblClick;                // 2
        std::function<void()> editEnded;                                 // 3: the cell editor closed
        std::function<void()> activeCellChanged;                         // 4
        std::function<void(CString& text, short& key)> startEdit;        // 5
        std::function<void(CString& text, short& status)> endEdit;       // 6: a typed text
        std::function<void(CString& text, long value)> objValueChanged;  // 14: a check box or list pick
        std::function<void(short& key, short shift)> keyUp;              // -604
        std::function<void(short button, short shift, long x, long y)> mouseUp;   // -607
        std::function<void(const QPoint& globalPos)> contextMenu;        // the window's context menu
    };

    explicit COcxGridCtrl(QWidget* parent = nullptr);
    ~COcxGridCtrl() override;

    // The headings are part of the control's stored state in the template.
    void SetColumnHeadings(const QStringList& headings);

    Events& GetEvents() { return m_events; }
    void Bind(COcxGrid* grid) { m_pGrid = grid; }
    COcxGrid* GetGrid() const { return m_pGrid; }

    // Fills cells without reporting them as user changes.
    bool IsFilling() const { return m_nFilling > 0; }
    struct FillGuard
    {
        explicit FillGuard(COcxGridCtrl* c) : ctrl(c) { ++ctrl->m_nFilling; }
        ~FillGuard() { --ctrl->m_nFilling; }
        COcxGridCtrl* ctrl;
    };

protected:
    void keyReleaseEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void OnItemChanged(QTableWidgetItem* item);

    Events m_events;
    COcxGrid* m_pGrid = nullptr;
    int m_nFilling = 0;
    QStyledItemDelegate* m_pDelegate;
};
