/*
 * Declares the reporting pipeline in three layers: an interface to switch reporting on, a base
 * that subscribes to the logger and filters its records, and a final class that passes them to the
 * Sentry client. A subclass supplies report and may override onRecord; the base decides when each
 * is called.
 */
#pragma once

#include "core/error_tracking/sentry_client.h"
#include "core/error_tracking/sentry_rate_limiter.h"
#include "core/logging/logger.h"

#include <QObject>
#include <qcoro/qcorotask.h>

#include <memory>

namespace tavrin {

class Clock;

class ErrorTrackingManager {
public:
    virtual ~ErrorTrackingManager() = default;
    virtual QCoro::Task<> enableReporting() = 0;
};

// Forwards warnings and errors of the log stream, once enabled, to `report`.
class ErrorTrackingManagerBase : public QObject, public ErrorTrackingManager {
    Q_OBJECT
public:
    explicit ErrorTrackingManagerBase(Logger& logger);
    ~ErrorTrackingManagerBase() override;

    QCoro::Task<> enableReporting() override;
    // A default-constructed connection converts to false, so the subscription doubles as the
    // "enabled" flag.
    [[nodiscard]] bool isReporting() const { return static_cast<bool>(m_subscription); }

    // Sign-in failures and client-side HTTP errors are noise.
    [[nodiscard]] static bool shouldReport(const LogMessage& message);

protected:
    virtual QCoro::Task<> report(LogMessage message) = 0;
    // Receives every record, before the level and content filters, and does nothing by default.
    virtual void onRecord(const LogMessage&) {}

    Logger& m_logger;

private:
    QMetaObject::Connection m_subscription;
};

class SentryTrackingManager final : public ErrorTrackingManagerBase {
    Q_OBJECT
public:
    SentryTrackingManager(Logger& logger, QString dsn, QString environment,
                          std::shared_ptr<SentryRateLimiter> rateLimiter, SentryClient& client, const Clock& clock);

    QCoro::Task<> enableReporting() override;

    // The client's last filter: drops client-side HTTP failures and what the limiter refuses.
    std::optional<SentryEvent> beforeSend(SentryEvent event);
    // The key under which the limiter groups similar events.
    [[nodiscard]] static QString signatureOf(const SentryEvent& event);

    static constexpr double kTracesSampleRate = 0.2;

protected:
    QCoro::Task<> report(LogMessage message) override;
    void onRecord(const LogMessage& record) override;

private:
    QString m_dsn;
    QString m_environment;
    std::shared_ptr<SentryRateLimiter> m_rateLimiter;
    // Held by reference like the clock below, so both must outlive this object.
    SentryClient& m_client;
    const Clock& m_clock;
};

} // namespace tavrin
