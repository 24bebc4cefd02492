/*
 * Measures named steps by wrapping each in a coroutine that reads the monotonic clock before and
 * after it, then stores the difference under the step's name. The total runs separately, from the
 * call to start.
 */
#pragma once

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <qcoro/qcorotask.h>

#include <exception>
#include <functional>
#include <optional>
#include <type_traits>

namespace tavrin {

class Clock;
class Logger;

// The timing record of one start: named phases in the order they first ran.
class BootReport {
public:
    static constexpr int kNameWidth = 28;

    // Durations come from `monotonicMicros`; the start time from `wallClock`.
    BootReport(std::function<qint64()> monotonicMicros, std::function<QDateTime()> wallClock);
    explicit BootReport(const Clock& clock);
    static BootReport system();

    QDateTime start();
    [[nodiscard]] qint64 totalMicros() const;

    // Runs the step and records its duration whether it completes or throws.
    template <class T>
    QCoro::Task<T> phase(QString name, std::function<QCoro::Task<T>()> step)
    {
        // The step is a by-value parameter, so the callable lives in this coroutine's frame until
        // the work it started has finished. Time spent suspended counts towards the duration.
        const qint64 begin = m_micros();
        std::exception_ptr error;
        if constexpr (std::is_void_v<T>) {
            try {
                co_await step();
            } catch (...) {
                // Held until the duration is recorded, then rethrown unchanged. An empty step
                // lands here too, since calling it throws.
                error = std::current_exception();
            }
            record(name, m_micros() - begin);
            if (error)
                std::rethrow_exception(error);
        } else {
            // The optional lets T go without a default constructor; past the rethrow it is sure to
            // hold a value.
            std::optional<T> result;
            try {
                result.emplace(co_await step());
            } catch (...) {
                error = std::current_exception();
            }
            record(name, m_micros() - begin);
            if (error)
                std::rethrow_exception(error);
            co_return std::move(*result);
        }
    }

    [[nodiscard]] const QList<QPair<QString, qint64>>& phases() const { return m_phases; }
    [[nodiscard]] QStringList lines() const;
    void log(Logger& logger) const;

private:
    void record(const QString& name, qint64 micros);

    std::function<qint64()> m_micros;
    std::function<QDateTime()> m_wall;
    QList<QPair<QString, qint64>> m_phases;
    std::optional<QDateTime> m_startTime;
    // Empty until start is called, and the total reads 0 until then.
    std::optional<qint64> m_startMicros;
};

} // namespace tavrin
