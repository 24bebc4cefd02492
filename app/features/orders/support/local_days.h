#pragma once

#include <QDate>
#include <QDateTime>
#include <QTimeZone>

#include <limits>

namespace tavrin::orders {

// The local day of many times in one zone. The zone's offset is looked up once per stretch
// between two of its transitions, not for every time: a lookup costs microseconds, and a
// page of ten thousand orders spans a handful of stretches.
class LocalDays {
public:
    explicit LocalDays(QTimeZone zone = QTimeZone::systemTimeZone()) : m_zone(std::move(zone)) {}

    [[nodiscard]] QDate dayOf(const QDateTime& time)
    {
        if (!time.isValid())
            return {};
        const qint64 ms = time.toMSecsSinceEpoch();
        if (ms < m_from || ms >= m_to) {
            const QDateTime utc = QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
            m_offsetMs = qint64(m_zone.offsetFromUtc(utc)) * 1000;
            m_from = std::numeric_limits<qint64>::min();
            m_to = std::numeric_limits<qint64>::max();
            if (m_zone.hasTransitions()) {
                // The last transition at or before the time, and the first after it.
                const QTimeZone::OffsetData before = m_zone.previousTransition(utc.addMSecs(1));
                const QTimeZone::OffsetData after = m_zone.nextTransition(utc);
                if (before.atUtc.isValid())
                    m_from = before.atUtc.toMSecsSinceEpoch();
                if (after.atUtc.isValid())
                    m_to = after.atUtc.toMSecsSinceEpoch();
                if (m_from > ms || m_to <= ms) {
                    // A table the lookups disagree with: this time alone.
                    m_from = ms;
                    m_to = ms + 1;
                }
            }
        }
        return QDateTime::fromMSecsSinceEpoch(ms + m_offsetMs, Qt::UTC).date();
    }

private:
    QTimeZone m_zone;
    qint64 m_from = 1;
    qint64 m_to = 0;
    qint64 m_offsetMs = 0;
};

} // namespace tavrin::orders
