/*
 * Exercises CKRegKey, which offers registry-style keys and typed values on top of settings files,
 * one for the user's hive and one for the machine's. The tests work from both ends: they write
 * through a key and inspect the file, or prepare the file and read it through a key. That pins
 * down the stored form as well as the interface. They also fix what must fail, and that a failed
 * call leaves the output variable or the file as it was.
 */
#include "suite/registry/CKRegKey.h"

#include "support/FileBytes.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

// A failed ASSERT leaves this helper but not the test that called it; the test is still marked as
// failed.
void writeFile(const QString& path, const QByteArray& bytes) { ASSERT_TRUE(WriteBytes(path, bytes)); }

class CKRegKeyTest : public ::testing::Test
{
protected:
    // GoogleTest builds a new fixture for each test, so settings written by one test go through an
    // environment of its own.
    TestEnvironment env;
};

TEST_F(CKRegKeyTest, OpeningOrReadingAMissingKeyCreatesNothing)
{
    CKRegKey key;
    // Without a third argument Open looks for an existing key and does not make one.
    EXPECT_FALSE(key.Open(HKEY_CURRENT_USER, "Mevrick\\Settings"));
    EXPECT_FALSE(key.IsOpen());
    EXPECT_FALSE(key.ErrorText().isEmpty());
    // The 7 is a marker: a failed query must leave the variable alone, so a caller can put its
    // default there beforehand.
    int value = 7;
    EXPECT_FALSE(key.QueryInt("Warnings", value));
    EXPECT_EQ(value, 7);
    EXPECT_FALSE(CKRegKey::Exists(HKEY_CURRENT_USER, "Mevrick\\Settings"));
    EXPECT_FALSE(QFileInfo::exists(env.userSettingsFile()));
}

TEST_F(CKRegKeyTest, ACreatedEmptyKeyExistsAndLeadingBackslashNamesTheSameKey)
{
    {
        // Passing true creates the key. It holds no value, so its existence has to be recorded in
        // some other way than by a value written here. The block ends this key object before the
        // lookups below.
        CKRegKey key(HKEY_CURRENT_USER, "\\DataSetList\\DataSetListDlg", true);
        ASSERT_TRUE(key.IsOpen()) << key.ErrorText().toStdString();
    }
    EXPECT_TRUE(CKRegKey::Exists(HKEY_CURRENT_USER, "DataSetList\\DataSetListDlg"));
    // Creating a nested key makes its parent exist too.
    EXPECT_TRUE(CKRegKey::Exists(HKEY_CURRENT_USER, "DataSetList"));
    CKRegKey again;
    // A forward slash separates key names just as a backslash does.
    ASSERT_TRUE(again.Open(HKEY_CURRENT_USER, "DataSetList/DataSetListDlg"));
    ASSERT_TRUE(again.SetString("Selected Name", "Study A"));
    EXPECT_EQ(env.userSettings()->value("DataSetList/DataSetListDlg/Selected Name").toString(), "Study A");

    // The key stays when its last value goes, as a registry key does.
    ASSERT_TRUE(again.DeleteValue("Selected Name"));
    EXPECT_FALSE(again.HasValue("Selected Name"));
    EXPECT_TRUE(CKRegKey::Exists(HKEY_CURRENT_USER, "DataSetList\\DataSetListDlg"));
}

