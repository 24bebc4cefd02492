#pragma once

#include "core/time/clock.h"

#include <QCoreApplication>
#include <qcoro/qcorotask.h>

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>

namespace tavrin {

namespace detail {

template <class T>
struct TimedCall {
    std::coroutine_handle<> waiter;
    bool done = false;
    std::optional<T> value;
    std::exception_ptr error;
    std::unique_ptr<Timer> timer;

    void finish(std::optional<T> v, std::exception_ptr e = nullptr)
    {
        if (done)
            return;
        done = true;
        value = std::move(v);
        error = e;
        if (timer)
            timer->stop();
        if (auto h = waiter) {
            waiter = {};
            // Never resumed from inside the timer's signal or the call's own completion.
            QMetaObject::invokeMethod(QCoreApplication::instance(), [h] { h.resume(); }, Qt::QueuedConnection);
        }
    }
};

template <class T>
struct TimedCallAwaiter {
    std::shared_ptr<TimedCall<T>> call;
    bool await_ready() const { return call->done; }
    void await_suspend(std::coroutine_handle<> h) { call->waiter = h; }
    std::optional<T> await_resume() const
    {
        if (call->error)
            std::rethrow_exception(call->error);
        return call->value;
    }
};

template <class T>
QCoro::Task<> runInto(std::shared_ptr<TimedCall<T>> call, QCoro::Task<T> task)
{
    try {
        T v = co_await std::move(task);
        call->finish(std::move(v));
    } catch (...) {
        call->finish(std::nullopt, std::current_exception());
    }
}

} // namespace detail

// The call's answer, or none when `ms` of the factory's time pass first; the call itself runs
// on, and a late answer is dropped. A failure of the call reaches the caller.
template <class T>
QCoro::Task<std::optional<T>> withTimeout(QCoro::Task<T> task, int ms, TimerFactory& timers)
{
    auto call = std::make_shared<detail::TimedCall<T>>();
    call->timer = timers.create();
    call->timer->setSingleShot(true);
    std::weak_ptr<detail::TimedCall<T>> weak = call;
    QObject::connect(call->timer.get(), &Timer::timeout, [weak] {
        if (auto c = weak.lock())
            c->finish(std::nullopt);
    });
    call->timer->start(ms);
    (void)detail::runInto<T>(call, std::move(task));
    detail::TimedCallAwaiter<T> awaiter{call}; // named: g++ 12 mishandles temporaries inside co_await
    std::optional<T> result = co_await awaiter;
    co_return result;
}

} // namespace tavrin
