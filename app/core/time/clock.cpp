#include "core/time/clock.h"

#include <QElapsedTimer>
#include <QTimer>
#include <coroutine>

namespace tavrin {

QDateTime SystemClock::now() const { return QDateTime::currentDateTime(); }
qint64 SystemClock::nowMs() const { return QDateTime::currentMSecsSinceEpoch(); }
qint64 SystemClock::monotonicMs() const
{
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer.elapsed();
}

namespace {
class QtTimer final : public Timer {
public:
    QtTimer()
    {
        connect(&m_timer, &QTimer::timeout, this, &Timer::timeout);
    }
    void start(int ms) override { m_timer.start(ms); }
    void stop() override { m_timer.stop(); }
    [[nodiscard]] bool isActive() const override { return m_timer.isActive(); }
    void setSingleShot(bool singleShot) override { m_timer.setSingleShot(singleShot); }

private:
    QTimer m_timer;
};
} // namespace

std::unique_ptr<Timer> QtTimerFactory::create() { return std::make_unique<QtTimer>(); }

namespace {
// Resumes straight from the timeout signal, so fake time drives waiting handlers synchronously.
struct TimeoutAwaiter {
    Timer* timer;
    QMetaObject::Connection conn;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h)
    {
        conn = QObject::connect(timer, &Timer::timeout, timer, [this, h] {
            QObject::disconnect(conn);
            h.resume();
        });
    }
    void await_resume() const noexcept {}
};
} // namespace

QCoro::Task<> delay(TimerFactory& timers, int ms)
{
    auto timer = timers.create();
    timer->setSingleShot(true);
    timer->start(ms);
    // Named, not built in the co_await: g++ 12 destroys an aggregate built there twice.
    TimeoutAwaiter timeout{timer.get(), {}};
    co_await timeout;
    // Resumed from inside the timer's own timeout: it goes once that signal has returned.
    timer.release()->deleteLater();
}

} // namespace tavrin
