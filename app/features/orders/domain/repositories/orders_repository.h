#pragma once

#include "core/failures/failure.h"
#include "core/state/request/paged_async.h"
#include "features/orders/domain/entities/order_config_entity.h"
#include "features/orders/domain/entities/order_entities.h"
#include "features/orders/domain/entities/order_params.h"

#include <qcoro/qcorotask.h>

namespace tavrin::orders {

// One order's full detail. A struct rather than the bare pointer, since g++ 12's std::expected
// cannot carry a shared_ptr out of a coroutine.
struct FetchedOrder {
    OrderPtr order;
};

// Every remote operation of the orders back office; each answers a value or a Failure, never throws.
class OrdersRepository {
public:
    virtual ~OrdersRepository() = default;
    virtual QCoro::Task<Result<OrderResponseEntity>> fetchOrders(FetchOrdersParams params) = 0;
    // orderType: "order" or "sub_order".
    virtual QCoro::Task<Result<FetchedOrder>> fetchOrderDetail(qint64 orderId, QString orderType) = 0;
    virtual QCoro::Task<Result<Paginated<DriverEntity>>> fetchDrivers(PageRequest request) = 0;
    virtual QCoro::Task<Result<OrderUpdateResponseEntity>> confirmAvailability(ConfirmAvailabilityParams params) = 0;
    virtual QCoro::Task<Result<OrderUpdateResponseEntity>> createSubOrders(CreateSubOrdersParams params) = 0;
    virtual QCoro::Task<Result<OrderUpdateResponseEntity>> setOrderReady(qint64 orderId) = 0;
    virtual QCoro::Task<Result<OrderUpdateResponseEntity>> setSubOrderReady(qint64 subOrderId) = 0;
    virtual QCoro::Task<Result<OrderUpdateResponseEntity>> completeOrder(CompleteOrderParams params) = 0;
    virtual QCoro::Task<Result<OrderUpdateResponseEntity>> resendOtp(qint64 orderId) = 0;
    virtual QCoro::Task<Result<OrderUpdateResponseEntity>> returnOrder(qint64 orderId) = 0;
    virtual QCoro::Task<Result<OrderUpdateResponseEntity>> assignSubOrderDriver(AssignDriverParams params) = 0;
};

// The location's orders configuration (filter fields and status values).
class OrdersConfigRepository {
public:
    virtual ~OrdersConfigRepository() = default;
    virtual QCoro::Task<Result<OrderConfigEntity>> getConfig() = 0;
};

} // namespace tavrin::orders
