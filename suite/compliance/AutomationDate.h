#pragma once

#include <QDateTime>

// Times in audit records are automation dates: days since 30 December 1899, local time, the
// fraction of a day for the time of day (noon of 1 January 1900 is 2.5).
double ToAutomationDate(const QDateTime& time);
QDateTime FromAutomationDate(double date);
double CurrentAutomationDate();
