#pragma once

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

    QCoro::Task<std::expected<qint64, QString>> createOrder(db::OrdersCompanion order, std::vector<db::OrderItemsCompanion> lines,
                                                           std::vector<db::OrderTendersCompanion> tenders) override
    {
        ++orderWrites;
        auto written = co_await m_orders.createOrder(std::move(order), std::move(lines), std::move(tenders));
        if (!written)
            co_return std::unexpected(sync::failureText(written.error()));
        co_return *written;
    }
    QCoro::Task<std::expected<db::Customer, QString>> createCustomer(std::optional<QString> email, QString firstName,
                                                                    QString lastName, QString phoneNumber) override
    {
        auto stored = co_await m_orders.createCustomer(std::move(email), std::move(firstName), std::move(lastName),
                                                       std::move(phoneNumber));
        if (!stored)
            co_return std::unexpected(sync::failureText(stored.error()));
        co_return *stored;
    }
    QCoro::Task<std::expected<QJsonArray, QString>> searchCustomersRemote(QString) override
    {
        co_return remoteAnswer;
    }

    int orderWrites = 0;
    std::expected<QJsonArray, QString> remoteAnswer = QJsonArray();

private:
    sync::PosOrderRepository m_orders;
};

} // namespace tavrin::pos::testing
