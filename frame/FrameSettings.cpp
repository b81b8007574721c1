/*
 * Keeps the frame's integers, window positions and bar state in the current user's registry
 * settings. Each function opens the key for its own call; readers pass false to Open and writers
 * pass true. A write whose key cannot be opened is dropped without a report, so callers must not
 * count on a value having been stored.
 */
#include "frame/FrameSettings.h"

#include "suite/registry/CKRegKey.h"

#include <QtEndian>

namespace {
const char* const kSettings = "Mevrick\\Settings";
const char* const kDisplay = "Mevrick\\Display";
const char* const kBarState = "BarState";
}

bool ReadFrameSetting(const CString& name, int& value)
{
    CKRegKey key;
    return key.Open(HKEY_CURRENT_USER, kSettings, false) && key.QueryInt(name, value);
}

void WriteFrameSetting(const CString& name, int value)
{
    CKRegKey key;
    if (key.Open(HKEY_CURRENT_USER, kSettings, true))
        key.SetInt(name, value);
}

bool ReadFramePlacement(const CString& name, QPoint& point)
{
    CKRegKey key;
    QByteArray bytes;
    // The size is checked before decoding because the code below reads bytes 0 to 7; on failure
    // point keeps the caller's value.
    if (!key.Open(HKEY_CURRENT_USER, kSettings, false) || !key.QueryBinary(name, bytes) || bytes.size() != 8)
        return false;
    // The byte order is fixed, not the machine's: x = 258 is stored as 02 01 00 00, and y starts
    // at byte 4.
    point = QPoint(qFromLittleEndian<qint32>(bytes.constData()), qFromLittleEndian<qint32>(bytes.constData() + 4));
    return true;
}

void WriteFramePlacement(const CString& name, QPoint point)
{
    QByteArray bytes(8, '\0');
    qToLittleEndian<qint32>(point.x(), bytes.data());
    qToLittleEndian<qint32>(point.y(), bytes.data() + 4);
    CKRegKey key;
    if (key.Open(HKEY_CURRENT_USER, kSettings, true))
        key.SetBinary(name, bytes);
}

QByteArray ReadBarState()
{
    CKRegKey key;
    QByteArray state;
    if (key.Open(HKEY_CURRENT_USER, kDisplay, false))
        key.QueryBinary(kBarState, state);
    // Still empty when the key could not be opened.
    return state;
}

void WriteBarState(const QByteArray& state)
{
    CKRegKey key;
    if (key.Open(HKEY_CURRENT_USER, kDisplay, true))
        key.SetBinary(kBarState, state);
}
