#pragma once

#include <QTabWidget>

// The property sheet of a docking bar: its pages fill the bar and follow its size.
class CResizableSheet : public QTabWidget
{
public:
    explicit CResizableSheet(QWidget* parent = nullptr);
    // Adds a page (its window title is the tab's text) at index, -1 at the end; its index.
    int AddPage(QWidget* page, int index = -1);
};
