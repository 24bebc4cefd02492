#pragma once

#include "core/time/clock.h"

#include <QElapsedTimer>
#include <QTimer>

#include <atomic>
#include <vector>

namespace tavrin::testing {

// A clock and timer factory on one fake time line: advance() moves time forward and fires the
// timers that fall due, in order, running their slots synchronously.
class FakeTime final : public Clock, public TimerFactory {
public:
    explicit FakeTime(QDateTime start = QDateTime(QDate(2026, 1, 15), QTime(9, 0), Qt::UTC));
    ~FakeTime() override;

    [[nodiscard]] QDateTime now() const override;
    [[nodiscard]] qint64 nowMs() const override;
    [[nodiscard]] qint64 monotonicMs() const override { return m_elapsed.load(std::memory_order_acquire); }
    [[nodiscard]] std::unique_ptr<Timer> create() override;

    void advance(qint64 ms);
    void setNow(const QDateTime& t); // jumps the wall clock only
    [[nodiscard]] int activeTimers() const;

private:
    class FakeTimer;
    friend class FakeTimer;
    // Read from any thread (the database worker stamps rows with the clock); written on the
    // thread that advances the time.
    std::atomic<qint64> m_epochMs;
    std::atomic<qint64> m_elapsed = 0;
    std::vector<FakeTimer*> m_timers;
};

// Fake time that runs on with the wall clock, for end-to-end suites: the app's timers fire as in
// a running app, and `skip` jumps ahead, firing what falls due on the way, so a suite waits for
// no drain or poll in real time.
class RunningFakeTime final : public Clock, public TimerFactory {
public:
    RunningFakeTime();

    [[nodiscard]] QDateTime now() const override { return m_time.now(); }
    [[nodiscard]] qint64 nowMs() const override { return m_time.nowMs(); }
    [[nodiscard]] qint64 monotonicMs() const override { return m_time.monotonicMs(); }
    [[nodiscard]] std::unique_ptr<Timer> create() override { return m_time.create(); }

    void skip(qint64 ms);
    // While held the line stops following the wall clock (skip still moves it), and the wall time
    // spent meanwhile is dropped: a burst of keys a device sends in milliseconds stays that quick
    // however slowly a loaded machine replays it.
    void hold();
    void release();

private:
    void catchUp();

    FakeTime m_time;
    QElapsedTimer m_wall;
    qint64 m_followed = 0; // wall milliseconds already added to the fake line
    bool m_advancing = false;
    bool m_held = false;
    QTimer m_tick;
};

} // namespace tavrin::testing
