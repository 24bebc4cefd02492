#pragma once

#include "core/failures/failure.h"
#include "core/state/request/paged_async.h"
#include "features/delivery/domain/entities/delivery_entities.h"

#include <qcoro/qcorotask.h>

#include <optional>

namespace tavrin::delivery {

// One driver action's outcome: the reply, and the updated order or sub-order when it carried one
// (applied in place; without it the list is fetched again).
struct OrderActionResult {
    DriverActionResponse response;
    std::optional<OrderOrSub> updatedOrder;

    static OrderActionResult messageOnly(DriverActionResponse reply) { return {std::move(reply), std::nullopt}; }
    bool operator==(const OrderActionResult&) const = default;
};

// The driver's orders and actions; every method answers a value or a Failure, never throws.
class DriverOrdersRepository {
public:
    virtual ~DriverOrdersRepository() = default;
    virtual QCoro::Task<Result<OrderResponseEntity>> activeOrders() = 0;
    virtual QCoro::Task<Result<OrderActionResult>> scanOrder(QString code) = 0;
    virtual QCoro::Task<Result<OrderActionResult>> subOrderScan(QString code) = 0;
    virtual QCoro::Task<Result<OrderActionResult>> assignSubOrder(bool isOnsite, qint64 subOrderId) = 0;
    virtual QCoro::Task<Result<OrderActionResult>> uploadSubPod(OrderUploadPodParams params) = 0;
    virtual QCoro::Task<Result<OrderActionResult>> completeOrder(CompleteOrderParams params) = 0;
    virtual QCoro::Task<Result<OrderActionResult>> markAsPaid(MarkAsPaidParams params) = 0;
    virtual QCoro::Task<Result<OrderActionResult>> setOnTheWay(qint64 orderId) = 0;
    virtual QCoro::Task<Result<OrderActionResult>> deliveryIssue(OrderIssueParam params) = 0;
    virtual QCoro::Task<Result<DriverActionResponse>> resendCustomerOtp(qint64 orderId) = 0;
};

class DriverWalletRepository {
public:
    virtual ~DriverWalletRepository() = default;
    virtual QCoro::Task<Result<Wallet>> driverWalletHist(PageRequest request) = 0;
    virtual QCoro::Task<Result<DriverActionResponse>> driverWalletTransfer(QString collectToken) = 0;
};

} // namespace tavrin::delivery
