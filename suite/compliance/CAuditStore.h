#pragma once

#include "framework/Types.h"
#include "suite/compliance/CAuditChain.h"

#include <QList>
#include <QString>
#include <QVariantList>

#include <memory>
#include <optional>

// One entry of the study list.
struct CFRStudy
{
    qint64 id = 0;
    CString name;
    double createdTime = 0;   // automation date
    CString creator;          // user name of the session that added it
};

// Where the compliance service keeps the trail: every statement the service runs goes through
// this face, so that another kind of database can stand behind it. The service decides what
// is written and when; a store only knows how.
class CAuditStore
{
public:
    virtual ~CAuditStore() = default;

    // The store for a location: a PostgreSQL server for a connection URL
    // (CAuditServerUrl::IsServerUrl), else an SQLite file at that path.
    static std::unique_ptr<CAuditStore> ForLocation(const QString& location);
    // The Qt SQL driver the store for a location needs, and what to say when it is missing.
    static QString DriverFor(const QString& location);

    // Opens the trail at `location`, makes its tables when it is new and verifies it whole.
    // Empty on success, else the cause; `broken` is set when the trail opened but does not
    // verify.
    virtual QString Open(const QString& location, std::optional<CFRChainBreak>& broken) = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;

    // Whether the location still holds what Open opened; why not in `cause`.
    virtual bool StillOpened(QString& cause) const = 0;
    // What was opened, for the system log ("device 2049, inode 131").
    virtual QString Identity() const = 0;

    // One write transaction: Begin takes the write lock, Append adds one chained row of a
    // table (its id, when asked), Commit makes the rows permanent; false with the cause.
    virtual bool Begin(QString& error) = 0;
    virtual bool Append(const AuditTable& table, const QVariantList& values, QString& error,
                        qint64* id = nullptr) = 0;
    virtual bool Commit(QString& error) = 0;
    virtual void Rollback() = 0;

    // After a transaction failed and was rolled back: whether it failed because the connection
    // was lost and the connection has been made again, so that the transaction may be tried
    // once more. False when the database refused the transaction (nothing to try again), or
    // when the connection cannot be made again (StillOpened then says why). A file has no
    // connection to lose.
    virtual bool Reconnect() { return false; }

    virtual std::optional<CFRChainBreak> Verify() = 0;
    virtual QList<CFRChainTip> Tips(QString& error) = 0;
    virtual bool ReadStudies(QList<CFRStudy>& studies, QString& error) = 0;
};
