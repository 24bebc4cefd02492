/*
 * Finds the current UTC time by asking a list of servers in order and taking the first answer.
 * Each answer also refreshes a cached offset between server and device clock, which is used only
 * when a later round gets no answer at all. Every server that fails is reported, if there is a
 * reporter, even when the next one answers.
 */
#include "core/time/utc_time_helper.h"
#include "core/error_tracking/sentry_event.h"
#include "core/time/clock.h"

#include <QJsonObject>

namespace tavrin {

// The clock and the timer factory are kept by reference and the reporter as a plain pointer, so
// they must outlive this object. The reporter may be null.
UtcTimeHelper::UtcTimeHelper(const Clock& clock, TimerFactory& timers, QList<NtpServer> servers,
                             ErrorReporter* reporter, LocationIdProvider locationId)
    : m_clock(clock), m_sntp(clock, timers), m_servers(std::move(servers)), m_reporter(reporter),
      m_locationId(std::move(locationId))
{
}

QList<NtpServer> UtcTimeHelper::defaultServers()
{
    return {{QStringLiteral("time.google.com"), 123},
            {QStringLiteral("time.cloudflare.com"), 123},
            {QStringLiteral("pool.ntp.org"), 123}};
}

QCoro::Task<std::expected<QDateTime, AccurateTimeUnavailable>> UtcTimeHelper::getAccurateUtcTime()
{
    std::optional<QString> lastError;
    // Servers are asked one after another, so with three of them a full failure can take about 15
    // s.
    for (const NtpServer& server : m_servers) {
        auto answer = co_await m_sntp.query(server, kTimeoutMs);
        if (answer) {
            const qint64 deviceNow = m_clock.nowMs();
            // The offset is cached rather than the time itself, so it can be applied to a later
            // reading of the device clock.
            m_cachedOffsetMs = answer->toMSecsSinceEpoch() - deviceNow;
            m_cachedAtMs = deviceNow;
            co_return *answer;
        }
        lastError = answer.error();
        if (m_reporter) {
            const auto location = reportedLocationId();
            QJsonObject extra{{QStringLiteral("region"), server.host},
                              {QStringLiteral("error"), answer.error()},
                              {QStringLiteral("location_id"), location ? QJsonValue(*location) : QJsonValue()}};
            m_reporter->captureException(ExceptionReport{QStringLiteral("String"), QStringLiteral("NTP Server time"),
                                                         std::nullopt, QJsonObject{{QStringLiteral("extra_info"), extra}}});
        }
    }
    const qint64 deviceNow = m_clock.nowMs();
    if (m_cachedOffsetMs && m_cachedAtMs) {
        const qint64 age = deviceNow - *m_cachedAtMs;
        // A negative age means the device clock was set back since the measurement, so the offset
        // no longer fits it. At exactly 6 hours the cache is already too old.
        if (age >= 0 && age < kCacheFreshMs)
            co_return QDateTime::fromMSecsSinceEpoch(deviceNow + *m_cachedOffsetMs, Qt::UTC);
    }
    // With servers configured the message is the last one's error; the fixed text appears only
    // when the list is empty.
    co_return std::unexpected(
        AccurateTimeUnavailable{lastError.value_or(QStringLiteral("no NTP server reachable and no cached offset"))});
}

} // namespace tavrin
