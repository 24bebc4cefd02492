#pragma once

#include "core/time/clock.h"
#include "features/delivery/data/datasources/driver_data_sources.h"
#include "features/delivery/domain/repositories/delivery_repositories.h"

#include <memory>

namespace tavrin::delivery {

// The reply of an action as its result: the payload is "data", else "order"; in it an "order"
// object wins over a "sub_order" object, then the payload itself by its "order_type". A payload
// that does not decode is the undecodable-answer failure.
[[nodiscard]] Result<OrderActionResult> toActionResult(const DriverActionResponse& reply, const QDateTime& now);
// The payment reply: only its "order" object counts, decoded as an order.
[[nodiscard]] Result<OrderActionResult> toPaymentResult(const DriverActionResponse& reply, const QDateTime& now);

class DriverOrdersRepositoryImpl final : public DriverOrdersRepository {
public:
    DriverOrdersRepositoryImpl(std::shared_ptr<DriverOrdersDataSource> remote, std::shared_ptr<Clock> clock)
        : m_remote(std::move(remote)), m_clock(std::move(clock))
    {
    }

    QCoro::Task<Result<OrderResponseEntity>> activeOrders() override { return m_remote->activeOrders(); }
    QCoro::Task<Result<OrderActionResult>> scanOrder(QString code) override;
    QCoro::Task<Result<OrderActionResult>> subOrderScan(QString code) override;
    QCoro::Task<Result<OrderActionResult>> assignSubOrder(bool isOnsite, qint64 subOrderId) override;
    QCoro::Task<Result<OrderActionResult>> uploadSubPod(OrderUploadPodParams params) override;
    QCoro::Task<Result<OrderActionResult>> completeOrder(CompleteOrderParams params) override;
    QCoro::Task<Result<OrderActionResult>> markAsPaid(MarkAsPaidParams params) override;
    QCoro::Task<Result<OrderActionResult>> setOnTheWay(qint64 orderId) override;
    QCoro::Task<Result<OrderActionResult>> deliveryIssue(OrderIssueParam params) override;
    QCoro::Task<Result<DriverActionResponse>> resendCustomerOtp(qint64 orderId) override
    {
        return m_remote->resendCustomerOtp(orderId);
    }

private:
    QCoro::Task<Result<OrderActionResult>> asResult(QCoro::Task<Result<DriverActionResponse>> call, bool payment = false);

    std::shared_ptr<DriverOrdersDataSource> m_remote;
    std::shared_ptr<Clock> m_clock;
};

class DriverWalletRepositoryImpl final : public DriverWalletRepository {
public:
    explicit DriverWalletRepositoryImpl(std::shared_ptr<DriverWalletDataSource> remote) : m_remote(std::move(remote)) {}

    QCoro::Task<Result<Wallet>> driverWalletHist(PageRequest request) override { return m_remote->walletHist(std::move(request)); }
    QCoro::Task<Result<DriverActionResponse>> driverWalletTransfer(QString collectToken) override
    {
        return m_remote->walletTransfer(std::move(collectToken));
    }

private:
    std::shared_ptr<DriverWalletDataSource> m_remote;
};

} // namespace tavrin::delivery
