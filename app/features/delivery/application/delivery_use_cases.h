/*
 * Gives callers one callable object for each driver action on orders and the wallet. Each holds a
 * shared pointer to a repository and uses it without a check, so it must not be null. Apart from
 * the photo hand-over, a call is no coroutine of its own: it returns the repository's task, with
 * errors inside the Result as the repository gave them. The objects keep no state between calls,
 * and nothing here sets an order among them.
 */
#pragma once

#include "features/delivery/domain/repositories/delivery_repositories.h"

#include <memory>

namespace tavrin::delivery {

// One call each, forwarded to the repository unchanged.

class ActiveOrdersUseCase {
public:
    explicit ActiveOrdersUseCase(std::shared_ptr<DriverOrdersRepository> r) : m_r(std::move(r)) {}
    QCoro::Task<Result<OrderResponseEntity>> operator()() const { return m_r->activeOrders(); }

private:
    std::shared_ptr<DriverOrdersRepository> m_r;
};

class ScanOrderUseCase {
public:
    explicit ScanOrderUseCase(std::shared_ptr<DriverOrdersRepository> r) : m_r(std::move(r)) {}
    QCoro::Task<Result<OrderActionResult>> operator()(QString code) const { return m_r->scanOrder(std::move(code)); }

private:
    std::shared_ptr<DriverOrdersRepository> m_r;
};

// Goes to subOrderScan, a separate repository call from scanOrder. Both take a bare QString, so
// nothing but the choice of class keeps the two kinds of code apart.
class ScanSubOrderUsecase {
public:
    explicit ScanSubOrderUsecase(std::shared_ptr<DriverOrdersRepository> r) : m_r(std::move(r)) {}
    QCoro::Task<Result<OrderActionResult>> operator()(QString code) const { return m_r->subOrderScan(std::move(code)); }

private:
    std::shared_ptr<DriverOrdersRepository> m_r;
};

class AssignPartialOrderUseCase {
public:
    explicit AssignPartialOrderUseCase(std::shared_ptr<DriverOrdersRepository> r) : m_r(std::move(r)) {}
    QCoro::Task<Result<OrderActionResult>> operator()(AssignSubOrderParams p) const
    {
        // The bool comes first and the id second. Each converts silently to the other's type, so
        // swapped arguments would still compile: id 42 would become true, and the flag would
        // become sub-order 0 or 1.
        return m_r->assignSubOrder(p.isOnsite, p.subOrderId);
    }

private:
    std::shared_ptr<DriverOrdersRepository> m_r;
};

class PartialOrderUploadPodUseCase {
public:
    explicit PartialOrderUploadPodUseCase(std::shared_ptr<DriverOrdersRepository> r) : m_r(std::move(r)) {}
    // Doesn't look for a photo first, unlike OrderUploadPodUseCase, which ends in the same
    // repository call.
    QCoro::Task<Result<OrderActionResult>> operator()(OrderUploadPodParams p) const { return m_r->uploadSubPod(std::move(p)); }

private:
    std::shared_ptr<DriverOrdersRepository> m_r;
};

// The hand-over with a photo: one without a photo is refused before anything is sent, the
// photo otherwise goes as the sub-order's proof (the one proof route there is).
class OrderUploadPodUseCase {
public:
    explicit OrderUploadPodUseCase(std::shared_ptr<DriverOrdersRepository> r) : m_r(std::move(r)) {}
    QCoro::Task<Result<OrderActionResult>> operator()(OrderUploadPodParams p) const
    {
        // Refused only when both sources are empty; the caller then gets a local Failure and the
        // repository is not called.
        if (p.filePath.isEmpty() && p.imageBase64.isEmpty())
            co_return fail(Failure::local(QStringLiteral("a proof of delivery needs a photo")));
        // The coroutine keeps its own reference, so the repository lives through the wait even if
        // this use case is destroyed meanwhile.
        const std::shared_ptr<DriverOrdersRepository> repository = m_r;
        auto call = repository->uploadSubPod(std::move(p));
        co_return co_await std::move(call);
    }

private:
    std::shared_ptr<DriverOrdersRepository> m_r;
};

// The driver's completion with the customer's code (the back office has its own of this name).
class CompleteOrderUseCase {
public:
    explicit CompleteOrderUseCase(std::shared_ptr<DriverOrdersRepository> r) : m_r(std::move(r)) {}
    // The params pass through whole, with no check here on the customer's code.
    QCoro::Task<Result<OrderActionResult>> operator()(CompleteOrderParams p) const { return m_r->completeOrder(std::move(p)); }

private:
    std::shared_ptr<DriverOrdersRepository> m_r;
};

class MarkAsPaidUseCase {
public:
    explicit MarkAsPaidUseCase(std::shared_ptr<DriverOrdersRepository> r) : m_r(std::move(r)) {}
    QCoro::Task<Result<OrderActionResult>> operator()(MarkAsPaidParams p) const { return m_r->markAsPaid(std::move(p)); }

private:
    std::shared_ptr<DriverOrdersRepository> m_r;
};

class SetOnTheWayUsecase {
public:
    explicit SetOnTheWayUsecase(std::shared_ptr<DriverOrdersRepository> r) : m_r(std::move(r)) {}
    // Takes the id of the order, not of a sub-order as the assignment does.
    QCoro::Task<Result<OrderActionResult>> operator()(qint64 orderId) const { return m_r->setOnTheWay(orderId); }

private:
    std::shared_ptr<DriverOrdersRepository> m_r;
};

class ReportDeliveryIssueUsecase {
public:
    explicit ReportDeliveryIssueUsecase(std::shared_ptr<DriverOrdersRepository> r) : m_r(std::move(r)) {}
    QCoro::Task<Result<OrderActionResult>> operator()(OrderIssueParam p) const { return m_r->deliveryIssue(std::move(p)); }

private:
    std::shared_ptr<DriverOrdersRepository> m_r;
};

class ResendCustomerOtpUsecase {
public:
    explicit ResendCustomerOtpUsecase(std::shared_ptr<DriverOrdersRepository> r) : m_r(std::move(r)) {}
    // Answers a DriverActionResponse, where the scan, proof, payment and status calls answer an
    // OrderActionResult.
    QCoro::Task<Result<DriverActionResponse>> operator()(qint64 orderId) const { return m_r->resendCustomerOtp(orderId); }

private:
    std::shared_ptr<DriverOrdersRepository> m_r;
};

class WalletHistoryUseCase {
public:
    explicit WalletHistoryUseCase(std::shared_ptr<DriverWalletRepository> r) : m_r(std::move(r)) {}
    // Without a request: 15 a page, no page number, no search or filters.
    QCoro::Task<Result<Wallet>> operator()(std::optional<PageRequest> request = std::nullopt) const
    {
        // An absent request becomes a default PageRequest, while one passed in goes on as it is.
        return m_r->driverWalletHist(request.value_or(PageRequest{}));
    }

private:
    std::shared_ptr<DriverWalletRepository> m_r;
};

class WalletTransferUseCase {
public:
    explicit WalletTransferUseCase(std::shared_ptr<DriverWalletRepository> r) : m_r(std::move(r)) {}
    QCoro::Task<Result<DriverActionResponse>> operator()(QString collectToken) const
    {
        return m_r->driverWalletTransfer(std::move(collectToken));
    }

private:
    std::shared_ptr<DriverWalletRepository> m_r;
};

} // namespace tavrin::delivery
