/*
 * Wraps order operations as callable objects, each passing its arguments to a shared repository
 * and returning the repository's task. The call operators are plain functions, not coroutines, so
 * they add no frame of their own, and a failure reaches the caller inside the Result untouched.
 * Reads and changes of orders go through OrdersRepository, while the configuration comes from
 * OrdersConfigRepository. The last types are different: they hold callables that load the option
 * pages a form needs when it opens.
 */
#pragma once

#include "core/dynamic_form/dynamic_filter_field.h"
#include "features/orders/domain/repositories/orders_repository.h"

#include <functional>
#include <memory>

namespace tavrin::orders {

// One call each, forwarded to the repository unchanged.

class FetchOrdersUseCase {
public:
    // The pointer must not be null, because the call operator dereferences it without a check;
    // this holds for the other use cases here too.
    explicit FetchOrdersUseCase(std::shared_ptr<OrdersRepository> repository) : m_repository(std::move(repository)) {}
    // Taking the params by value and moving them on lets a caller that passes a temporary avoid a
    // copy at this step.
    QCoro::Task<Result<OrderResponseEntity>> operator()(FetchOrdersParams params) const { return m_repository->fetchOrders(std::move(params)); }

private:
    std::shared_ptr<OrdersRepository> m_repository;
};

class FetchOrderDetailUseCase {
public:
    explicit FetchOrderDetailUseCase(std::shared_ptr<OrdersRepository> repository) : m_repository(std::move(repository)) {}
    // The id travels with the order type because the remote data source sends both, as "order_id"
    // and "order_type", in the detail query.
    QCoro::Task<Result<FetchedOrder>> operator()(qint64 orderId, QString orderType) const { return m_repository->fetchOrderDetail(orderId, std::move(orderType)); }

private:
    std::shared_ptr<OrdersRepository> m_repository;
};

class FetchDriversUseCase {
public:
    explicit FetchDriversUseCase(std::shared_ptr<OrdersRepository> repository) : m_repository(std::move(repository)) {}
    // The request itself selects the page: the remote data source labels a request whose url is
    // set as a next page.
    QCoro::Task<Result<Paginated<DriverEntity>>> operator()(PageRequest request) const { return m_repository->fetchDrivers(std::move(request)); }

private:
    std::shared_ptr<OrdersRepository> m_repository;
};

// This and the other operations that change an order answer with the same
// OrderUpdateResponseEntity, so callers can handle their results alike.
class ConfirmAvailabilityUseCase {
public:
    explicit ConfirmAvailabilityUseCase(std::shared_ptr<OrdersRepository> repository) : m_repository(std::move(repository)) {}
    QCoro::Task<Result<OrderUpdateResponseEntity>> operator()(ConfirmAvailabilityParams params) const { return m_repository->confirmAvailability(std::move(params)); }

private:
    std::shared_ptr<OrdersRepository> m_repository;
};

// A draft's driver is optional, so a sub-order can be created before one is assigned.
class CreateSubOrdersUseCase {
public:
    explicit CreateSubOrdersUseCase(std::shared_ptr<OrdersRepository> repository) : m_repository(std::move(repository)) {}
    QCoro::Task<Result<OrderUpdateResponseEntity>> operator()(CreateSubOrdersParams params) const { return m_repository->createSubOrders(std::move(params)); }

private:
    std::shared_ptr<OrdersRepository> m_repository;
};

class SetOrderReadyUseCase {
public:
    explicit SetOrderReadyUseCase(std::shared_ptr<OrdersRepository> repository) : m_repository(std::move(repository)) {}
    QCoro::Task<Result<OrderUpdateResponseEntity>> operator()(qint64 orderId) const { return m_repository->setOrderReady(orderId); }

private:
    std::shared_ptr<OrdersRepository> m_repository;
};

class SetSubReadyUseCase {
public:
    explicit SetSubReadyUseCase(std::shared_ptr<OrdersRepository> repository) : m_repository(std::move(repository)) {}
    // Expects the id of a sub-order, not of its order. Both are plain qint64 values, so the
    // compiler cannot catch a mix-up.
    QCoro::Task<Result<OrderUpdateResponseEntity>> operator()(qint64 subOrderId) const { return m_repository->setSubOrderReady(subOrderId); }

private:
    std::shared_ptr<OrdersRepository> m_repository;
};

// The params carry the one-time code, so they should not be logged whole; the remote data source
// traces only the code's length.
class CompleteOrderUseCase {
public:
    explicit CompleteOrderUseCase(std::shared_ptr<OrdersRepository> repository) : m_repository(std::move(repository)) {}
    QCoro::Task<Result<OrderUpdateResponseEntity>> operator()(CompleteOrderParams params) const { return m_repository->completeOrder(std::move(params)); }

private:
    std::shared_ptr<OrdersRepository> m_repository;
};

class ResendOtpUseCase {
public:
    explicit ResendOtpUseCase(std::shared_ptr<OrdersRepository> repository) : m_repository(std::move(repository)) {}
    QCoro::Task<Result<OrderUpdateResponseEntity>> operator()(qint64 orderId) const { return m_repository->resendOtp(orderId); }

private:
    std::shared_ptr<OrdersRepository> m_repository;
};

class ReturnOrderUseCase {
public:
    explicit ReturnOrderUseCase(std::shared_ptr<OrdersRepository> repository) : m_repository(std::move(repository)) {}
    QCoro::Task<Result<OrderUpdateResponseEntity>> operator()(qint64 orderId) const { return m_repository->returnOrder(orderId); }

private:
    std::shared_ptr<OrdersRepository> m_repository;
};

class AssignSubOrderDriverUseCase {
public:
    explicit AssignSubOrderDriverUseCase(std::shared_ptr<OrdersRepository> repository) : m_repository(std::move(repository)) {}
    QCoro::Task<Result<OrderUpdateResponseEntity>> operator()(AssignDriverParams params) const { return m_repository->assignSubOrderDriver(std::move(params)); }

private:
    std::shared_ptr<OrdersRepository> m_repository;
};

class GetOrderConfigUseCase {
public:
    explicit GetOrderConfigUseCase(std::shared_ptr<OrdersConfigRepository> repository) : m_repository(std::move(repository)) {}
    QCoro::Task<Result<OrderConfigEntity>> operator()() const { return m_repository->getConfig(); }

private:
    std::shared_ptr<OrdersConfigRepository> m_repository;
};

// The first pages the sub-order form opens with: the receiving locations and the drivers with
// their open-order counts, each page 1 with an empty search. The composition binds them to the
// REST client and their routes.
using OptionsPrefetch = std::function<QCoro::Task<Result<dynamic_form::RemoteOptionsPage>>()>;
// Both members start as empty functions and must be bound before use, since calling an empty
// std::function throws std::bad_function_call. Each call asks for a new task; no page is kept
// here.
struct OrdersOptionPrefetch {
    OptionsPrefetch receivingLocations;
    OptionsPrefetch driverCounts;
};

} // namespace tavrin::orders
