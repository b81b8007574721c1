/*
 * Estimates how many more bytes this process may allocate, as the smallest of several ceilings
 * read from Linux. memoryBudget starts from physical memory, then narrows it by the address-space
 * and data limits less what is in use, and by what the control groups have left. A ceiling that is
 * unset or cannot be read counts as the largest 64-bit number, so it does not tighten the result.
 */
#include "suite/rawfile/MemoryBudget.h"

#include <QFile>
#include <QStringList>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace mzml {

namespace {

constexpr std::int64_t kUnlimited = std::numeric_limits<std::int64_t>::max();

std::int64_t pageSize() { return std::max<long>(1, sysconf(_SC_PAGESIZE)); }

// Virtual size and data size of this process now (/proc/self/statm counts pages).
void processSizes(std::int64_t& virtualBytes, std::int64_t& dataBytes)
{
    // Zeros remain when statm cannot be read; the process limits then count as wholly unused.
    virtualBytes = dataBytes = 0;
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return;
    const QList<QByteArray> fields = statm.readAll().simplified().split(' ');
    // Field 0 is the total program size and field 5 data plus stack, so at least six fields are
    // needed. With 4096-byte pages, 1000 pages make 4096000 bytes.
    if (fields.size() >= 6) {
        virtualBytes = fields[0].toLongLong() * pageSize();
        dataBytes = fields[5].toLongLong() * pageSize();
    }
}

std::int64_t headroom(int resource, std::int64_t used)
{
    rlimit limit{};
    if (getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return kUnlimited;
    // Use above the soft limit gives 0, not a negative budget.
    return std::max<std::int64_t>(0, std::int64_t(limit.rlim_cur) - used);
}

std::int64_t readNumber(const QString& path, bool& ok)
{
    QFile f(path);
    ok = false;
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    return f.readAll().trimmed().toLongLong(&ok);
}

// The tightest memory.max - memory.current of this process's control group and its parents
// (cgroup v2; nothing is limited where the files are missing or say "max").
std::int64_t cgroupHeadroom()
{
    QFile self(QStringLiteral("/proc/self/cgroup"));
    if (!self.open(QIODevice::ReadOnly))
        return kUnlimited;
    QString path;
    // The version 2 hierarchy has number 0 and no controller names: "0::/a/b" gives the path
    // "/a/b".
    for (const QByteArray& line : self.readAll().split('\n'))
        if (line.startsWith("0::"))
            path = QString::fromUtf8(line.mid(3)).trimmed();
    // A path with ".." lies above the root of the process's cgroup namespace and cannot be
    // followed under the mount point.
    if (path.isEmpty() || path.contains(QLatin1String("..")))
        return kUnlimited;
    std::int64_t best = kUnlimited;
    // A parent's limit binds its children too, so the walk goes up: "/a/b", then "/a", then an
    // empty string that ends the loop.
    for (QString dir = path; !dir.isEmpty(); dir = dir.left(std::max<qsizetype>(0, dir.lastIndexOf(QLatin1Char('/'))))) {
        const QString base = QStringLiteral("/sys/fs/cgroup") + dir;
        bool okMax = false, okCurrent = false;
        const std::int64_t max = readNumber(base + QStringLiteral("/memory.max"), okMax);
        const std::int64_t current = readNumber(base + QStringLiteral("/memory.current"), okCurrent);
        if (okMax && okCurrent)
            best = std::min(best, std::max<std::int64_t>(0, max - current));
        if (dir == QLatin1String("/"))
            break;
    }
    return best;
}

}

std::int64_t memoryBudget()
{
    const long pages = sysconf(_SC_PHYS_PAGES);
    std::int64_t budget = pages > 0 ? std::int64_t(pages) * pageSize() : kUnlimited;
    std::int64_t virtualBytes = 0, dataBytes = 0;
    processSizes(virtualBytes, dataBytes);
    budget = std::min(budget, headroom(RLIMIT_AS, virtualBytes));
    budget = std::min(budget, headroom(RLIMIT_DATA, dataBytes));
    return std::min(budget, cgroupHeadroom());
}

QString formatBytes(std::int64_t bytes)
{
    const double mb = double(bytes) / (1024.0 * 1024.0);
    // Anything below 1 MB shows as 1 MB, and 1536 MB becomes 1.5 GB.
    if (mb < 1024.0)
        return QStringLiteral("%1 MB").arg(std::max(1.0, std::round(mb)), 0, 'f', 0);
    return QStringLiteral("%1 GB").arg(mb / 1024.0, 0, 'f', 1);
}

}
