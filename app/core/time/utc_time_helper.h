#pragma once

#include "core/time/sntp_client.h"

#include <QJsonValue>
#include <QList>
#include <qcoro/qcorotask.h>

#include <expected>
#include <functional>
#include <optional>

namespace tavrin {

class ErrorReporter;

struct AccurateTimeUnavailable {
    QString message;
    [[nodiscard]] QString toString() const { return QStringLiteral("AccurateTimeUnavailable: ") + message; }
};

// Asks the time servers in turn (5 s each); when all fail, a measurement of this run that is
// less than 6 hours old still answers.
class UtcTimeHelper {
public:
    static constexpr int kTimeoutMs = 5000;
    static constexpr qint64 kCacheFreshMs = 6LL * 3600 * 1000;

    using LocationIdProvider = std::function<std::optional<QString>()>;

    UtcTimeHelper(const Clock& clock, TimerFactory& timers, QList<NtpServer> servers, ErrorReporter* reporter,
                  LocationIdProvider locationId = {});

    QCoro::Task<std::expected<QDateTime, AccurateTimeUnavailable>> getAccurateUtcTime();

    static QList<NtpServer> defaultServers();

    // The location a time-server report names now (none when unbound).
    [[nodiscard]] std::optional<QString> reportedLocationId() const { return m_locationId ? m_locationId() : std::nullopt; }

private:
    const Clock& m_clock;
    SntpClient m_sntp;
    QList<NtpServer> m_servers;
    ErrorReporter* m_reporter;
    LocationIdProvider m_locationId;
    std::optional<qint64> m_cachedOffsetMs;
    std::optional<qint64> m_cachedAtMs;
};

} // namespace tavrin
