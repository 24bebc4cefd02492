/*
 * Runs the till's sale and customer writes against a real test database, while the remote customer
 * search answers from a field the test sets. A sale is mapped to order, line and tender rows and
 * stored by the order repository; a customer passes through the same repository and comes back as
 * the till's entity. The repository gets a null where the running app passes its sync engine.
 */
#pragma once

#include "features/point_of_sale/data/mappers/pos_mappers.h"
#include "features/point_of_sale/data/mappers/pos_order_mappers.h"
#include "features/point_of_sale/domain/repositories/local_sale_writer.h"
#include "features/sync/data/pos_order_repository.h"

#include <functional>
#include <memory>

namespace tavrin::pos::testing {

// The sync layer's local-first writes behind the till's port, as the composition wires them,
// with a scriptable remote customer search.
class SyncSaleWriter final : public LocalSaleWriter {
public:
    explicit SyncSaleWriter(db::AppDatabase& database) : m_orders(database, nullptr) {}

    QCoro::Task<Result<qint64>> createOrder(CreateOrderParams sale, QDateTime soldAt) override
    {
        // Counted on the call, before the outcome is known, so a write that fails counts too.
        ++orderWrites;
        return m_orders.createOrder(SaleToRows::orderRow(sale, soldAt), SaleToRows::lineRows(sale, soldAt),
                                    SaleToRows::tenderRows(sale, soldAt));
    }
    QCoro::Task<Result<PosCustomerEntity>> createCustomer(std::optional<QString> email, QString firstName,
                                                          QString lastName, QString phoneNumber) override
    {
        auto stored = co_await m_orders.createCustomer(std::move(email), std::move(firstName), std::move(lastName),
                                                       std::move(phoneNumber));
        // The repository's error goes on unchanged.
        if (!stored)
            co_return fail(stored.error());
        co_return CustomerToPosEntity::toEntity(*stored);
    }
    QCoro::Task<Result<QJsonArray>> searchCustomersRemote(QString) override
    {
        co_return remoteAnswer;
    }

    int orderWrites = 0;
    // Until a test sets it, the search succeeds with no matches.
    Result<QJsonArray> remoteAnswer = QJsonArray();

private:
    sync::PosOrderRepository m_orders;
};

} // namespace tavrin::pos::testing
