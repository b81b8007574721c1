#pragma once

#include <QString>

#include <functional>

// The system log (syslog(3), facility authpriv): what the compliance service writes there lies
// out of the reach of the user whom the audit trail watches, so that an auditor can compare
// the trail with it. Each line starts with "audit trail".
class CSystemLog
{
public:
    enum Priority { Notice, Error };
    using Sink = std::function<void(Priority, const QString&)>;

    static void Write(Priority priority, const QString& text);
    // Replaces syslog(3) for this process (test fixtures observe the lines so); an empty sink
    // restores syslog(3). The sink it replaces.
    static Sink SetSink(Sink sink);
};
