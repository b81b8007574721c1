/*
 * Converts between local date-times and day counts; on the way back the fraction is rounded to
 * whole milliseconds.
 */
#include "suite/compliance/AutomationDate.h"

#include <cmath>

namespace {
const QDate kEpoch(1899, 12, 30);
constexpr double kMsPerDay = 86400000.0;
}

double ToAutomationDate(const QDateTime& time)
{
    const QDateTime local = time.toLocalTime();
    return double(kEpoch.daysTo(local.date())) + local.time().msecsSinceStartOfDay() / kMsPerDay;
}

QDateTime FromAutomationDate(double date)
{
    // Rounding down keeps the fraction positive before the epoch: -0.25 gives day -1 and 18:00.
    const double days = std::floor(date);
    const qint64 ms = qRound64((date - days) * kMsPerDay);
    return QDateTime(kEpoch.addDays(qint64(days)), QTime(0, 0)).addMSecs(ms);
}

double CurrentAutomationDate()
{
    return ToAutomationDate(QDateTime::currentDateTime());
}
