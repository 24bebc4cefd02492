/*
 * Forwards each order request to the remote data source and hands back the task it returns. The
 * methods are plain functions, not coroutines: they await nothing and look at no result, so
 * success and failure alike reach the caller unchanged. Parameter structs and strings are taken by
 * value and moved on, so they must not be read after the call. The constructor must be given a
 * non-null pointer, since every method dereferences it.
 */
#include "features/orders/data/repositories/orders_repository_impl.h"

namespace tavrin::orders {

QCoro::Task<Result<OrderResponseEntity>> OrdersRepositoryImpl::fetchOrders(FetchOrdersParams params)
{
    return m_remote->fetchOrders(std::move(params));
}

QCoro::Task<Result<FetchedOrder>> OrdersRepositoryImpl::fetchOrderDetail(qint64 orderId, QString orderType)
{
    return m_remote->fetchOrderDetail(orderId, std::move(orderType));
}

QCoro::Task<Result<Paginated<DriverEntity>>> OrdersRepositoryImpl::fetchDrivers(PageRequest request)
{
    return m_remote->fetchDrivers(std::move(request));
}

QCoro::Task<Result<OrderUpdateResponseEntity>> OrdersRepositoryImpl::confirmAvailability(ConfirmAvailabilityParams params)
{
    return m_remote->confirmAvailability(std::move(params));
}

QCoro::Task<Result<OrderUpdateResponseEntity>> OrdersRepositoryImpl::createSubOrders(CreateSubOrdersParams params)
{
    return m_remote->createSubOrders(std::move(params));
}

QCoro::Task<Result<OrderUpdateResponseEntity>> OrdersRepositoryImpl::setOrderReady(qint64 orderId)
{
    return m_remote->setOrderReady(orderId);
}

// Takes the sub-order's own id; both ready calls accept a plain qint64, so the compiler cannot
// catch a mix-up.
QCoro::Task<Result<OrderUpdateResponseEntity>> OrdersRepositoryImpl::setSubOrderReady(qint64 subOrderId)
{
    return m_remote->setSubOrderReady(subOrderId);
}

QCoro::Task<Result<OrderUpdateResponseEntity>> OrdersRepositoryImpl::completeOrder(CompleteOrderParams params)
{
    return m_remote->completeOrder(std::move(params));
}

QCoro::Task<Result<OrderUpdateResponseEntity>> OrdersRepositoryImpl::resendOtp(qint64 orderId)
{
    return m_remote->resendOtp(orderId);
}

QCoro::Task<Result<OrderUpdateResponseEntity>> OrdersRepositoryImpl::returnOrder(qint64 orderId)
{
    return m_remote->returnOrder(orderId);
}

QCoro::Task<Result<OrderUpdateResponseEntity>> OrdersRepositoryImpl::assignSubOrderDriver(AssignDriverParams params)
{
    return m_remote->assignSubOrderDriver(std::move(params));
}

} // namespace tavrin::orders
