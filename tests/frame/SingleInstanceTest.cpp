/*
 * Checks where the program puts the socket that lets a second start reach the first, and when it
 * refuses to use one. The fixture leaves the program without a runtime folder, so the socket name
 * falls back to a folder per user under a shared temporary folder. The tests then vary the owner,
 * mode and kind of that folder, and finally let a process of another user listen on the socket to
 * see whether a file path is sent to it.
 */
#include "frame/CSingleInstance.h"

#include "support/ChildProcess.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <grp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A user without a runtime folder ($XDG_RUNTIME_DIR unset), whose temporary folder is shared.
class SingleInstanceTest : public ::testing::Test
{
protected:
    // The old values are saved before the environment is changed, so that TearDown has them to put
    // back. The explicit chmod is needed because mkpath is subject to the umask; 01777 is the
    // usual mode of a shared temporary folder.
    void SetUp() override
    {
        m_oldRuntime = qgetenv("XDG_RUNTIME_DIR");
        m_oldTmp = qgetenv("TMPDIR");
        qunsetenv("XDG_RUNTIME_DIR");
        m_tmp = env.path("tmp");
        QDir().mkpath(m_tmp);
        chmod(QFile::encodeName(m_tmp), 01777);
        qputenv("TMPDIR", QFile::encodeName(m_tmp));
    }
    void TearDown() override
    {
        qputenv("XDG_RUNTIME_DIR", m_oldRuntime);
        if (m_oldTmp.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", m_oldTmp);
    }
    // Spells out the expected folder independently of the program: user 1000 gets mevrick-1000
    // inside m_tmp.
    QString OwnFolder() const { return m_tmp + QString("/mevrick-%1").arg(geteuid()); }

    TestEnvironment env;
    QString m_tmp;
    QByteArray m_oldRuntime, m_oldTmp;
};

TEST_F(SingleInstanceTest, WithoutARuntimeFolderTheSocketLivesInAPrivateFolderOfOurOwn)
{
    // Asking for the name also creates the folder, which is why lstat can find it before any
    // server exists.
    const QString name = CSingleInstance::DefaultName();
    EXPECT_EQ(name, OwnFolder() + QString("/mevrick-%1.socket").arg(geteuid()));
    struct stat st{};
    // lstat describes a link itself and does not follow it, so a link to a folder would fail the
    // S_ISDIR check.
    ASSERT_EQ(lstat(QFile::encodeName(OwnFolder()), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(st.st_uid, geteuid());
    CSingleInstance server(name);
    EXPECT_TRUE(server.Listen([](DWORD, const QByteArray&) { return true; }));
}

TEST_F(SingleInstanceTest, AFolderSomeoneElseCouldWriteInIsNotUsed)
{
    struct Case
    {
        const char* what;
        std::function<bool()> make;   // false: cannot be made here
    };
    // Each entry prepares an unsuitable folder at the very path the program would choose. The last
    // one needs the right to change a file's owner.
    const Case cases[] = {
        {"a folder open to everyone", [&] { return QDir().mkpath(OwnFolder()) && chmod(QFile::encodeName(OwnFolder()), 0777) == 0; }},
        {"a link to a folder elsewhere",
         [&] {
             const QString elsewhere = m_tmp + "/elsewhere";
             return QDir().mkpath(elsewhere) && QFile::link(elsewhere, OwnFolder());
         }},
        {"a folder of another user",
         [&] { return child::CanRunAsOtherUser() && QDir().mkpath(OwnFolder()) && chmod(QFile::encodeName(OwnFolder()), 0700) == 0
                      && chown(QFile::encodeName(OwnFolder()), child::kOtherUid, child::kOtherUid) == 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A link left by the previous case is removed as a file first, so the recursive removal
        // does not walk through it into its target.
        QFile::remove(OwnFolder());
        QDir(OwnFolder()).removeRecursively();
        if (!c.make()) {
            std::cout << "[ SKIPPED  ] " << c.what << ": needs the superuser to make" << std::endl;
            continue;
        }
        // Refusal shows as an empty name; a server given that name does not listen, and a
        // hand-over has nowhere to go.
        EXPECT_EQ(CSingleInstance::DefaultName(), QString());
        CSingleInstance server(CSingleInstance::DefaultName());
        EXPECT_FALSE(server.Listen([](DWORD, const QByteArray&) { return true; }));
        EXPECT_FALSE(CSingleInstance::HandOver(env.path("m.pmd")));
    }
    // A runtime folder others may enter is passed over for the private one.
    const QString shared = env.path("shared-run");
    QDir().mkpath(shared);
    chmod(QFile::encodeName(shared), 0755);
    QDir(OwnFolder()).removeRecursively();
    QFile::remove(OwnFolder());
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(shared));
    EXPECT_TRUE(CSingleInstance::DefaultName().startsWith(OwnFolder() + "/"));
}

TEST_F(SingleInstanceTest, ASecondStartSendsNothingToAProgramOfAnotherUser)
{
    if (!child::CanRunAsOtherUser())
        GTEST_SKIP() << "a server of another user needs the superuser to start it";
    // Another user listens where this user's program would: a folder both can write in.
    chmod(QFile::encodeName(env.root()), 0755);
    const QString name = m_tmp + "/squatted.socket";
    // The pipe tells the parent that the child is listening, so the hand-over does not start too
    // early.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t squatter = fork();
    ASSERT_GE(squatter, 0);
    if (squatter == 0) {
        close(ready[0]);
        // Groups are dropped before the user id, because after setuid the process no longer has
        // the right to change them.
        if (setgroups(0, nullptr) != 0 || setgid(child::kOtherUid) != 0 || setuid(child::kOtherUid) != 0)
            _exit(child::kCannot);
        const int server = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray path = QFile::encodeName(name);
        memcpy(address.sun_path, path.constData(), size_t(path.size()));
        if (bind(server, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(server, 1) != 0)
            _exit(child::kCannot);
        write(ready[1], "r", 1);
        const int peer = accept(server, nullptr, nullptr);
        send(peer, "\1", 1, MSG_NOSIGNAL);   // "taken", whatever comes
        pollfd wait{peer, POLLIN, 0};
        char buffer[256];
        // A timeout, or a peer that closes without writing, gives 0 and so exit status 0; any byte
        // received gives 1.
        const ssize_t got = poll(&wait, 1, 3000) > 0 ? read(peer, buffer, sizeof buffer) : 0;
        _exit(got > 0 ? 1 : 0);   // 1: the path reached another user
    }
    // With its own copy of the write end closed, the parent's read returns 0 if the child exits
    // early, instead of blocking.
    close(ready[1]);
    char r = 0;
    ASSERT_EQ(read(ready[0], &r, 1), 1) << "the other user's server did not start";
    EXPECT_FALSE(CSingleInstance::HandOver(env.path("secret/method.pmd"), name, 3000));
    int status = 0;
    ASSERT_EQ(waitpid(squatter, &status, 0), squatter);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the method's path went to another user's program";
}

}
