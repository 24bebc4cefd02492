#pragma once

#include <QMetaObject>
#include <QObject>
#include <coroutine>
#include <vector>

namespace tavrin::testing {

// Holds a fake's answer until the test opens the gate, to look at what shows meanwhile:
// `co_await gate.wait();` in the fake, `gate.open();` in the test. What waits resumes from the
// event loop, as a queued slot would, unless the gate has gone by then. (QCoro's wait on a Qt
// private signal, objectNameChanged for one, binds the private tag Qt passes as a null
// pointer: undefined behaviour.)
class Gate {
public:
    struct Wait {
        Gate* gate;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> h) const { gate->m_waiting.push_back(h); }
        void await_resume() const noexcept {}
    };

    [[nodiscard]] Wait wait() { return Wait{this}; }

    void open()
    {
        auto now = std::move(m_waiting);
        m_waiting.clear();
        for (std::coroutine_handle<> h : now)
            QMetaObject::invokeMethod(&m_context, [h] { h.resume(); }, Qt::QueuedConnection);
    }

private:
    std::vector<std::coroutine_handle<>> m_waiting;
    QObject m_context;
};

} // namespace tavrin::testing
