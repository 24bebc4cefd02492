/*
 * Stands in for the orders backend in tests: each call is written down, then answered from a queue
 * the test filled beforehand. A repository method records its arguments and returns the task of
 * the matching queue's take(), which pops the front answer and then returns it, throws, or first
 * waits on a hold. The order operations share one queue, so their answers must be queued in the
 * order the operations will be called. useCasesOver() wraps one such repository in the use cases,
 * so the test's own pointer scripts and inspects what they all reach.
 */
#pragma once

#include "features/orders/application/orders_use_cases.h"
#include "features/orders/domain/repositories/orders_repository.h"
#include "features/orders/view/state/orders_bloc.h"

#include <coroutine>
#include <deque>
#include <memory>
#include <stdexcept>
#include <vector>

namespace tavrin::orders::testing {

// An answer that waits until the test releases it.
class Hold {
public:
    void release()
    {
        // Set before resuming: a resumed coroutine may wait on this hold again, and must pass
        // straight through instead of queueing once more.
        m_released = true;
        // The list is emptied before the loop, so nothing a resumed coroutine does can change the
        // vector being walked.
        for (auto h : std::exchange(m_waiters, {}))
            h.resume();
    }
    auto wait()
    {
        struct Awaiter {
            Hold* hold;
            bool await_ready() const noexcept { return hold->m_released; }
            void await_suspend(std::coroutine_handle<> h) { hold->m_waiters.push_back(h); }
            void await_resume() const noexcept {}
        };
        return Awaiter{this};
    }

private:
    bool m_released = false;
    std::vector<std::coroutine_handle<>> m_waiters;
};

// Scripted answers of one call, taken in order; a call with no script left fails loudly.
template <class T>
class Script {
public:
    struct Answer {
        Result<T> value;
        std::shared_ptr<Hold> hold;
        bool throws = false;
    };
    void answer(Result<T> v) { m_answers.push_back({std::move(v), nullptr}); }
    // The test and the queued answer share the hold. With two held answers, releasing the second
    // first lets the later call finish before the earlier one.
    std::shared_ptr<Hold> held(Result<T> v)
    {
        auto h = std::make_shared<Hold>();
        m_answers.push_back({std::move(v), h});
        return h;
    }
    // The failure only fills the value field; take() throws before it would be returned.
    void throwing() { m_answers.push_back({fail(Failure::serverError()), nullptr, true}); }

    QCoro::Task<Result<T>> take()
    {
        // An empty queue gives a failure result, not an exception, so it arrives by the same path
        // as a scripted failure.
        if (m_answers.empty())
            co_return fail(Failure::local(QStringLiteral("no scripted answer")));
        // Taken off the queue before any wait, so a second call made while this one is held gets
        // the next answer. The local copy also keeps the hold alive while the coroutine is
        // suspended on it.
        Answer a = std::move(m_answers.front());
        m_answers.pop_front();
        if (a.hold)
            co_await a.hold->wait();
        // Checked after the wait. The exception leaves through the task and reaches whoever awaits
        // it.
        if (a.throws)
            throw std::runtime_error("backend adapter broke");
        co_return a.value;
    }

private:
    std::deque<Answer> m_answers;
};

// The orders backend as the container sees it: answers scripted per call, every call recorded.
class FakeOrdersRepository final : public OrdersRepository, public OrdersConfigRepository {
public:
    Script<OrderResponseEntity> orders;
    Script<FetchedOrder> detail;
    Script<Paginated<DriverEntity>> drivers;
    Script<OrderUpdateResponseEntity> operation;
    Script<OrderConfigEntity> config;

    std::vector<FetchOrdersParams> orderCalls;
    std::vector<std::pair<qint64, QString>> detailCalls;
    std::vector<PageRequest> driverCalls;
    std::vector<QString> operationCalls; // "<name> #<id>"
    std::vector<CompleteOrderParams> completions;
    std::vector<CreateSubOrdersParams> splits;
    std::vector<AssignDriverParams> assignments;
    int configCalls = 0;

