/*
 * Keeps a hand-moved time line. Timers register with the FakeTime that made them, and advance()
 * repeatedly picks the earliest active one due, moves elapsed time to its due point and fires it.
 * Wall time is an epoch offset plus elapsed time, so both readings move together. RunningFakeTime
 * drives the same line from a real QTimer, passing on the wall milliseconds it has not yet added.
 */
#include "support/fake_time.h"

#include <QCoreApplication>
#include <algorithm>
#include <limits>

namespace tavrin::testing {

class FakeTime::FakeTimer final : public Timer {
public:
    explicit FakeTimer(FakeTime* time) : m_time(time) { m_time->m_timers.push_back(this); }
    ~FakeTimer() override
    {
        if (m_time)
            std::erase(m_time->m_timers, this);
    }
    void start(int ms) override
    {
        m_interval = ms;
        m_due = m_time ? m_time->m_elapsed.load() + ms : 0;
        m_active = true;
    }
    void stop() override { m_active = false; }
    [[nodiscard]] bool isActive() const override { return m_active; }
    void setSingleShot(bool singleShot) override { m_singleShot = singleShot; }

    FakeTime* m_time;
    qint64 m_due = 0;
    int m_interval = 0;
    bool m_active = false;
    bool m_singleShot = false;

    void fire()
    {
        // State changes before the signal, so a slot calling start() or stop() has the last word.
        // The step of at least 1 ms keeps a repeating zero-interval timer from staying due at one
        // instant, which would trap advance() in its loop.
        if (m_singleShot)
            m_active = false;
        else
            m_due += std::max(1, m_interval);
        Q_EMIT timeout();
    }
};

FakeTime::FakeTime(QDateTime start) : m_epochMs(start.toMSecsSinceEpoch()) {}

FakeTime::~FakeTime()
{
    // Timers belong to their callers and may outlive the clock; a null pointer tells their
    // destructors there is no list to leave.
    for (auto* t : m_timers)
        t->m_time = nullptr;
}

QDateTime FakeTime::now() const { return QDateTime::fromMSecsSinceEpoch(nowMs()); }
qint64 FakeTime::nowMs() const
{
    return m_epochMs.load(std::memory_order_acquire) + m_elapsed.load(std::memory_order_acquire);
}

std::unique_ptr<Timer> FakeTime::create() { return std::make_unique<FakeTimer>(this); }

void FakeTime::advance(qint64 ms)
{
    const qint64 target = m_elapsed.load() + ms;
    for (;;) {
        FakeTimer* next = nullptr;
        qint64 due = std::numeric_limits<qint64>::max();
        // Searched afresh after each firing, since slots may create, stop or destroy timers. On
        // equal due times the earlier-created timer wins. With a repeating 30 ms timer started at
        // 0, advance(100) fires at 30, 60 and 90, then ends at 100.
        for (auto* t : m_timers)
            if (t->m_active && t->m_due <= target && t->m_due < due) {
                due = t->m_due;
                next = t;
            }
        if (!next)
            break;
        m_elapsed.store(std::max(m_elapsed.load(), due), std::memory_order_release);
        next->fire();
        // Coroutines awaiting Qt signals resume through queued calls.
        QCoreApplication::sendPostedEvents();
    }
    m_elapsed.store(target, std::memory_order_release);
    QCoreApplication::sendPostedEvents();
}

// Elapsed time is subtracted because nowMs() adds it back: at 500 elapsed, setting 10000 stores
// 9500. Timer due points stay untouched.
void FakeTime::setNow(const QDateTime& t) { m_epochMs.store(t.toMSecsSinceEpoch() - m_elapsed.load(), std::memory_order_release); }

int FakeTime::activeTimers() const
{
    return static_cast<int>(std::count_if(m_timers.begin(), m_timers.end(), [](auto* t) { return t->m_active; }));
}

RunningFakeTime::RunningFakeTime() : m_time(QDateTime::currentDateTimeUtc())
{
    m_wall.start();
    m_tick.setInterval(2);
    QObject::connect(&m_tick, &QTimer::timeout, &m_tick, [this] { catchUp(); });
    m_tick.start();
}

void RunningFakeTime::catchUp()
{
    if (m_advancing || m_held) // a timer's slot runs an event loop of its own
        return;
    m_advancing = true;
    const qint64 wall = m_wall.elapsed();
    const qint64 step = wall - m_followed;
    // Recorded before advancing, so wall time spent inside slots counts towards the next tick.
    m_followed = wall;
    m_time.advance(step);
    m_advancing = false;
}

void RunningFakeTime::hold()
{
    catchUp();
    m_held = true;
}

void RunningFakeTime::release()
{
    m_held = false;
    // Held from 100 to 900, the next tick at 902 adds only 2 ms.
    m_followed = m_wall.elapsed();
}

void RunningFakeTime::skip(qint64 ms)
{
    // Brings the line up to the wall clock first, unless held, so the jump starts from the
    // present.
    catchUp();
    m_advancing = true;
    m_time.advance(ms);
    m_advancing = false;
}

} // namespace tavrin::testing
