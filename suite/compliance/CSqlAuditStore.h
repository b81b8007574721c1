#pragma once

#include "suite/compliance/CAuditStore.h"

#include <QSqlDatabase>
#include <QSqlError>

// What the two back ends share: one named Qt SQL connection of this store, the reading of the
// chain's tips and of the study list, and the end of a transaction or of the connection.
class CSqlAuditStore : public CAuditStore
{
public:
    ~CSqlAuditStore() override;

    void Close() override;
    void Rollback() override;
    std::optional<CFRChainBreak> Verify() override;
    QList<CFRChainTip> Tips(QString& error) override;
    bool ReadStudies(QList<CFRStudy>& studies, QString& error) override;

    // The database's own message when it gave one, else Qt's.
    static QString ErrorText(const QSqlError& e);

protected:
    CSqlAuditStore();
    QSqlDatabase Database() const;
    QSqlDatabase AddDatabase(const QString& driver);
    // Before the connection goes: what a back end keeps on it (prepared statements).
    virtual void ForgetConnection() {}

    QString m_connection;
};
