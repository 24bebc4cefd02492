#pragma once

#include <coroutine>
#include <deque>
#include <memory>

namespace tavrin::session {

// Hands out one turn at a time, in request order, to coroutines of any event kind. The state
// containers use it where handlers of different kinds must not interleave.
class TurnQueue : public std::enable_shared_from_this<TurnQueue> {
public:
    class Turn {
    public:
        Turn() = default;
        explicit Turn(std::shared_ptr<TurnQueue> q) : m_q(std::move(q)) {}
        Turn(Turn&& o) noexcept : m_q(std::move(o.m_q)) {}
        Turn& operator=(Turn&& o) noexcept
        {
            if (this != &o) {
                release();
                m_q = std::move(o.m_q);
            }
            return *this;
        }
        Turn(const Turn&) = delete;
        Turn& operator=(const Turn&) = delete;
        ~Turn() { release(); }

    private:
        void release()
        {
            if (auto q = std::move(m_q))
                q->passOn();
        }
        std::shared_ptr<TurnQueue> m_q;
    };

    struct Awaiter {
        std::shared_ptr<TurnQueue> q;
        bool await_ready()
        {
            if (q->m_busy)
                return false;
            q->m_busy = true;
            return true;
        }
        void await_suspend(std::coroutine_handle<> h) { q->m_waiters.push_back(h); }
        Turn await_resume() { return Turn(q); }
    };

    static std::shared_ptr<TurnQueue> create() { return std::shared_ptr<TurnQueue>(new TurnQueue()); }

    // co_await queue->acquire(); the turn ends when the returned Turn is destroyed.
    Awaiter acquire() { return Awaiter{shared_from_this()}; }
    [[nodiscard]] bool busy() const { return m_busy; }

private:
    TurnQueue() = default;
    void passOn()
    {
        if (m_waiters.empty()) {
            m_busy = false;
            return;
        }
        auto next = m_waiters.front();
        m_waiters.pop_front();
        next.resume(); // stays busy: the turn moves to the next waiter
    }
    bool m_busy = false;
    std::deque<std::coroutine_handle<>> m_waiters;
};

} // namespace tavrin::session
