/*
 * Holds a cancel callback and runs it at most once, on cancel(), on destruction or when another
 * subscription is moved in. Moves empty the source, so one object owns the callback.
 */
#pragma once

#include <functional>
#include <utility>

namespace tavrin::session {

// Ends a stream subscription when destroyed or cancelled.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel) : m_cancel(std::move(cancel)) {}
    Subscription(Subscription&& o) noexcept : m_cancel(std::exchange(o.m_cancel, {})) {}
    Subscription& operator=(Subscription&& o) noexcept
    {
        if (this != &o) {
            cancel();
            m_cancel = std::exchange(o.m_cancel, {});
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { cancel(); }

    void cancel()
    {
        // The member is emptied before the call, so a callback that reaches cancel() again finds
        // nothing to run.
        if (auto c = std::exchange(m_cancel, {}))
            c();
    }

private:
    std::function<void()> m_cancel;
};

} // namespace tavrin::session
