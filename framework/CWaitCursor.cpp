/*
 * Pushes a wait cursor on construction and pops it on destruction, so nested objects unwind in
 * turn; both counters are process-wide.
 */
#include "framework/CWaitCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace {
int g_active = 0;
int g_total = 0;
}

CWaitCursor::CWaitCursor()
{
    ++g_active;
    ++g_total;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

CWaitCursor::~CWaitCursor()
{
    --g_active;
    QGuiApplication::restoreOverrideCursor();
}

int CWaitCursor::ActiveCount() { return g_active; }
int CWaitCursor::TotalCount() { return g_total; }
