/*
 * Passes each line to the installed sink or, without one, to syslog(3). One mutex covers both
 * writing and exchanging the sink, so a sink is not replaced while it runs. The mutex is not
 * recursive: a sink must not call Write or SetSink.
 */
#include "suite/compliance/CSystemLog.h"

#include <QMutex>

#include <mutex>
#include <utility>
#include <syslog.h>

namespace {
CSystemLog::Sink& sink()
{
    static CSystemLog::Sink s;
    return s;
}

QMutex& lock()
{
    static QMutex m;
    return m;
}

void toSyslog(CSystemLog::Priority priority, const QString& text)
{
    // The program's name as the tag, with the process id, as auditors look for them.
    static std::once_flag opened;
    std::call_once(opened, [] { openlog(nullptr, LOG_PID, LOG_AUTHPRIV); });
    const int level = priority == CSystemLog::Error ? LOG_ERR : LOG_NOTICE;
    // The fixed "%s" keeps percent signs in the text from being read as format directives.
    syslog(LOG_AUTHPRIV | level, "%s", text.toUtf8().constData());
}
}

void CSystemLog::Write(Priority priority, const QString& text)
{
    QMutexLocker guard(&lock());
    if (sink())
        sink()(priority, text);
    else
        toSyslog(priority, text);
}

CSystemLog::Sink CSystemLog::SetSink(Sink s)
{
    QMutexLocker guard(&lock());
    return std::exchange(sink(), std::move(s));
}
