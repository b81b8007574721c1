/*
 * Serves registry-style keys from INI files: a key path becomes a QSettings group, and a value is
 * an entry in that group. Open picks the hive's file, makes sure that the group exists or creates
 * it, and leaves a QSettings that queries and setters use until Close. Number and text queries go
 * through ReadScalarText, and setters go through Write, which syncs to disk before it answers. A
 * failing Open, query or setter returns false and keeps its reason in m_error, which the next
 * successful one clears.
 */
#include "suite/registry/CKRegKey.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>

#include <limits>

namespace {
// Keeps an empty created key in existence; the program never names a value so.
const QString kCreatedMarker = QStringLiteral("_KeyCreated");

QString hiveName(HKEY hive)
{
    return hive == HKEY_LOCAL_MACHINE ? QStringLiteral("machine settings") : QStringLiteral("user settings");
}

// This is the test for a key's existence: a value or a sub-group is enough. The empty group stands
// for the root of the file, where any entry counts. beginGroup must be matched by endGroup,
// because the callers go on using the same QSettings with full keys.
bool groupHasContent(QSettings& settings, const QString& group)
{
    if (group.isEmpty())
        return !settings.allKeys().isEmpty();
    settings.beginGroup(group);
    const bool content = !settings.childKeys().isEmpty() || !settings.childGroups().isEmpty();
    settings.endGroup();
    return content;
}

QString& machineFileOverride()
{
    // A local static is constructed at the first call, so the override can be used even while
    // other statics are still being initialised.
    static QString path;
    return path;
}
}

CString CKRegKey::MachineSettingsFile()
{
    const QString& given = machineFileOverride();
    return given.isEmpty() ? QString::fromUtf8(MEVRICK_MACHINE_SETTINGS) : given;
}

void CKRegKey::SetMachineSettingsFile(const CString& path)
{
    // Keys already open keep the QSettings they were opened with; the new path counts from the
    // next opening or check.
    machineFileOverride() = path;
}

CString CKRegKey::MachineSettingsProblem()
{
    const SettingsFileState state = HiveState(HKEY_LOCAL_MACHINE);
    if (state.status == QSettings::NoError)
        return {};
    return QStringLiteral("The machine settings file \"%1\" cannot be used: %2.").arg(MachineSettingsFile(), state.reason);
}

std::unique_ptr<QSettings> OpenHiveSettings(HKEY hive)
{
    auto settings = hive == HKEY_LOCAL_MACHINE
                        ? std::make_unique<QSettings>(CKRegKey::MachineSettingsFile(), QSettings::IniFormat)
                        : std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                                      QStringLiteral("Dastrow"), QStringLiteral("Korvane"));
    settings->setFallbacksEnabled(false);
    return settings;
}

CKRegKey::CKRegKey() = default;

CKRegKey::CKRegKey(HKEY hive, const CString& path, BOOL create)
{
    Open(hive, path, create);
}

CKRegKey::~CKRegKey() = default;

CString CKRegKey::GroupForPath(const CString& path)
{
    // A run of separators of either kind splits once, so "\\A\\/B" gives "A/B". A path of
    // separators alone gives the empty group, the root.
    static const QRegularExpression separators(QStringLiteral("[\\\\/]+"));
    return path.split(separators, Qt::SkipEmptyParts).join(QLatin1Char('/'));
}

bool CKRegKey::Fail(const QString& why) const
{
    // m_error is mutable so that const queries can record a reason too; the constant false lets
    // callers fail in one return statement.
    m_error = why;
    return false;
}

BOOL CKRegKey::Open(HKEY hive, const CString& path, BOOL create)
{
    // Closing first means that a failed Open leaves the object closed instead of still on its
    // previous key.
    Close();
    m_error.clear();
    const QString group = GroupForPath(path);
    if (hive == HKEY_LOCAL_MACHINE) {
        const CString problem = MachineSettingsProblem();
        if (!problem.isEmpty())
            return Fail(problem);
    }
    auto settings = OpenHiveSettings(hive);
    // Only an unreadable file stops the opening here. A user file with a format error can still
    // open an existing key for reading, while Write and DeleteValue refuse it.
    if (settings->status() == QSettings::AccessError)
        return Fail(QStringLiteral("The %1 file \"%2\" cannot be read.").arg(hiveName(hive), settings->fileName()));
    if (!groupHasContent(*settings, group)) {
        if (!create)
            return Fail(QStringLiteral("The key \"%1\" does not exist in the %2.").arg(path, hiveName(hive)));
        // Write works on the members, so they are set before the marker is written. If that fails,
        // the settings are dropped again and IsOpen stays false; a missing key of the machine hive
        // ends this way, as Write refuses that hive.
        m_hive = hive;
        m_group = group;
        m_settings = std::move(settings);
        if (!Write(kCreatedMarker, true)) {
            m_settings.reset();
            return false;
        }
        return true;
    }
    m_hive = hive;
    m_group = group;
    m_settings = std::move(settings);
    return true;
}

