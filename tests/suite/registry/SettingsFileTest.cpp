/*
 * Writes settings files byte by byte and checks what CKRegKey makes of them, with
 * HKEY_CURRENT_USER backed by the user's file and HKEY_LOCAL_MACHINE by the machine-wide one. A
 * test puts content at a path TestEnvironment gives, asks HiveStatus for NoError, FormatError or
 * AccessError, and then usually tries a key, which must not open or take a value when the file is
 * damaged or unreadable. The path of the machine file is state of the whole process, changed
 * through SetMachineSettingsFile.
 */
#include "suite/registry/CKRegKey.h"

#include "support/ChildProcess.h"
#include "support/FileBytes.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// gtest allows ASSERT_TRUE only in a function returning void. A failed write ends this helper, and
// the calling test still goes on.
void writeFile(const QString& path, const QByteArray& bytes) { ASSERT_TRUE(WriteBytes(path, bytes)); }

// Little-endian UTF-16 behind its byte order mark: the low byte of each code unit goes first, so
// '[' (0x5b) becomes 5b 00.
QByteArray utf16(const QString& text)
{
    QByteArray out("\xff\xfe");
    for (QChar c : text) {
        out.append(char(c.unicode() & 0xff));
        out.append(char(c.unicode() >> 8));
    }
    return out;
}

struct Damage
{
    // Passed to SCOPED_TRACE, so a failure inside a loop names the entry it came from.
    const char* what;
    // The entry with NULs states its length of 33 bytes, because a plain C string would end at the
    // first NUL. The Latin-1 literal is split before "e", which the compiler would otherwise read
    // as a further digit of the hex escape.
    QByteArray bytes;
};

// Damage of the kinds a crash, a bad copy or an editor leaves; Qt's own parser reads most of
// them as a few odd keys without complaint.
const Damage kDamage[] = {
    {"binary garbage", QByteArray::fromHex("7f454c4602010100000000000000000003003e00010000009a3c")},
    {"UTF-16 text", utf16("[Mevrick]\r\nSettings\\Warnings=5\r\n")},
    {"a NUL inside", QByteArray::fromRawData("[Mevrick]\nSettings\\Warnings=5\0\0\0\n", 33)},
    {"a line that is no value", "[Mevrick]\nSettings\\Warnings=5\nthis line was cut off\n"},
    {"an unterminated section", "[Mevrick]\nSettings\\Warnings=5\n[Mevr\n"},
    {"Latin-1 text", "[Mevrick]\nSettings\\Name=Gr\xfc\xdf" "e\n"},
};

class SettingsFileTest : public ::testing::Test
{
protected:
    TestEnvironment env;
};

TEST_F(SettingsFileTest, FilesQtWritesAndPeopleEditAreClean)
{
    {
        // The inner block ends the life of s before the status is asked; QSettings writes pending
        // changes when it is destroyed.
        auto s = env.userSettings();
        s->setValue("Mevrick/Settings/Warnings", 5);
        s->setValue("Mevrick/Settings/Name", QString::fromUtf8("Grüße, \"quoted\"\nsecond line"));
        s->setValue("Mevrick/Display/State", QByteArray("\x00\x01\xff", 3));
    }
    EXPECT_EQ(CKRegKey::HiveStatus(HKEY_CURRENT_USER), QSettings::NoError) << ReadBytes(env.userSettingsFile()).toStdString();
    // Mixes what hand editing produces: both comment signs, blank lines, spaces around '=' and LF
    // next to CRLF. None of it may count as damage.
    writeFile(env.systemSettingsFile(), "; written by the administrator\n\n[Compliance]\r\nDatabase = /srv/audit.sqlite\r\n# trailing comment\n");
    EXPECT_EQ(CKRegKey::HiveStatus(HKEY_LOCAL_MACHINE), QSettings::NoError);
    EXPECT_TRUE(CKRegKey(HKEY_LOCAL_MACHINE, "Compliance").IsOpen());
}

TEST_F(SettingsFileTest, ADamagedUserFileIsNeverWritten)
{
    for (const Damage& d : kDamage) {
        SCOPED_TRACE(d.what);
        writeFile(env.userSettingsFile(), d.bytes);
        EXPECT_EQ(CKRegKey::HiveStatus(HKEY_CURRENT_USER), QSettings::FormatError);
        EXPECT_FALSE(CKRegKey::HiveState(HKEY_CURRENT_USER).reason.isEmpty());
        CKRegKey key;
        // Refusal may come from Open or from SetDWORD; the byte comparison below then shows that
        // neither attempt touched the file.
        EXPECT_FALSE(key.Open(HKEY_CURRENT_USER, "Mevrick\\Settings", true) && key.SetDWORD("Warnings", 7));
        EXPECT_EQ(ReadBytes(env.userSettingsFile()), d.bytes);
    }
}

