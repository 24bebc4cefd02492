#pragma once

#include "features/orders/data/datasources/orders_remote_data_source.h"
#include "features/orders/domain/repositories/orders_repository.h"

#include <memory>

namespace tavrin::orders {

// The data source's answers as they came. Its failures are already classified: a connection
// failure carries the network-check icon, a backend refusal the error-outline one, and an answer
// that does not decode is the WrongResponseType failure with the error-outline icon.
class OrdersRepositoryImpl final : public OrdersRepository {
public:
    explicit OrdersRepositoryImpl(std::shared_ptr<OrdersRemoteDataSource> remote) : m_remote(std::move(remote)) {}

    QCoro::Task<Result<OrderResponseEntity>> fetchOrders(FetchOrdersParams params) override;
    QCoro::Task<Result<FetchedOrder>> fetchOrderDetail(qint64 orderId, QString orderType) override;
    QCoro::Task<Result<Paginated<DriverEntity>>> fetchDrivers(PageRequest request) override;
    QCoro::Task<Result<OrderUpdateResponseEntity>> confirmAvailability(ConfirmAvailabilityParams params) override;
    QCoro::Task<Result<OrderUpdateResponseEntity>> createSubOrders(CreateSubOrdersParams params) override;
    QCoro::Task<Result<OrderUpdateResponseEntity>> setOrderReady(qint64 orderId) override;
    QCoro::Task<Result<OrderUpdateResponseEntity>> setSubOrderReady(qint64 subOrderId) override;
    QCoro::Task<Result<OrderUpdateResponseEntity>> completeOrder(CompleteOrderParams params) override;
    QCoro::Task<Result<OrderUpdateResponseEntity>> resendOtp(qint64 orderId) override;
    QCoro::Task<Result<OrderUpdateResponseEntity>> returnOrder(qint64 orderId) override;
    QCoro::Task<Result<OrderUpdateResponseEntity>> assignSubOrderDriver(AssignDriverParams params) override;

private:
    std::shared_ptr<OrdersRemoteDataSource> m_remote;
};

} // namespace tavrin::orders
