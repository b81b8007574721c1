// Saving when the process dies half-way, when another save is at work beside it, and when the
// disk is full.
#include "FileFixture.h"
#include "MethodBuilders.h"

#include "suite/methodmodel/CProcMethod.h"
#include "suite/methodmodel/MethodStrings.h"
#include "suite/methodmodel/SaveFile.h"
#include "support/ChildProcess.h"

#include <QDir>

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Hidden and system files are listed as well, so a leftover cannot escape the checks by its name
// or type. Sorting by name lets the result be compared with a fixed list.
QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// The big method has to outgrow the limits the tests set, 300 KiB for a file and 512 KiB for a
// disk. Otherwise the save would finish and nothing would be tested.
class SaveFileTest : public MethodFileTest
{
protected:
    // A method of some megabytes, written in many pieces.
    static CProcMethod bigMethod() { return methodtest::fullMethod(200); }
};

// The old file must survive because new content goes to a temporary beside it first. A killed
// process cannot clean up, so that job falls to the next save into the folder.
TEST_F(SaveFileTest, ASaveKilledHalfWayKeepsTheOldFileAndTheNextSaveClearsItsTemporary)
{
    CProcMethod method = methodtest::fullMethod(1);
    method.FileName(path("m.pmd"));
    ASSERT_TRUE(method.SaveToDisk());
    const QByteArray before = readBytes(path("m.pmd"));
    // Files of the user's that only look alike stay.
    writeBytes(path("m.pmd.backup"), "the user's copy");
    writeBytes(path("notes.mevrick-save-abc"), "not ours");

    // The process is killed by a signal in the middle of writing (here: the file size limit).
    const int died = child::Run([&] {
        // The default action of SIGXFSZ also dumps core. A limit of 0 keeps a core file from being
        // written.
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        // The limit holds in the child process only, so the parent can save again below. The write
        // that passes 307200 bytes raises SIGXFSZ and ends the process on the spot, with no
        // destructor or error path run.
        const rlimit small{300 * 1024, 300 * 1024};
        setrlimit(RLIMIT_FSIZE, &small);
        CProcMethod big = bigMethod();
        big.FileName(path("m.pmd"));
        big.SaveToDisk();
        return 0;
    });
    // A death by signal comes back as 128 plus the signal number. A 0 would mean that the save
    // returned and the limit was not reached.
    ASSERT_EQ(died, 128 + SIGXFSZ) << "the save was meant to die half-way";
    EXPECT_EQ(readBytes(path("m.pmd")), before);
    const QStringList left = filesIn(path(""));
    // The four are m.pmd, the two lookalikes and the one temporary.
    ASSERT_EQ(left.size(), 4) << left.join(' ').toStdString();
    // A temporary is the target's name, the marker and exactly six letters or digits. That is why
    // notes.mevrick-save-abc, with three, is not taken for one.
    EXPECT_TRUE(left.filter(QRegularExpression("^m\\.pmd\\.mevrick-save-[A-Za-z0-9]{6}$")).size() == 1);

    method.Header().WriteDesc("saved again");
    ASSERT_TRUE(method.SaveToDisk());
    EXPECT_EQ(filesIn(path("")), QStringList({"m.pmd", "m.pmd.backup", "notes.mevrick-save-abc"}));
    // Read back from disk by a new object, so the text comes from the file and not from memory.
    EXPECT_EQ(CProcMethod(path("m.pmd"), 0).Header().ReadDesc(), "saved again");
}

TEST_F(SaveFileTest, ATemporaryOfASaveAtWorkIsLeftAlone)
{
    // Another process is saving into the same folder: it holds its temporary.
    const QString live = path("other.pmd.mevrick-save-Live01");
    // Two pipes keep the processes in step: go tells the parent that the lock is held, done tells
    // the child that it may leave.
    int go[2], done[2];
    ASSERT_EQ(pipe(go), 0);
    ASSERT_EQ(pipe(done), 0);
    const pid_t saver = fork();
    ASSERT_GE(saver, 0);
    if (saver == 0) {
        // Live01 has the six characters of a real temporary, so only the lock can protect this
        // file from removal.
        const int fd = open(QFile::encodeName(live).constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        // The lock is taken before the byte is sent. In the other order the parent could save
        // while the file still looked abandoned.
        flock(fd, LOCK_EX);
        write(go[1], "g", 1);
        char c;
        read(done[0], &c, 1);
        // _exit skips the destructors and exit handlers inherited from the parent, which would
        // otherwise act on the test's own objects. Ending the process also releases the lock.
        _exit(0);
    }
    char c = 0;
    ASSERT_EQ(read(go[0], &c, 1), 1);
    CProcMethod method = methodtest::fullMethod(1);
    method.FileName(path("m.pmd"));
    EXPECT_TRUE(method.SaveToDisk());
    EXPECT_TRUE(QFileInfo::exists(live));
    write(done[1], "d", 1);
    // Waiting for the child's end makes sure the lock is gone before the stale files are counted.
    waitpid(saver, nullptr, 0);
    // Once that save has gone, what it left is stale.
    EXPECT_EQ(SaveFile::RemoveStaleTemporaries(path("")), 1);
    EXPECT_FALSE(QFileInfo::exists(live));
}

TEST_F(SaveFileTest, AFullDiskIsSaidSoAndKeepsTheOldFile)
{
    const QString disk = env.path("small");
    QDir().mkpath(disk);
    // The checks run in a child process, so each failed step returns a number of its own, which
    // the last line spells out.
    const int code = child::RunOnSmallDisk(disk, 512 * 1024, [&] {
        CProcMethod method = methodtest::fullMethod(1);
        method.FileName(disk + "/m.pmd");
        if (!method.SaveToDisk())
            return 10;
        const QByteArray before = readBytes(disk + "/m.pmd");
        // The disk is filled only after the first save, so there is an old file to lose and no
        // room for a new one beside it.
        child::FillDisk(disk);
        CProcMethod big = bigMethod();
        big.FileName(disk + "/m.pmd");
        if (big.SaveToDisk())
            return 11;
        if (big.GetErrorCode() != FILE_ERROR_DISK_FULL)
            return 12;
        if (!MethodFileErrorText(big.GetErrorCode()).contains("The disk is full"))
            return 13;
        if (readBytes(disk + "/m.pmd") != before)
            return 14;
        // Unlike the killed process, this one lives on after the failed write and has to remove
        // its temporary itself. filler is what FillDisk leaves.
        if (filesIn(disk) != QStringList({"filler", "m.pmd"}))
            return 15;
        return 0;
    });
    // Not being able to mount is a matter of the machine, so the test is skipped rather than
    // failed.
    if (code == child::kCannot)
        GTEST_SKIP() << "a small file system cannot be mounted here (no superuser, no user namespaces)";
    EXPECT_EQ(code, 0) << "10 first save, 11 saved on a full disk, 12 another error code, 13 the text, 14 the old "
                          "file changed, 15 a file left behind";
}

}
