/*
 * Adds pages to a tab widget under their window titles; a negative index appends.
 */
#include "suite/controls/CResizableSheet.h"

CResizableSheet::CResizableSheet(QWidget* parent) : QTabWidget(parent) { setDocumentMode(true); }

int CResizableSheet::AddPage(QWidget* page, int index)
{
    return index < 0 ? addTab(page, page->windowTitle()) : insertTab(index, page, page->windowTitle());
}