void CKRegKey::Close()
{
    m_settings.reset();
    m_group.clear();
}

BOOL CKRegKey::Exists(HKEY hive, const CString& path)
{
    // Same rule as in Open: a machine file with a problem has no keys, whatever could be parsed
    // from it.
    if (hive == HKEY_LOCAL_MACHINE && HiveStatus(hive) != QSettings::NoError)
        return false;
    auto settings = OpenHiveSettings(hive);
    return groupHasContent(*settings, GroupForPath(path));
}

bool CKRegKey::ValidName(const CString& name) const
{
    // A separator in a value name would reach into another key; the unnamed default value of a
    // key is not used by the program.
    if (name.isEmpty())
        return Fail(QStringLiteral("A value needs a name."));
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return Fail(QStringLiteral("The value name \"%1\" contains a key separator.").arg(name));
    return true;
}

static QString fullKey(const QString& group, const QString& name)
{
    return group.isEmpty() ? name : group + QLatin1Char('/') + name;
}

// Tells only that an entry is there, not that it has a usable type, so a query may still fail
// after this returns true. A closed key answers false without setting an error.
BOOL CKRegKey::HasValue(const CString& name) const
{
    return m_settings && ValidName(name) && m_settings->contains(fullKey(m_group, name));
}

bool CKRegKey::ReadScalarText(const CString& name, QString& text) const
{
    if (!m_settings)
        return Fail(QStringLiteral("The key is not open."));
    if (!ValidName(name))
        return false;
    const QVariant v = m_settings->value(fullKey(m_group, name));
    if (!v.isValid())
        return Fail(QStringLiteral("The value \"%1\" is missing.").arg(name));
    // Values parsed from the file arrive as text, but one set in this process can still carry its
    // own type, so both are accepted and turned into text. A bool becomes "true" or "false", which
    // the integer queries then refuse.
    switch (v.typeId()) {
    case QMetaType::QString:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Bool:
        text = v.toString();
        break;
    case QMetaType::QStringList:
        // An unquoted text with commas, as a person may type it into the file.
        text = v.toStringList().join(QStringLiteral(", "));
        break;
    default:
        return Fail(QStringLiteral("The value \"%1\" is not a text or a number.").arg(name));
    }
    m_error.clear();
    return true;
}

// Parses in 64 bits so that the signed and the unsigned 32-bit range can both be accepted:
// -2147483648 to 4294967295. Text such as "5.0" or "4294967296" is refused.
static bool parse32(const QString& text, qint64& value)
{
    bool ok = false;
    value = text.trimmed().toLongLong(&ok, 10);
    return ok && value >= std::numeric_limits<qint32>::min() && value <= std::numeric_limits<quint32>::max();
}

BOOL CKRegKey::QueryInt(const CString& name, int& value) const
{
    QString text;
    qint64 v = 0;
    if (!ReadScalarText(name, text))
        return false;
    if (!parse32(text, v))
        return Fail(QStringLiteral("The value \"%1\" (\"%2\") is not a 32-bit number.").arg(name, text));
    // Going through quint32 keeps the bit pattern: 4294967295 becomes -1, and -1 stays -1.
    value = static_cast<int>(static_cast<quint32>(v));
    return true;
}

BOOL CKRegKey::QueryDWORD(const CString& name, DWORD& value) const
{
    QString text;
    qint64 v = 0;
    if (!ReadScalarText(name, text))
        return false;
    if (!parse32(text, v))
        return Fail(QStringLiteral("The value \"%1\" (\"%2\") is not a 32-bit number.").arg(name, text));
    value = static_cast<DWORD>(v);
    return true;
}

BOOL CKRegKey::QueryDouble(const CString& name, double& value) const
{
    QString text;
    if (!ReadScalarText(name, text))
        return false;
    bool ok = false;
    // The C locale makes "." the decimal point whatever the user's language. No check for a finite
    // number is made here; callers that need one make it themselves.
    const double v = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok)
        return Fail(QStringLiteral("The value \"%1\" (\"%2\") is not a number.").arg(name, text));
    value = v;
    return true;
}

BOOL CKRegKey::QueryString(const CString& name, CString& value) const
{
    QString text;
    if (!ReadScalarText(name, text))
        return false;
    value = text;
    return true;
}

BOOL CKRegKey::QueryBinary(const CString& name, QByteArray& value) const
{
    if (!m_settings)
        return Fail(QStringLiteral("The key is not open."));
    if (!ValidName(name))
        return false;
    const QVariant v = m_settings->value(fullKey(m_group, name));
    if (!v.isValid())
        return Fail(QStringLiteral("The value \"%1\" is missing.").arg(name));
    // The type must match exactly: toByteArray would also convert plain text, and a text entry
    // would then pass as binary.
    if (v.typeId() != QMetaType::QByteArray)
        return Fail(QStringLiteral("The value \"%1\" is not binary.").arg(name));
    value = v.toByteArray();
    m_error.clear();
    return true;
}