    QCoro::Task<Result<OrderResponseEntity>> fetchOrders(FetchOrdersParams params) override
    {
        // Recorded before take(), so a call is visible to the test even while its answer is still
        // held.
        orderCalls.push_back(params);
        return orders.take();
    }
    QCoro::Task<Result<FetchedOrder>> fetchOrderDetail(qint64 orderId, QString orderType) override
    {
        detailCalls.emplace_back(orderId, orderType);
        return detail.take();
    }
    QCoro::Task<Result<Paginated<DriverEntity>>> fetchDrivers(PageRequest request) override
    {
        driverCalls.push_back(request);
        return drivers.take();
    }
    QCoro::Task<Result<OrderUpdateResponseEntity>> confirmAvailability(ConfirmAvailabilityParams p) override
    {
        return op(QStringLiteral("availability #%1").arg(p.orderId));
    }
    QCoro::Task<Result<OrderUpdateResponseEntity>> createSubOrders(CreateSubOrdersParams p) override
    {
        splits.push_back(p);
        return op(QStringLiteral("split #%1").arg(p.orderId));
    }
    QCoro::Task<Result<OrderUpdateResponseEntity>> setOrderReady(qint64 id) override
    {
        return op(QStringLiteral("ready #%1").arg(id));
    }
    QCoro::Task<Result<OrderUpdateResponseEntity>> setSubOrderReady(qint64 id) override
    {
        return op(QStringLiteral("sub ready #%1").arg(id));
    }
    QCoro::Task<Result<OrderUpdateResponseEntity>> completeOrder(CompleteOrderParams p) override
    {
        completions.push_back(p);
        return op(QStringLiteral("complete #%1").arg(p.orderId));
    }
    QCoro::Task<Result<OrderUpdateResponseEntity>> resendOtp(qint64 id) override
    {
        return op(QStringLiteral("resend #%1").arg(id));
    }
    QCoro::Task<Result<OrderUpdateResponseEntity>> returnOrder(qint64 id) override
    {
        return op(QStringLiteral("return #%1").arg(id));
    }
    QCoro::Task<Result<OrderUpdateResponseEntity>> assignSubOrderDriver(AssignDriverParams p) override
    {
        assignments.push_back(p);
        // The id is read from the request body, so a body without that key is recorded as "assign
        // #0".
        return op(QStringLiteral("assign #%1").arg(p.body.value(QStringLiteral("sub_order_id")).toInteger()));
    }
    QCoro::Task<Result<OrderConfigEntity>> getConfig() override
    {
        ++configCalls;
        return config.take();
    }

private:
    QCoro::Task<Result<OrderUpdateResponseEntity>> op(QString call)
    {
        // Every order operation passes through here, which makes operationCalls one timeline
        // across all of them, such as "split #7" followed by "ready #7".
        operationCalls.push_back(std::move(call));
        return operation.take();
    }
};

inline OrdersUseCases useCasesOver(const std::shared_ptr<FakeOrdersRepository>& repo)
{
    // The arguments are matched by position, so their order must follow the declaration of
    // OrdersUseCases.
    return OrdersUseCases{
        std::make_shared<GetOrderConfigUseCase>(repo),       std::make_shared<FetchOrdersUseCase>(repo),
        std::make_shared<FetchDriversUseCase>(repo),         std::make_shared<ConfirmAvailabilityUseCase>(repo),
        std::make_shared<CreateSubOrdersUseCase>(repo),      std::make_shared<SetOrderReadyUseCase>(repo),
        std::make_shared<CompleteOrderUseCase>(repo),        std::make_shared<ResendOtpUseCase>(repo),
        std::make_shared<ReturnOrderUseCase>(repo),          std::make_shared<SetSubReadyUseCase>(repo),
        std::make_shared<AssignSubOrderDriverUseCase>(repo), std::make_shared<FetchOrderDetailUseCase>(repo),
    };
}

} // namespace tavrin::orders::testing
