#pragma once

#include "core/components/database/database.h"
#include "features/sync/domain/sync_types.h"

#include <QJsonArray>
#include <qcoro/qcorotask.h>

namespace tavrin::sync {

class SyncEngine;
class SyncRemoteDataSource;

// Local-first writes: a sale or a customer is stored at once under a temporary negative id
// with its outbox row, and a push is started without waiting for it.
class PosOrderRepository {
public:
    PosOrderRepository(db::AppDatabase& db, SyncEngine* engine) : m_db(db), m_engine(engine) {}

    // `order` without id and uuid; lines and tenders without order id. Gives the temporary id.
    QCoro::Task<Result<qint64>> createOrder(db::OrdersCompanion order, std::vector<db::OrderItemsCompanion> lines,
                                                std::vector<db::OrderTendersCompanion> tenders);
    // An existing customer with the same phone key, or a new one.
    QCoro::Task<Result<db::Customer>> createCustomer(std::optional<QString> email, QString firstName, QString lastName,
                                                         QString phoneNumber);

    static QString phoneKeyForMatch(const QString& phone);

private:
    void push();

    db::AppDatabase& m_db;
    SyncEngine* m_engine;
};

// The backend's customer search; every customer it finds is cached locally.
class CustomerRepository {
public:
    CustomerRepository(db::AppDatabase& db, std::shared_ptr<SyncRemoteDataSource> remote)
        : m_db(db), m_remote(std::move(remote))
    {
    }
    QCoro::Task<Result<QJsonArray>> searchCustomersRemote(QString text);

private:
    db::AppDatabase& m_db;
    std::shared_ptr<SyncRemoteDataSource> m_remote;
};

} // namespace tavrin::sync
