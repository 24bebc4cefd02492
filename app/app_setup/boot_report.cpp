/*
 * Keeps durations in microseconds against an injected monotonic clock and turns them into whole
 * milliseconds only when the lines are built.
 */
#include "app_setup/boot_report.h"
#include "core/logging/logger.h"
#include "core/time/clock.h"

#include <QElapsedTimer>

namespace tavrin {

BootReport::BootReport(std::function<qint64()> monotonicMicros, std::function<QDateTime()> wallClock)
    : m_micros(std::move(monotonicMicros)), m_wall(std::move(wallClock))
{
}

BootReport::BootReport(const Clock& clock)
    : BootReport([&clock] { return clock.monotonicMs() * 1000; }, [&clock] { return clock.now(); })
{
}

BootReport BootReport::system()
{
    // One timer serves the whole process and starts at the first call; only differences between
    // readings are used.
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return BootReport([] { return timer.nsecsElapsed() / 1000; }, [] { return QDateTime::currentDateTime(); });
}

QDateTime BootReport::start()
{
    m_startTime = m_wall();
    m_startMicros = m_micros();
    return *m_startTime;
}

qint64 BootReport::totalMicros() const { return m_startMicros ? m_micros() - *m_startMicros : 0; }

// A phase that runs again, as "compose" does on a retried launch, overwrites its earlier duration
// instead of adding a line.
void BootReport::record(const QString& name, qint64 micros)
{
    for (auto& p : m_phases)
        if (p.first == name) {
            p.second = micros; // keeps its first position
            return;
        }
    m_phases.append({name, micros});
}

QStringList BootReport::lines() const
{
    QStringList out;
    out << QStringLiteral("Boot complete in %1ms").arg(totalMicros() / 1000);
    // Division drops the remainder, so 1999 microseconds print as 1ms. A name longer than the
    // column is not cut and pushes its time to the right.
    for (const auto& [name, micros] : m_phases)
        out << QStringLiteral("  \u2022 ") + name.leftJustified(kNameWidth, QLatin1Char(' '))
                + QStringLiteral(" %1ms").arg(micros / 1000);
    return out;
}

void BootReport::log(Logger& logger) const
{
    for (const QString& line : lines())
        logger.info(line);
}

} // namespace tavrin
