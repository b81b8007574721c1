/*
 * Judges whether a settings file can be used and remembers the verdict. CheckSettingsFile() stats
 * the path and compares the signature with the cached one; when they differ, examine() opens and
 * reads the file and contentProblem() checks its bytes. The cache is shared between threads, and
 * its lock is not held during the examination, so two threads may examine the same file at once
 * and the later result stays. A path on which stat() fails is answered directly and never cached.
 */
#include "suite/registry/SettingsFile.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <QStringDecoder>
#include <QTemporaryFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// No settings file of ours comes near this; a larger one is not read into memory.
constexpr qint64 kMaxBytes = 4 * 1024 * 1024;

// Identifies one state of a file on disk. A file replaced by renaming another over it shows a new
// inode, and a rewrite of equal size whose modification time was set back still shows in the
// change time. A change of permissions also moves the change time, so the file is examined again.
struct Signature
{
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};

    bool operator==(const Signature& o) const
    {
        return device == o.device && inode == o.inode && size == o.size && modified.tv_sec == o.modified.tv_sec
               && modified.tv_nsec == o.modified.tv_nsec && changed.tv_sec == o.changed.tv_sec
               && changed.tv_nsec == o.changed.tv_nsec;
    }
};

Signature signatureOf(const struct stat& st)
{
    return {st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
}

struct Cached
{
    Signature signature;
    SettingsFileState state;
};

// A static inside a function is built at its first use, and C++ makes that construction
// thread-safe; cache() relies on the same rule.
QMutex& cacheLock()
{
    static QMutex m;
    return m;
}

QHash<QString, Cached>& cache()
{
    static QHash<QString, Cached> c;
    return c;
}

QString errnoText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

SettingsFileState unreadable(const QString& why) { return {QSettings::AccessError, true, why}; }
SettingsFileState damaged(const QString& why) { return {QSettings::FormatError, true, why}; }

// Looks at one line by itself. Trimming also drops the CR that splitting at LF leaves behind.
// "[Korvane" is refused for its missing bracket, while a value line needs no more than a "="
// somewhere.
bool cleanLine(QStringView line)
{
    const QStringView t = line.trimmed();
    if (t.isEmpty() || t.startsWith(u';') || t.startsWith(u'#'))
        return true;
    if (t.startsWith(u'['))
        return t.endsWith(u']');
    return t.contains(u'=');
}

// The content rules; the reason of the first one broken, else empty.
QString contentProblem(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(bytes);
    // The decoder does its work when its result becomes a QString, so the error can be asked for
    // only after that line.
    if (utf8.hasError())
        return QStringLiteral("it is not UTF-8 text");
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r') || u == 0x7f)
            return QStringLiteral("it holds control characters");
    }
    qsizetype number = 0;
    for (const QStringView line : QStringView(text).split(u'\n')) {
        ++number;
        if (!cleanLine(line))
            return QStringLiteral("line %1 is neither a section, a value nor a comment").arg(number);
    }
    // Qt keeps a file it has parsed once per process; a copy under a fresh name is parsed anew.
    QTemporaryFile copy(QDir::tempPath() + QStringLiteral("/settings-check-XXXXXX.ini"));
    // The flush matters because QSettings opens the copy by name and would not see bytes still in
    // this object's buffer. If the copy cannot be made, that counts as a problem too, so no file
    // passes unchecked.
    if (!copy.open() || copy.write(bytes) != bytes.size() || !copy.flush())
        return QStringLiteral("it cannot be checked (%1)").arg(copy.errorString());
    if (QSettings(copy.fileName(), QSettings::IniFormat).status() != QSettings::NoError)
        return QStringLiteral("it is not a settings file Qt can read");
    return {};
}

SettingsFileState examine(const QString& path, const struct stat& st)
{
    if (S_ISDIR(st.st_mode))
        return unreadable(QStringLiteral("it is a folder, not a file"));
    if (!S_ISREG(st.st_mode))
        return unreadable(QStringLiteral("it is not a regular file"));
    if (st.st_size > kMaxBytes)
        return damaged(QStringLiteral("it is larger than %1 bytes").arg(kMaxBytes));
    const QByteArray native = QFile::encodeName(path);
    // O_NONBLOCK keeps the open from hanging if the path has become a FIFO since stat(), and
    // O_CLOEXEC keeps the descriptor out of programs started meanwhile.
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return unreadable(errnoText(errno));
    struct stat opened{};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_ino != st.st_ino) {
        ::close(fd);
        return unreadable(QStringLiteral("it changed while it was looked at"));
    }
    QByteArray bytes;
    // The spare byte reveals growth: a file of 100 bytes gets a buffer of 101, and filling it
    // means that more was there than stat() reported. A file that shrank ends the loop with a read
    // of 0 and is cut to what arrived.
    bytes.resize(qsizetype(st.st_size) + 1);
    qsizetype total = 0;
    for (;;) {
        const ssize_t n = ::read(fd, bytes.data() + total, size_t(bytes.size() - total));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            // Saved first, because close() may overwrite errno.
            const int error = errno;
            ::close(fd);
            return unreadable(errnoText(error));
        }
        total += n;
        if (n == 0 || total == bytes.size())
            break;
    }
    ::close(fd);
    if (total > st.st_size)
        return damaged(QStringLiteral("it grew while it was read"));
    bytes.truncate(total);
    const QString problem = contentProblem(bytes);
    return problem.isEmpty() ? SettingsFileState{QSettings::NoError, true, {}} : damaged(problem);
}
}

SettingsFileState CheckSettingsFile(const CString& path)
{
    if (path.isEmpty())
        return {};
    struct stat st{};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) {
        const int error = errno;
        if (error == ENOENT)
            return {};
        if (error == EACCES)
            return unreadable(QStringLiteral("a folder on its path cannot be entered"));
        if (error == ENOTDIR)
            return unreadable(QStringLiteral("a part of its path is not a folder"));
        return unreadable(errnoText(error));
    }
    const Signature signature = signatureOf(st);
    {
        QMutexLocker lock(&cacheLock());
        const auto it = cache().constFind(path);
        if (it != cache().constEnd() && it->signature == signature)
            return it->state;
    }
    const SettingsFileState state = examine(path, st);
    QMutexLocker lock(&cacheLock());
    // The signature was taken before the read, so a later change to the file shows as a mismatch
    // on the next call. The insert replaces the former entry of this path.
    cache().insert(path, {signature, state});
    return state;
}
