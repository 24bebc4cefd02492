#pragma once

#include <QDateTime>
#include <QObject>
#include <qcoro/qcorotask.h>

#include <memory>

namespace tavrin {

// Wall-clock and monotonic time behind one seam, so logic with timeouts runs in tests without
// real waiting.
class Clock {
public:
    virtual ~Clock() = default;
    [[nodiscard]] virtual QDateTime now() const = 0;          // local wall-clock time
    [[nodiscard]] virtual qint64 nowMs() const = 0;           // milliseconds since the epoch
    [[nodiscard]] virtual qint64 monotonicMs() const = 0;     // never goes back
};

class SystemClock final : public Clock {
public:
    [[nodiscard]] QDateTime now() const override;
    [[nodiscard]] qint64 nowMs() const override;
    [[nodiscard]] qint64 monotonicMs() const override;
};

class Timer : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual void start(int ms) = 0;
    virtual void stop() = 0;
    [[nodiscard]] virtual bool isActive() const = 0;
    virtual void setSingleShot(bool singleShot) = 0;

Q_SIGNALS:
    void timeout();
};

class TimerFactory {
public:
    virtual ~TimerFactory() = default;
    [[nodiscard]] virtual std::unique_ptr<Timer> create() = 0;
};

class QtTimerFactory final : public TimerFactory {
public:
    [[nodiscard]] std::unique_ptr<Timer> create() override;
};

// Suspends for `ms` milliseconds of the factory's time.
QCoro::Task<> delay(TimerFactory& timers, int ms);

} // namespace tavrin