TEST_F(CKRegKeyTest, ValuesRoundTripThroughTheFileExactly)
{
    // These need full precision or sit at the limits: 1/3 has no short decimal form, and
    // denorm_min and max are the smallest and largest positive doubles.
    const double doubles[] = {0.1, 1.0 / 3.0, -2.5e-300, std::numeric_limits<double>::denorm_min(),
                              std::numeric_limits<double>::max(), 123456789.123456789, 0.0};
    // Commas, semicolons, equals signs, quotes, backslashes and a leading @ have a meaning in
    // QSettings' INI format, so each must be escaped on writing to come back as plain text.
    const QString texts[] = {"", "plain", "a, b, c", "x = y; z", "@at start", "quote \" and \\ backslash",
                             QString::fromUtf8("Grüße µ ✓"), "two\nlines"};
    {
        CKRegKey key(HKEY_CURRENT_USER, "Mevrick\\Display Options\\Chro\\Labels", true);
        ASSERT_TRUE(key.IsOpen());
        ASSERT_TRUE(key.SetInt("IntMin", std::numeric_limits<int>::min()));
        ASSERT_TRUE(key.SetInt("IntMax", std::numeric_limits<int>::max()));
        ASSERT_TRUE(key.SetDWORD("DwordMax", 0xFFFFFFFFu));
        // The length is given because the data begins with a zero byte, at which a plain C string
        // would end.
        ASSERT_TRUE(key.SetBinary("Placement", QByteArray("\x00\x01\xff\x7f\x00\x00\x00\x80", 8)));
        for (int i = 0; i < int(std::size(doubles)); ++i)
            ASSERT_TRUE(key.SetDouble(QString("D%1").arg(i), doubles[i]));
        for (int i = 0; i < int(std::size(texts)); ++i)
            ASSERT_TRUE(key.SetString(QString("S%1").arg(i), texts[i]));
    }
    // Doubles are kept in their shortest exact form, readable by a person.
    EXPECT_TRUE(ReadBytes(env.userSettingsFile()).contains("D0=0.1\n"));

    CKRegKey key;
    ASSERT_TRUE(key.Open(HKEY_CURRENT_USER, "Mevrick\\Display Options\\Chro\\Labels"));
    int i32 = 0;
    DWORD u32 = 0;
    ASSERT_TRUE(key.QueryInt("IntMin", i32));
    EXPECT_EQ(i32, std::numeric_limits<int>::min());
    ASSERT_TRUE(key.ReadInt("IntMax", i32));
    EXPECT_EQ(i32, std::numeric_limits<int>::max());
    ASSERT_TRUE(key.QueryDWORD("DwordMax", u32));
    EXPECT_EQ(u32, 0xFFFFFFFFu);
    // One 32-bit value whichever way it is read, as the registry's DWORD.
    ASSERT_TRUE(key.QueryInt("DwordMax", i32));
    // The bits of 0xFFFFFFFF read as a signed int: 4294967295 - 2^32 = -1.
    EXPECT_EQ(i32, -1);
    QByteArray bytes;
    ASSERT_TRUE(key.QueryBinary("Placement", bytes));
    EXPECT_EQ(bytes, QByteArray("\x00\x01\xff\x7f\x00\x00\x00\x80", 8));
    for (int i = 0; i < int(std::size(doubles)); ++i) {
        double d = -1;
        ASSERT_TRUE(key.QueryDouble(QString("D%1").arg(i), d));
        // Comparing bytes is stricter than ==, which would take -0.0 for 0.0.
        EXPECT_EQ(std::memcmp(&d, &doubles[i], sizeof d), 0) << i;
    }
    for (int i = 0; i < int(std::size(texts)); ++i) {
        QString s;
        // The first text is empty and must still be found: an empty value is not a missing one.
        ASSERT_TRUE(key.ReadStr(QString("S%1").arg(i), s));
        EXPECT_EQ(s, texts[i]) << i;
    }
}

TEST_F(CKRegKeyTest, MissingOrWrongTypedValuesAreNotRead)
{
    // The file is written directly, to hold forms that the setters would not produce. In the INI
    // file a single backslash separates key from value name inside the section. TooBig is 2^32,
    // one above the largest DWORD, and TooSmall is one below the smallest int, so both fail as
    // integers but still read as doubles.
    writeFile(env.userSettingsFile(),
              "[Mevrick]\n"
              "Settings\\Text=abc\n"
              "Settings\\TooBig=4294967296\n"
              "Settings\\TooSmall=-2147483649\n"
              "Settings\\Blob=@ByteArray(xyz)\n"
              "Settings\\List=1, 2\n"
              "Settings\\Spaced= 12 \n");
    CKRegKey key;
    ASSERT_TRUE(key.Open(HKEY_CURRENT_USER, "Mevrick\\Settings"));
    // The integer column applies to QueryInt and QueryDWORD alike.
    struct Case { const char* name; bool intOk; bool doubleOk; bool stringOk; };
    const Case cases[] = {
        {"Missing", false, false, false}, {"Text", false, false, true},  {"TooBig", false, true, true},
        {"TooSmall", false, true, true},  {"Blob", false, false, false}, {"List", false, false, true},
        {"Spaced", true, true, true},
    };
    for (const Case& c : cases) {
        int i = 0;
        DWORD u = 0;
        double d = 0;
        QString s;
        EXPECT_EQ(bool(key.QueryInt(c.name, i)), c.intOk) << c.name;
        EXPECT_EQ(bool(key.QueryDWORD(c.name, u)), c.intOk) << c.name;
        EXPECT_EQ(bool(key.QueryDouble(c.name, d)), c.doubleOk) << c.name;
        EXPECT_EQ(bool(key.QueryString(c.name, s)), c.stringOk) << c.name;
    }
    QString s;
    ASSERT_TRUE(key.QueryString("List", s));
    // QSettings parses an unquoted comma as a list separator, so the string has to be put together
    // again from the parts.
    EXPECT_EQ(s, "1, 2");
    int i = 0;
    ASSERT_TRUE(key.QueryInt("Spaced", i));
    EXPECT_EQ(i, 12);
    QByteArray b;
    // Ordinary text is not handed out as bytes; compare Blob, which has the @ByteArray form and is
    // refused as a string.
    EXPECT_FALSE(key.QueryBinary("Text", b));
    // A separator in a value name would reach into another key.
    EXPECT_FALSE(key.QueryString("..\\Other", s));
    EXPECT_FALSE(key.SetInt("Sub/Value", 1));
}

