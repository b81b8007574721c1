#pragma once

#include "framework/Types.h"
#include "suite/registry/SettingsFile.h"

#include <QByteArray>
#include <QSettings>

#include <memory>

// The two hives of the settings store. The user's hive is the user scope of the program's
// settings (~/.config/Dastrow/Korvane.ini). The machine hive is one file whose path is fixed
// when the program is built (MachineSettingsFile, by default /etc/xdg/Dastrow/Korvane.ini),
// never taken from the environment: the rights policy and the audit database it names must
// not be moved by the user they watch. The program only reads it; an administrator writes it.
enum HKEY : int { HKEY_CURRENT_USER = 1, HKEY_LOCAL_MACHINE = 2 };

// One key of the settings store, on QSettings in INI format (organisation "Dastrow",
// application "Korvane").
//
// Key paths are written with backslashes, "Mevrick\\Settings"; a leading backslash changes
// nothing ("\\DataSetList\\DataSetListDlg" is the same as "DataSetList\\DataSetListDlg"). Each
// path segment is a QSettings group. Names are case-sensitive.
//
// A key exists when its group holds a value or a sub-key, or when it was created by Open with
// create set (an empty created key keeps a marker value so that it still exists afterwards).
// Opening without create fails for a missing key and never creates it; reading never writes.
//
// Values are kept as text in the INI file:
//   int and DWORD  decimal text; both read any 32-bit value, as the registry's DWORD does
//                  (-1 written as int reads back as DWORD 4294967295)
//   double         the shortest text that reads back to the same double ("0.1", "1e-300")
//   string         text
//   binary         QSettings' @ByteArray(...) form
// A Query... answers false when the value is missing or cannot be read as the asked type; a
// Set... answers false when the value could not be written (machine hive, damaged or
// unwritable file). A file that is not clean (SettingsFile.h) is never written, so nothing in
// it is lost. A machine hive that exists but is not clean opens no key at all: what it says
// cannot be known, so nothing is read from it.
class CKRegKey
{
public:
    CKRegKey();
    CKRegKey(HKEY hive, const CString& path, BOOL create = false);
    ~CKRegKey();
    CKRegKey(const CKRegKey&) = delete;
    CKRegKey& operator=(const CKRegKey&) = delete;

    BOOL Open(HKEY hive, const CString& path, BOOL create = false);
    void Close();
    BOOL IsOpen() const { return m_settings != nullptr; }
    HKEY Hive() const { return m_hive; }
    CString Path() const { return m_group; }   // the QSettings group, "Mevrick/Settings"

    static BOOL Exists(HKEY hive, const CString& path);

    BOOL HasValue(const CString& name) const;
    BOOL QueryInt(const CString& name, int& value) const;
    BOOL QueryDWORD(const CString& name, DWORD& value) const;
    BOOL QueryDouble(const CString& name, double& value) const;
    BOOL QueryString(const CString& name, CString& value) const;
    BOOL QueryBinary(const CString& name, QByteArray& value) const;

    BOOL SetInt(const CString& name, int value);
    BOOL SetDWORD(const CString& name, DWORD value);
    BOOL SetDouble(const CString& name, double value);
    BOOL SetString(const CString& name, const CString& value);
    BOOL SetBinary(const CString& name, const QByteArray& value);
    BOOL DeleteValue(const CString& name);

    // The same operations under the names the program's callers use.
    BOOL ReadInt(const CString& name, int& value) const { return QueryInt(name, value); }
    BOOL ReadDWORD(const CString& name, DWORD& value) const { return QueryDWORD(name, value); }
    BOOL ReadDouble(const CString& name, double& value) const { return QueryDouble(name, value); }
    BOOL ReadStr(const CString& name, CString& value) const { return QueryString(name, value); }
    BOOL ReadBinary(const CString& name, QByteArray& value) const { return QueryBinary(name, value); }
    BOOL WriteInt(const CString& name, int value) { return SetInt(name, value); }
    BOOL WriteDWORD(const CString& name, DWORD value) { return SetDWORD(name, value); }
    BOOL WriteDouble(const CString& name, double value) { return SetDouble(name, value); }
    BOOL WriteStr(const CString& name, const CString& value) { return SetString(name, value); }
    BOOL WriteBinary(const CString& name, const QByteArray& value) { return SetBinary(name, value); }

    // Why the last Open, Query or Set failed; empty after a success.
    CString ErrorText() const { return m_error; }

    // The state of a hive's file: QSettings::FormatError when the file is damaged (the program
    // then tells the user; writes are refused), AccessError when it cannot be read.
    static QSettings::Status HiveStatus(HKEY hive);
    static SettingsFileState HiveState(HKEY hive);
    static CString HiveFileName(HKEY hive);

    // The machine hive's file: the path set when the program was built (the CMake cache
    // variable MEVRICK_MACHINE_SETTINGS), unless this process replaced it. Only code linked
    // into the process can replace it (test fixtures do); an empty path restores the built one.
    static CString MachineSettingsFile();
    static void SetMachineSettingsFile(const CString& path);
    // Why the machine settings file exists but cannot be used, as a sentence naming it; empty
    // when it can be used or there is none.
    static CString MachineSettingsProblem();

    // The group for a key path: backslashes and slashes to "/", empty segments dropped.
    static CString GroupForPath(const CString& path);

private:
    BOOL Write(const CString& name, const QVariant& value);
    bool ValidName(const CString& name) const;
    bool ReadScalarText(const CString& name, QString& text) const;
    bool Fail(const QString& why) const;

    std::unique_ptr<QSettings> m_settings;
    HKEY m_hive = HKEY_CURRENT_USER;
    CString m_group;
    mutable CString m_error;
};

// A QSettings on one hive, fallbacks off: the user's hive never shows the machine's values.
std::unique_ptr<QSettings> OpenHiveSettings(HKEY hive);
