#pragma once

#include "core/networking/dio_delegate.h"
#include "core/networking/paging/page_request.h"
#include "features/orders/domain/entities/order_entities.h"
#include "features/orders/domain/entities/order_params.h"
#include "features/orders/domain/repositories/orders_repository.h"

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

namespace tavrin::orders {

// The list request of one dataset: its type and cursors as filters, then the statuses as one
// JSON text under "status", then every other filter with a value ("[]" after list keys).
[[nodiscard]] net::PageRequest toPageRequest(const FetchOrdersParams& params);

// One HTTP call per operation; the answers arrive decoded. A failed or undecodable answer is
// the Failure the delegate made of it.
class OrdersRemoteDataSource {
public:
    virtual ~OrdersRemoteDataSource() = default;
    virtual QCoro::Task<Result<OrderResponseEntity>> fetchOrders(FetchOrdersParams params) = 0;
    virtual QCoro::Task<Result<FetchedOrder>> fetchOrderDetail(qint64 orderId, QString orderType) = 0;
    virtual QCoro::Task<Result<Paginated<DriverEntity>>> fetchDrivers(net::PageRequest request) = 0;
    virtual QCoro::Task<Result<OrderUpdateResponseEntity>> confirmAvailability(ConfirmAvailabilityParams params) = 0;
    virtual QCoro::Task<Result<OrderUpdateResponseEntity>> createSubOrders(CreateSubOrdersParams params) = 0;
    virtual QCoro::Task<Result<OrderUpdateResponseEntity>> setOrderReady(qint64 orderId) = 0;
    virtual QCoro::Task<Result<OrderUpdateResponseEntity>> setSubOrderReady(qint64 subOrderId) = 0;
    virtual QCoro::Task<Result<OrderUpdateResponseEntity>> completeOrder(CompleteOrderParams params) = 0;
    virtual QCoro::Task<Result<OrderUpdateResponseEntity>> resendOtp(qint64 orderId) = 0;
    virtual QCoro::Task<Result<OrderUpdateResponseEntity>> returnOrder(qint64 orderId) = 0;
    virtual QCoro::Task<Result<OrderUpdateResponseEntity>> assignSubOrderDriver(AssignDriverParams params) = 0;
};

// Over the one way to the backend, with the client's defaults (location and tenant injected).
// Each call is traced on the development log; the completion code is traced by its length only.
class OrdersRemoteDataSourceImpl final : public OrdersRemoteDataSource {
public:
    explicit OrdersRemoteDataSourceImpl(std::shared_ptr<net::DioDelegate> api) : m_api(std::move(api)) {}

    QCoro::Task<Result<OrderResponseEntity>> fetchOrders(FetchOrdersParams params) override;
    QCoro::Task<Result<FetchedOrder>> fetchOrderDetail(qint64 orderId, QString orderType) override;
    QCoro::Task<Result<Paginated<DriverEntity>>> fetchDrivers(net::PageRequest request) override;
    QCoro::Task<Result<OrderUpdateResponseEntity>> confirmAvailability(ConfirmAvailabilityParams params) override;
    QCoro::Task<Result<OrderUpdateResponseEntity>> createSubOrders(CreateSubOrdersParams params) override;
    QCoro::Task<Result<OrderUpdateResponseEntity>> setOrderReady(qint64 orderId) override;
    QCoro::Task<Result<OrderUpdateResponseEntity>> setSubOrderReady(qint64 subOrderId) override;
    QCoro::Task<Result<OrderUpdateResponseEntity>> completeOrder(CompleteOrderParams params) override;
    QCoro::Task<Result<OrderUpdateResponseEntity>> resendOtp(qint64 orderId) override;
    QCoro::Task<Result<OrderUpdateResponseEntity>> returnOrder(qint64 orderId) override;
    QCoro::Task<Result<OrderUpdateResponseEntity>> assignSubOrderDriver(AssignDriverParams params) override;

private:
    // `secret`: a value of the body that the trace must not repeat.
    QCoro::Task<Result<OrderUpdateResponseEntity>> update(net::ApiRoute route, QJsonObject body,
                                                          std::function<QString()> detail, QString secret = {});

    std::shared_ptr<net::DioDelegate> m_api;
};

} // namespace tavrin::orders