TEST_F(CKRegKeyTest, TheMachineHiveIsReadOnly)
{
    // The value is planted through QSettings, since CKRegKey refuses to write to this hive. The
    // sync puts it on disk before the bytes are taken for the later comparison.
    env.systemSettings()->setValue("DataSetList/DataSetVals/Display Name", "Project");
    env.systemSettings()->sync();
    const QByteArray before = ReadBytes(env.systemSettingsFile());

    CKRegKey key;
    ASSERT_TRUE(key.Open(HKEY_LOCAL_MACHINE, "\\DataSetList\\DataSetVals"));
    QString word;
    ASSERT_TRUE(key.QueryString("Display Name", word));
    EXPECT_EQ(word, "Project");
    EXPECT_FALSE(key.SetString("Display Name", "Other"));
    EXPECT_FALSE(key.DeleteValue("Display Name"));
    EXPECT_FALSE(CKRegKey().Open(HKEY_LOCAL_MACHINE, "Mevrick\\New", true));
    // Equal bytes show that none of the refused calls touched the file.
    EXPECT_EQ(ReadBytes(env.systemSettingsFile()), before);

    // The user's hive does not show the machine's values.
    EXPECT_FALSE(CKRegKey::Exists(HKEY_CURRENT_USER, "DataSetList\\DataSetVals"));
}

TEST_F(CKRegKeyTest, AnUnwritableFileFailsTheWrite)
{
    // Root ignores permission bits; a regular file where the folder should be stops everyone.
    const QString blocker = env.path("blocker");
    writeFile(blocker, "not a folder");
    // setPath applies to QSettings objects made afterwards, so it must come before the key is
    // opened. With a regular file as the base folder, no settings file can be created beneath it.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, blocker);
    CKRegKey key;
    EXPECT_FALSE(key.Open(HKEY_CURRENT_USER, "Mevrick\\Settings", true));
    EXPECT_FALSE(key.ErrorText().isEmpty());
    EXPECT_EQ(ReadBytes(blocker), "not a folder");
}

TEST_F(CKRegKeyTest, ADamagedFileIsReadWhereItCanBeAndNeverOverwritten)
{
    // The unclosed section header and the line without an equals sign cause the format error,
    // while the value ahead of them can still be parsed.
    const QByteArray damaged = "[Mevrick]\nSettings\\Warnings=5\n[broken\ngarbage line\n";
    writeFile(env.userSettingsFile(), damaged);
    EXPECT_EQ(CKRegKey::HiveStatus(HKEY_CURRENT_USER), QSettings::FormatError);

    CKRegKey key;
    ASSERT_TRUE(key.Open(HKEY_CURRENT_USER, "Mevrick\\Settings"));
    DWORD mask = 0;
    ASSERT_TRUE(key.QueryDWORD("Warnings", mask));
    EXPECT_EQ(mask, 5u);
    // Rewriting the file from the parsed part would lose the lines that could not be parsed, so
    // the write is refused. Creating a key, as tried below, counts as a write as well.
    EXPECT_FALSE(key.SetDWORD("Warnings", 0));
    EXPECT_TRUE(key.ErrorText().contains("damaged"));
    EXPECT_FALSE(CKRegKey().Open(HKEY_CURRENT_USER, "Mevrick\\Other", true));
    EXPECT_EQ(ReadBytes(env.userSettingsFile()), damaged);
}

}