BOOL CKRegKey::Write(const CString& name, const QVariant& value)
{
    if (!m_settings)
        return Fail(QStringLiteral("The key is not open."));
    if (!ValidName(name))
        return false;
    if (m_hive == HKEY_LOCAL_MACHINE)
        return Fail(QStringLiteral("The machine settings are read-only for the program."));
    const QString file = m_settings->fileName();
    // The file is checked at each write and not just at Open, since it may have changed while the
    // key was open.
    const SettingsFileState state = CheckSettingsFile(file);
    // Either check alone is enough to refuse. If only QSettings objects, there is no reason text,
    // hence the substitute.
    if (m_settings->status() == QSettings::FormatError || state.status == QSettings::FormatError)
        return Fail(QStringLiteral("The %1 file \"%2\" is damaged (%3); it is left as it is.")
                        .arg(hiveName(m_hive), file, state.reason.isEmpty() ? QStringLiteral("Qt cannot parse it") : state.reason));
    if (state.status != QSettings::NoError)
        return Fail(QStringLiteral("The %1 file \"%2\" cannot be used (%3); it is left as it is.")
                        .arg(hiveName(m_hive), file, state.reason));
    if (m_settings->status() != QSettings::NoError || !m_settings->isWritable())
        return Fail(QStringLiteral("The %1 file \"%2\" cannot be written.").arg(hiveName(m_hive), file));
    const QString key = fullKey(m_group, name);
    // Read before setValue, so that a failed write can be undone below.
    const QVariant old = m_settings->value(key);
    m_settings->setValue(key, value);
    // Without this, QSettings would write later on its own and a failure would come too late for
    // the result.
    m_settings->sync();
    if (m_settings->status() != QSettings::NoError) {
        // Keep what the process sees equal to what is on disk.
        if (old.isValid())
            m_settings->setValue(key, old);
        else
            m_settings->remove(key);
        return Fail(QStringLiteral("The %1 file \"%2\" cannot be written.").arg(hiveName(m_hive), file));
    }
    // The value just stored keeps the key in existence, so the marker can go. The name test stops
    // Open's own marker write from removing what it has just written.
    if (name != kCreatedMarker && m_settings->contains(fullKey(m_group, kCreatedMarker))) {
        m_settings->remove(fullKey(m_group, kCreatedMarker));
        m_settings->sync();
    }
    m_error.clear();
    return true;
}

BOOL CKRegKey::SetInt(const CString& name, int value) { return Write(name, value); }
// The cast selects QVariant's unsigned form, so 4294967295 is stored as that number and not as -1.
BOOL CKRegKey::SetDWORD(const CString& name, DWORD value) { return Write(name, static_cast<uint>(value)); }

BOOL CKRegKey::SetDouble(const CString& name, double value)
{
    // Turned into text here with the same locale that QueryDouble reads with, so the two agree on
    // the decimal point.
    return Write(name, QLocale::c().toString(value, 'g', QLocale::FloatingPointShortest));
}

BOOL CKRegKey::SetString(const CString& name, const CString& value) { return Write(name, value); }
BOOL CKRegKey::SetBinary(const CString& name, const QByteArray& value) { return Write(name, value); }

// Deleting a value that is not there also succeeds.
BOOL CKRegKey::DeleteValue(const CString& name)
{
    if (!m_settings)
        return Fail(QStringLiteral("The key is not open."));
    if (!ValidName(name))
        return false;
    if (m_hive == HKEY_LOCAL_MACHINE)
        return Fail(QStringLiteral("The machine settings are read-only for the program."));
    if (m_settings->status() != QSettings::NoError || CheckSettingsFile(m_settings->fileName()).status != QSettings::NoError)
        return Fail(QStringLiteral("The %1 file \"%2\" is damaged or cannot be written.")
                        .arg(hiveName(m_hive), m_settings->fileName()));
    m_settings->remove(fullKey(m_group, name));
    // The removal is visible to this test before the sync, so the removal and the marker reach the
    // disk together.
    if (!groupHasContent(*m_settings, m_group))
        m_settings->setValue(fullKey(m_group, kCreatedMarker), true);   // the key itself stays
    m_settings->sync();
    if (m_settings->status() != QSettings::NoError)
        return Fail(QStringLiteral("The %1 file \"%2\" cannot be written.").arg(hiveName(m_hive), m_settings->fileName()));
    m_error.clear();
    return true;
}

SettingsFileState CKRegKey::HiveState(HKEY hive)
{
    return CheckSettingsFile(HiveFileName(hive));
}

QSettings::Status CKRegKey::HiveStatus(HKEY hive)
{
    return HiveState(hive).status;
}

CString CKRegKey::HiveFileName(HKEY hive)
{
    // For the user's hive a temporary QSettings is made just to learn where Qt places the file.
    return hive == HKEY_LOCAL_MACHINE ? MachineSettingsFile() : OpenHiveSettings(hive)->fileName();
}