TEST_F(SettingsFileTest, DamagedMachineSettingsOpenNoKey)
{
    for (const Damage& d : kDamage) {
        SCOPED_TRACE(d.what);
        // A well-formed Compliance section stands before the damage, so the key could be found by
        // a reader that stops at the first bad line. The damage has to make the whole file
        // unusable.
        writeFile(env.systemSettingsFile(), QByteArray("[Compliance]\nAuditTrail=off\n") + d.bytes);
        EXPECT_EQ(CKRegKey::HiveStatus(HKEY_LOCAL_MACHINE), QSettings::FormatError);
        CKRegKey key;
        EXPECT_FALSE(key.Open(HKEY_LOCAL_MACHINE, "Compliance"));
        EXPECT_TRUE(key.ErrorText().contains(env.systemSettingsFile())) << key.ErrorText().toStdString();
        EXPECT_FALSE(CKRegKey::Exists(HKEY_LOCAL_MACHINE, "Compliance"));
    }
}

TEST_F(SettingsFileTest, AMachineFileThatCannotBeReadIsAnAccessError)
{
    const QString file = env.systemSettingsFile();
    struct Case
    {
        const char* what;
        std::function<void()> make;
    };
    const Case cases[] = {
        {"a folder where the file should be", [&] { QDir().mkpath(file); }},
        {"a file where a folder should be",
         [&] {
             writeFile(env.root() + "/blocked", "x");
             CKRegKey::SetMachineSettingsFile(env.root() + "/blocked/Korvane.ini");
         }},
        {"a FIFO, which a reader would wait on forever", [&] { ASSERT_EQ(mkfifo(QFile::encodeName(file), 0600), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty folder and the usual path: the first leaves a directory
        // at that path, which would make mkfifo fail, and the second points CKRegKey elsewhere.
        // The reset therefore comes before make().
        QDir(env.root() + "/etc").removeRecursively();
        QDir().mkpath(env.root() + "/etc/Dastrow");
        CKRegKey::SetMachineSettingsFile(file);
        c.make();
        EXPECT_EQ(CKRegKey::HiveStatus(HKEY_LOCAL_MACHINE), QSettings::AccessError);
        EXPECT_FALSE(CKRegKey(HKEY_LOCAL_MACHINE, "Compliance").IsOpen());
    }
}

TEST_F(SettingsFileTest, AMachineFileOfAnotherOwnerWithMode0600CannotBeRead)
{
    // The administrator's file, closed to everyone else: the reading user is someone else.
    writeFile(env.systemSettingsFile(), "[Security]\nPolicyFile=/etc/rights.json\n");
    ASSERT_TRUE(QFile::setPermissions(env.systemSettingsFile(), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    int code = 0;
    if (child::CanRunAsOtherUser()) {
        // The test runs as the superuser, who owns the file: the reader is another user.
        chmod(QFile::encodeName(env.root()), 0755);
        // Another user needs search permission on each folder down to the file. With the folders
        // open, the refusal can come only from the file's own mode 0600.
        for (const char* folder : {"/etc", "/etc/Dastrow"})
            chmod(QFile::encodeName(env.root() + folder), 0755);
        // The reader's verdict comes back as a number, 0 for the expected refusal and 1 otherwise,
        // with kCannot kept apart for a user switch that was not possible.
        code = child::RunAsOtherUser([] {
            return CKRegKey::HiveStatus(HKEY_LOCAL_MACHINE) == QSettings::AccessError
                           && !CKRegKey(HKEY_LOCAL_MACHINE, "Security").IsOpen()
                       ? 0
                       : 1;
        });
    } else {
        // Not the superuser: a file of this user with no read permission is the same condition.
        ASSERT_TRUE(QFile::setPermissions(env.systemSettingsFile(), QFileDevice::Permissions()));
        code = CKRegKey::HiveStatus(HKEY_LOCAL_MACHINE) == QSettings::AccessError ? 0 : 1;
    }
    ASSERT_NE(code, child::kCannot) << "another user cannot be had here";
    EXPECT_EQ(code, 0);
}

TEST_F(SettingsFileTest, TheMachineFileIsTheBuiltOneUnlessThisProcessReplacesIt)
{
    const QString built = [] {
        CKRegKey::SetMachineSettingsFile(QString());
        return CKRegKey::MachineSettingsFile();
    }();
    EXPECT_TRUE(QFileInfo(built).isAbsolute()) << built.toStdString();
    // With the replacement taken back, the hive must name the same path that MachineSettingsFile
    // reports.
    EXPECT_EQ(CKRegKey::HiveFileName(HKEY_LOCAL_MACHINE), built);
    // What the environment says of configuration folders does not move it.
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(env.root() + "/etc"));
    EXPECT_EQ(CKRegKey::HiveFileName(HKEY_LOCAL_MACHINE), built);
    // The variable belongs to the process and would reach later tests. The EXPECT above does not
    // end the test, so this line runs even when it fails.
    qunsetenv("XDG_CONFIG_DIRS");
}

}
