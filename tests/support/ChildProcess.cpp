/*
 * Runs a test's work in a forked child, so that a changed user or a private mount ends with that
 * child. RunAsOtherUser and RunOnSmallDisk wrap the work in a set-up step and pass it to Run,
 * which turns the child's end into one number. If the set-up fails, the work is not called and
 * kCannot comes back.
 */
#include "support/ChildProcess.h"

#include <QByteArray>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace child {

int Run(const std::function<int()>& work)
{
    const pid_t pid = fork();
    if (pid < 0)
        return kCannot;
    // Only the low eight bits of the code reach the parent, so work must answer 0 to 255; 256
    // would arrive as 0.
    if (pid == 0)
        _exit(work());   // no destructors: the parent's objects are the parent's
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    // A child ended by signal 11 gives 139.
    return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

bool CanRunAsOtherUser() { return geteuid() == 0; }

int RunAsOtherUser(const std::function<int()>& work)
{
    if (!CanRunAsOtherUser())
        return kCannot;
    return Run([&] {
        // The user is changed last, because without the superuser's id the process may no longer
        // change its groups.
        if (setgroups(0, nullptr) != 0 || setgid(kOtherUid) != 0 || setuid(kOtherUid) != 0)
            return kCannot;
        return work();
    });
}

namespace {
bool writeText(const char* path, const QByteArray& text)
{
    const int fd = open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = write(fd, text.constData(), size_t(text.size())) == text.size();
    close(fd);
    return ok;
}

// A mount namespace of this process alone, where mounts do not reach the rest of the system.
bool privateMounts()
{
    if (geteuid() == 0)
        return unshare(CLONE_NEWNS) == 0 && mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    // Both ids are read before unshare; in the new user namespace they show as the overflow id
    // until the maps are written.
    const uid_t uid = geteuid();
    const gid_t gid = getegid();
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
        return false;
    // The kernel accepts a gid_map from an ordinary user only after setgroups is denied.
    writeText("/proc/self/setgroups", "deny");
    return writeText("/proc/self/uid_map", QByteArray::number(uid) + ' ' + QByteArray::number(uid) + " 1")
           && writeText("/proc/self/gid_map", QByteArray::number(gid) + ' ' + QByteArray::number(gid) + " 1")
           && mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}
}

int RunOnSmallDisk(const QString& folder, qint64 bytes, const std::function<int()>& work)
{
    return Run([&] {
        const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0700";
        if (!privateMounts() || mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, options.constData()) != 0)
            return kCannot;
        return work();
    });
}

void FillDisk(const QString& folder)
{
    const QByteArray path = QFile::encodeName(folder + "/filler");
    const int fd = open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    const QByteArray block(4096, 'x');
    while (write(fd, block.constData(), size_t(block.size())) > 0) {
    }
    // A full block may fail while some bytes are still free; single bytes use up that rest.
    while (write(fd, block.constData(), 1) > 0) {
    }
    close(fd);
}

}
