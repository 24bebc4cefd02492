#pragma once

#include "features/point_of_sale/domain/repositories/pos_order_repository_contract.h"

#include <memory>

namespace tavrin::pos {

// The payment screens' entry for a finished sale, and the order watches of the history and
// details screens; each passed on to the order repository.
class CreateOrderUseCase {
public:
    explicit CreateOrderUseCase(std::shared_ptr<PosOrderRepositoryContract> repository) : m_repo(std::move(repository)) {}

    // Gives the stored order's temporary id; a failure of the write reaches the caller unchanged.
    QCoro::Task<Result<qint64>> call(CreateOrderParams params) { return m_repo->createOrder(std::move(params)); }

    WatchHandle watchAllOrders(QObject* context, ListSink<PosOrderEntity> sink)
    {
        return m_repo->watchAllOrders(context, std::move(sink));
    }
    WatchHandle watchOrderById(qint64 orderId, QObject* context, ValueSink<std::optional<PosOrderEntity>> sink)
    {
        return m_repo->watchOrderById(orderId, context, std::move(sink));
    }
    WatchHandle watchOrderItems(qint64 orderId, QObject* context, ListSink<PosOrderDetailsEntity> sink)
    {
        return m_repo->watchOrderItems(orderId, context, std::move(sink));
    }
    WatchHandle watchOrderTenders(qint64 orderId, QObject* context, ListSink<TenderEntity> sink)
    {
        return m_repo->watchOrderTenders(orderId, context, std::move(sink));
    }

private:
    std::shared_ptr<PosOrderRepositoryContract> m_repo;
};

} // namespace tavrin::pos
