#pragma once

#include "core/time/clock.h"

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
    [[nodiscard]] qint64 monotonicMs() const override { return m_elapsed; }
    [[nodiscard]] std::unique_ptr<Timer> create() override;

    void advance(qint64 ms);
    void setNow(const QDateTime& t); // jumps the wall clock only
    [[nodiscard]] int activeTimers() const;

private:
    class FakeTimer;
    friend class FakeTimer;
    qint64 m_epochMs;
    qint64 m_elapsed = 0;
    std::vector<FakeTimer*> m_timers;
};

} // namespace tavrin::testing
