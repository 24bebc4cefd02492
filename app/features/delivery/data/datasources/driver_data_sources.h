#pragma once

#include "core/networking/dio_delegate.h"
#include "core/time/clock.h"
#include "features/delivery/domain/entities/delivery_entities.h"

#include <qcoro/qcorotask.h>

#include <memory>

namespace tavrin::delivery {

// The proof-of-delivery photo as it is sent: decoded and written again as a JPEG whose longest
// side is at most kPodMaxSide, so no camera metadata (a position) travels with it. A file that
// cannot be read or decoded is a Failure. A photo held in memory (`imageBase64`) is read from
// there and `filePath` only names it; otherwise the file at `filePath` is read.
inline constexpr int kPodMaxSide = 1600;
[[nodiscard]] Result<net::MultipartFile> podPhotoPart(const QString& filePath, const QString& imageBase64 = {});
// The sub-order form: "sub_order_id", and the photo under "file" when a path is given.
[[nodiscard]] Result<net::MultipartBody> podForm(const OrderUploadPodParams& params);

// The driver's ten order calls. Each answers the decoded reply or the delegate's Failure
// (an undecodable reply is Failure::undecodable).
class DriverOrdersDataSource {
public:
    virtual ~DriverOrdersDataSource() = default;
    virtual QCoro::Task<Result<OrderResponseEntity>> activeOrders() = 0;
    virtual QCoro::Task<Result<DriverActionResponse>> scanOrder(QString code) = 0;
    virtual QCoro::Task<Result<DriverActionResponse>> subOrderScan(QString code) = 0;
    virtual QCoro::Task<Result<DriverActionResponse>> assignSubOrder(bool isOnsite, qint64 subOrderId) = 0;
    virtual QCoro::Task<Result<DriverActionResponse>> uploadSubPod(OrderUploadPodParams params) = 0;
    virtual QCoro::Task<Result<DriverActionResponse>> completeOrder(CompleteOrderParams params) = 0;
    virtual QCoro::Task<Result<DriverActionResponse>> markAsPaid(MarkAsPaidParams params) = 0;
    virtual QCoro::Task<Result<DriverActionResponse>> setOnTheWay(qint64 orderId) = 0;
    virtual QCoro::Task<Result<DriverActionResponse>> deliveryIssue(OrderIssueParam params) = 0;
    virtual QCoro::Task<Result<DriverActionResponse>> resendCustomerOtp(qint64 orderId) = 0;
};

// The two wallet calls.
class DriverWalletDataSource {
public:
    virtual ~DriverWalletDataSource() = default;
    virtual QCoro::Task<Result<Wallet>> walletHist(PageRequest request) = 0;
    virtual QCoro::Task<Result<DriverActionResponse>> walletTransfer(QString collectToken) = 0;
};

// Traced on the "delivery" channel; no label carries a code, a token or a file path.
class DriverOrdersDataSourceImpl final : public DriverOrdersDataSource {
public:
    DriverOrdersDataSourceImpl(std::shared_ptr<net::DioDelegate> api, std::shared_ptr<Clock> clock)
        : m_api(std::move(api)), m_clock(std::move(clock))
    {
    }

    QCoro::Task<Result<OrderResponseEntity>> activeOrders() override;
    QCoro::Task<Result<DriverActionResponse>> scanOrder(QString code) override;
    QCoro::Task<Result<DriverActionResponse>> subOrderScan(QString code) override;
    QCoro::Task<Result<DriverActionResponse>> assignSubOrder(bool isOnsite, qint64 subOrderId) override;
    QCoro::Task<Result<DriverActionResponse>> uploadSubPod(OrderUploadPodParams params) override;
    QCoro::Task<Result<DriverActionResponse>> completeOrder(CompleteOrderParams params) override;
    QCoro::Task<Result<DriverActionResponse>> markAsPaid(MarkAsPaidParams params) override;
    QCoro::Task<Result<DriverActionResponse>> setOnTheWay(qint64 orderId) override;
    QCoro::Task<Result<DriverActionResponse>> deliveryIssue(OrderIssueParam params) override;
    QCoro::Task<Result<DriverActionResponse>> resendCustomerOtp(qint64 orderId) override;

private:
    QCoro::Task<Result<DriverActionResponse>> action(net::ApiRoute route, net::RequestBody body,
                                                     std::function<QString(const QString& path)> label);

    std::shared_ptr<net::DioDelegate> m_api;
    std::shared_ptr<Clock> m_clock;
};

// Traced on the "wallet" channel; the collect code never reaches a line.
class DriverWalletDataSourceImpl final : public DriverWalletDataSource {
public:
    DriverWalletDataSourceImpl(std::shared_ptr<net::DioDelegate> api, std::shared_ptr<Clock> clock)
        : m_api(std::move(api)), m_clock(std::move(clock))
    {
    }

    QCoro::Task<Result<Wallet>> walletHist(PageRequest request) override;
    QCoro::Task<Result<DriverActionResponse>> walletTransfer(QString collectToken) override;

private:
    std::shared_ptr<net::DioDelegate> m_api;
    std::shared_ptr<Clock> m_clock;
};

} // namespace tavrin::delivery
