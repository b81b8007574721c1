#pragma once

#include "framework/Types.h"

#include <QDateTime>

// The header of a method or result file: what the file is, which format version wrote it, its
// description, who created and who last changed it and when. Times are kept to the millisecond
// (UTC in the file).
class CHeader
{
public:
    int FileType() const { return m_fileType; }
    void FileType(int type) { m_fileType = type; }
    // The format version the file was read with (the current one for a new header).
    int FormatVersion() const { return m_formatVersion; }
    void FormatVersion(int version) { m_formatVersion = version; }

    CString ReadDesc() const { return m_description; }
    void WriteDesc(const CString& description) { m_description = description; }

    CString WhoCreatedLogon() const { return m_createdLogon; }
    void WhoCreatedLogon(const CString& logon) { m_createdLogon = logon; }
    CString WhoCreatedId() const { return m_createdId; }
    void WhoCreatedId(const CString& id) { m_createdId = id; }
    CString WhoChangedLogon() const { return m_changedLogon; }
    void WhoChangedLogon(const CString& logon) { m_changedLogon = logon; }
    CString WhoChangedId() const { return m_changedId; }
    void WhoChangedId(const CString& id) { m_changedId = id; }

    // When the file was first written; invalid for a method never saved.
    QDateTime CreationDate() const { return m_created; }
    void CreationDate(const QDateTime& when) { m_created = when; }
    // The date-time stamp: when the file was last changed; invalid for a method never saved.
    QDateTime DateTimeStamp() const { return m_changed; }
    void DateTimeStamp(const QDateTime& when) { m_changed = when; }

    // Two 16-bit counters carried with the file; the library itself never changes them.
    quint16 Counter1() const { return m_counter1; }
    void Counter1(quint16 value) { m_counter1 = value; }
    quint16 Counter2() const { return m_counter2; }
    void Counter2(quint16 value) { m_counter2 = value; }

    // Records a change by the given user now (changer and date-time stamp); the first change of
    // a header never saved also fills the creator and the creation date.
    void StampChange(const CString& logon, const CString& id);

    bool operator==(const CHeader&) const = default;

private:
    int m_fileType = 0;
    int m_formatVersion = 0;
    CString m_description;
    CString m_createdLogon;
    CString m_createdId;
    CString m_changedLogon;
    CString m_changedId;
    QDateTime m_created;
    QDateTime m_changed;
    quint16 m_counter1 = 0;
    quint16 m_counter2 = 0;
};
