#pragma once

#include "core/time/clock.h"

#include <qcoro/qcorotask.h>

#include <coroutine>
#include <memory>
#include <optional>
#include <utility>

namespace tavrin::printing {

// Waits for `work` at most `ms` of the factory's time: none when the time runs out first. The
// work is not cancelled; its late answer is dropped.
template <class T>
QCoro::Task<std::optional<T>> withTimeout(TimerFactory& timers, int ms, QCoro::Task<T> work)
{
    struct State {
        std::optional<T> value;
        bool settled = false;
        std::coroutine_handle<> waiter;
        void wake()
        {
            if (waiter)
                std::exchange(waiter, {}).resume();
        }
    };
    struct Awaiter {
        std::shared_ptr<State> s;
        bool await_ready() const noexcept { return s->settled; }
        void await_suspend(std::coroutine_handle<> h) noexcept { s->waiter = h; }
        void await_resume() const noexcept {}
    };
    auto state = std::make_shared<State>();
    auto runner = [](QCoro::Task<T> w, std::shared_ptr<State> s) -> QCoro::Task<> {
        T v = co_await std::move(w);
        if (s->settled)
            co_return;
        s->settled = true;
        s->value = std::move(v);
        s->wake();
    };
    auto running = runner(std::move(work), state);
    if (state->settled)
        co_return std::move(state->value);
    // Deleted later: the time-out may resume this frame from inside the timer's own signal.
    std::shared_ptr<Timer> timer(timers.create().release(), [](Timer* t) { t->deleteLater(); });
    timer->setSingleShot(true);
    QObject::connect(timer.get(), &Timer::timeout, timer.get(), [state] {
        if (state->settled)
            return;
        state->settled = true;
        state->wake();
    });
    timer->start(ms);
    Awaiter settledOrTimedOut{state};
    co_await settledOrTimedOut;
    timer->stop();
    co_return std::move(state->value);
}

} // namespace tavrin::printing
