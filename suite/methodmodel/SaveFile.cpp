/*
 * Replaces a file by way of a temporary in the same folder, so that the path names either the old
 * content or the complete new one. The calls run open, then writes, then commit, and the
 * temporary's name and descriptor carry the state between them. A failing step records the error,
 * drops the temporary and leaves the descriptor at -1, so that later writes and commits return
 * false and the first error stays readable.
 */
#include "suite/methodmodel/SaveFile.h"

#include "suite/methodmodel/MethodTypes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const QString kMark = QStringLiteral(".mevrick-save-");
constexpr int kRandomLength = 6;

QByteArray native(const QString& path) { return QFile::encodeName(path); }

// The file a link names, followed as far as it goes; the path itself otherwise.
QString resolvedTarget(const QString& path)
{
    // Renaming over a link would replace the link and not the file it names. A chain of up to 126
    // links is resolved; a longer one, such as a loop, gives the path back unchanged.
    QFileInfo info(path);
    int depth = 128;
    while (--depth > 0 && info.isSymLink())
        info.setFile(info.symLinkTarget());
    return depth > 0 ? info.filePath() : path;
}

QString randomPart()
{
    // sizeof counts the closing null, so the bound is 62 and the index runs from 0 to 61.
    static const char alphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString out;
    for (int i = 0; i < kRandomLength; ++i)
        out += QLatin1Char(alphabet[QRandomGenerator::global()->bounded(int(sizeof alphabet - 1))]);
    return out;
}

// "<name>.mevrick-save-XXXXXX", the name shortened when the whole would be too long for the
// file system.
QString temporaryName(const QString& fileName)
{
    // The limit counts encoded bytes, not characters, so the whole name is encoded anew after each
    // cut. With a limit of 255, the mark's 14 bytes and the 6 random ones leave 235 for the name.
    QString name = fileName;
    while (!name.isEmpty() && native(name + kMark + randomPart()).size() > NAME_MAX)
        name.chop(1);
    return name + kMark + randomPart();
}

// A rename is a change to the folder, so the folder needs its own sync to keep it through a power
// loss. Failure is ignored because the new file is already in place.
void syncFolder(const QString& folder)
{
    const int fd = ::open(native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}
}

SaveFile::SaveFile(const CString& path) : m_target(resolvedTarget(path)) {}

SaveFile::~SaveFile()
{
    discard();
}

bool SaveFile::fail(int error, const QString& doing, bool creating)
{
    const QString reason = QString::fromLocal8Bit(std::strerror(error));
    if (error == ENOSPC || error == EDQUOT) {
        m_error = FILE_ERROR_DISK_FULL;
        m_errorText = QStringLiteral("the disk is full (%1 while %2)").arg(reason, doing);
    } else if (creating) {
        m_error = FILE_ERROR_CANNOT_WRITE;
        m_errorText = QStringLiteral("%1 while %2").arg(reason, doing);
    } else {
        m_error = FILE_ERROR_WRITE_FAILED;
        m_errorText = QStringLiteral("%1 while %2").arg(reason, doing);
    }
    discard();
    return false;
}

void SaveFile::discard()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        // Guards against a second close, as when the destructor runs after a failure: the number
        // may by then belong to another file.
        m_fd = -1;
    }
    if (!m_temporary.isEmpty()) {
        ::unlink(native(m_temporary).constData());
        m_temporary.clear();
    }
}

bool SaveFile::open()
{
    const QFileInfo target(m_target);
    const QString folder = target.absolutePath();
    RemoveStaleTemporaries(folder);
    struct stat existing{};
    // The mask drops the file type and keeps the permission bits, so 0100644 becomes 0644.
    m_mode = ::stat(native(m_target).constData(), &existing) == 0 ? int(existing.st_mode & 07777) : -1;
    // A new file gets the permissions the user's umask gives; one that replaces a file is
    // closed to others until it has taken that file's permissions.
    const mode_t mode = m_mode < 0 ? 0666 : 0600;
    // O_EXCL refuses a name that exists, and only that error earns another random name; a
    // different one would recur, so it ends the save.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString candidate = QDir(folder).filePath(temporaryName(target.fileName()));
        m_fd = ::open(native(candidate).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
        if (m_fd >= 0) {
            m_temporary = candidate;
            // Held until the save ends, so that another save sees this temporary is alive.
            ::flock(m_fd, LOCK_EX | LOCK_NB);
            return true;
        }
        if (errno != EEXIST)
            return fail(errno, QStringLiteral("creating a file in %1").arg(QDir::toNativeSeparators(folder)), true);
    }
    return fail(EEXIST, QStringLiteral("creating a file in %1").arg(QDir::toNativeSeparators(folder)), true);
}

bool SaveFile::write(const char* data, size_t size)
{
    if (m_fd < 0)
        return false;
    // The system may take fewer bytes than offered: if 4 of 10 are taken, the next round offers
    // the other 6. An interrupted call is repeated with nothing advanced.
    while (size > 0) {
        const ssize_t n = ::write(m_fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return fail(errno, QStringLiteral("writing"));
        data += n;
        size -= size_t(n);
    }
    return true;
}

bool SaveFile::commit()
{
    if (m_fd < 0)
        return false;
    // Permissions and content must be settled before the rename, since from then on the path shows
    // this file.
    if (m_mode >= 0 && ::fchmod(m_fd, mode_t(m_mode)) != 0)
        return fail(errno, QStringLiteral("setting the permissions"));
    if (::fsync(m_fd) != 0)
        return fail(errno, QStringLiteral("writing to the disk"));
    // The member is cleared before closing because a failed close may still have released the
    // descriptor, and discard must not close it again.
    const int fd = std::exchange(m_fd, -1);
    if (::close(fd) != 0)
        return fail(errno, QStringLiteral("closing"));
    if (::rename(native(m_temporary).constData(), native(m_target).constData()) != 0)
        return fail(errno, QStringLiteral("replacing the file"));
    // The temporary's name no longer exists; clearing it leaves the destructor nothing to remove.
    m_temporary.clear();
    syncFolder(QFileInfo(m_target).absolutePath());
    return true;
}

int SaveFile::RemoveStaleTemporaries(const CString& folder)
{
    // Stricter than the wildcard below: "a.mevrick-save-abc" matches the wildcard but is kept,
    // having three characters after the mark and not six.
    static const QRegularExpression ours(QStringLiteral("\\.mevrick-save-[A-Za-z0-9]{%1}$").arg(kRandomLength));
    int removed = 0;
    const QDir dir(folder);
    for (const QString& name : dir.entryList({QStringLiteral("*") + kMark + QStringLiteral("*")},
                                             QDir::Files | QDir::Hidden | QDir::System)) {
        if (!ours.match(name).hasMatch())
            continue;
        const QByteArray path = native(dir.filePath(name));
        // O_NONBLOCK keeps a pipe of such a name from stalling the open, and O_NOFOLLOW makes a
        // link fail here.
        const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat st{};
        // Only files of this user that no live save holds.
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid()
            && ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::unlink(path.constData()) == 0)
            ++removed;
        ::close(fd);
    }
    return removed;
}
