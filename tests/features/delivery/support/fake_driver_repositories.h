/*
 * Answers the driver's order and wallet calls from public fields that a test fills in, and keeps
 * in other fields what it was asked. A call first stores those arguments the fake records, then
 * counts itself and waits out its latency, and only then reads its answer. Counts, latencies and
 * action answers are keyed by the method's name as text, so a test must spell it exactly.
 */
#pragma once
// The driver's repositories as a test scripts them: answers by method, each call counted, and an
// optional latency on the fake time line so a test can start something in between.

#include "features/delivery/domain/repositories/delivery_repositories.h"

#include "core/time/clock.h"

#include <QHash>
#include <QList>

namespace tavrin::delivery::testing {

class FakeDriverRepositories final : public DriverOrdersRepository, public DriverWalletRepository {
public:
    // The timers are held by reference and must outlive this object and its pending calls.
    explicit FakeDriverRepositories(TimerFactory& timers) : m_timers(timers) {}

    Result<OrderResponseEntity> orders = OrderResponseEntity{std::nullopt, {}, {}, {}, {allStatusTab()}};
    // Answers of the actions by name ("scanOrder", "completeOrder", ...); a missing one is a message only.
    QHash<QString, Result<OrderActionResult>> actions;
    Result<DriverActionResponse> resend = DriverActionResponse{{{"en", "Sent"}}, "success", {}, {}};
    // Each call uses up one page. Once the list is empty a default `Wallet` is returned, so an
    // extra request does not fail by itself.
    QList<Result<Wallet>> walletPages; // taken in order
    Result<DriverActionResponse> transfer = DriverActionResponse{{{"en", "Transferred"}}, "success", {}, {}};
    // A method without an entry reads 0 and answers without waiting.
    QHash<QString, int> latencyMs;
    QHash<QString, int> calls;
    // The argument lists grow in call order. Methods that have no such list leave only their
    // count.
    QList<PageRequest> walletRequests;
    QList<CompleteOrderParams> completions;
    QStringList transferTokens;
    QList<OrderIssueParam> issues;
    QList<MarkAsPaidParams> payments;
    QList<OrderUploadPodParams> pods;

    QCoro::Task<Result<OrderResponseEntity>> activeOrders() override
    {
        co_await wait(QStringLiteral("activeOrders"));
        // Read after the wait, so a test can still change the reply while the request is under
        // way. The copy leaves the field in place for the next call.
        Result<OrderResponseEntity> r = orders;
        co_return r;
    }
    // Not a coroutine itself: it hands on the task of `action`, and its argument is dropped.
    QCoro::Task<Result<OrderActionResult>> scanOrder(QString) override { return action(QStringLiteral("scanOrder")); }
    QCoro::Task<Result<OrderActionResult>> subOrderScan(QString) override { return action(QStringLiteral("subOrderScan")); }
    QCoro::Task<Result<OrderActionResult>> assignSubOrder(bool, qint64) override { return action(QStringLiteral("assignSubOrder")); }
    QCoro::Task<Result<OrderActionResult>> uploadSubPod(OrderUploadPodParams p) override
    {
        // Stored before the wait, so the test can check it while the answer is still pending.
        pods << p;
        return action(QStringLiteral("uploadSubPod"));
    }
    QCoro::Task<Result<OrderActionResult>> completeOrder(CompleteOrderParams p) override
    {
        completions << p;
        return action(QStringLiteral("completeOrder"));
    }
    QCoro::Task<Result<OrderActionResult>> markAsPaid(MarkAsPaidParams p) override
    {
        payments << p;
        return action(QStringLiteral("markAsPaid"));
    }
    QCoro::Task<Result<OrderActionResult>> setOnTheWay(qint64) override { return action(QStringLiteral("setOnTheWay")); }
    QCoro::Task<Result<OrderActionResult>> deliveryIssue(OrderIssueParam p) override
    {
        issues << p;
        return action(QStringLiteral("deliveryIssue"));
    }
    QCoro::Task<Result<DriverActionResponse>> resendCustomerOtp(qint64) override
    {
        co_await wait(QStringLiteral("resendCustomerOtp"));
        Result<DriverActionResponse> r = resend;
        co_return r;
    }
    QCoro::Task<Result<Wallet>> driverWalletHist(PageRequest request) override
    {
        walletRequests << request;
        co_await wait(QStringLiteral("driverWalletHist"));
        // Taken after the wait: with two requests under way, the one whose latency ends first gets
        // the next page.
        Result<Wallet> r = walletPages.isEmpty() ? Result<Wallet>(Wallet{}) : walletPages.takeFirst();
        co_return r;
    }
    QCoro::Task<Result<DriverActionResponse>> driverWalletTransfer(QString token) override
    {
        transferTokens << token;
        co_await wait(QStringLiteral("driverWalletTransfer"));
        Result<DriverActionResponse> r = transfer;
        co_return r;
    }

private:
    // `name` is taken by value because the coroutine uses it after a suspension, when a reference
    // to the caller's temporary would dangle.
    QCoro::Task<Result<OrderActionResult>> action(QString name)
    {
        co_await wait(name);
        Result<OrderActionResult> r = actions.value(name, OrderActionResult::messageOnly(DriverActionResponse{{{"en", "OK"}}, "success", {}, {}}));
        co_return r;
    }
    QCoro::Task<> wait(QString name)
    {
        // Counted before the delay, so a call still waiting is already in the count.
        ++calls[name];
        if (const int ms = latencyMs.value(name); ms > 0)
            co_await delay(m_timers, ms);
    }

    TimerFactory& m_timers;
};

} // namespace tavrin::delivery::testing
