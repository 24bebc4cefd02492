/*
 * Turns log records into tracked events. Once reporting is enabled, each record first passes
 * onRecord, where info lines become breadcrumbs; warnings and errors that shouldReport accepts
 * then go on to report, which hands them to the client. The client calls back into beforeSend just
 * before sending, and that last step can still drop the event.
 */
#include "core/error_tracking/error_tracking_manager.h"
#include "core/logging/redaction.h"
#include "core/logging/zone.h"
#include "core/time/clock.h"

#include <QRegularExpression>

namespace tavrin {

ErrorTrackingManagerBase::ErrorTrackingManagerBase(Logger& logger) : m_logger(logger) {}

ErrorTrackingManagerBase::~ErrorTrackingManagerBase() { disconnect(m_subscription); }

QCoro::Task<> ErrorTrackingManagerBase::enableReporting()
{
    // A second subscription would report each record twice.
    if (m_subscription)
        co_return;
    // The direct connection runs the handler in the logging thread, before the log call returns.
    // report takes its record by value, so it may suspend after the caller's record is gone.
    m_subscription = connect(&m_logger, &Logger::logged, this, [this](const LogMessage& record) {
        onRecord(record);
        if (record.level != LoggerLevel::warning && record.level != LoggerLevel::error)
            return;
        if (shouldReport(record))
            runDetached(report(record)); // runs up to its first suspension inside the log call
    }, Qt::DirectConnection);
    co_return;
}

// Looks at the error and the message together and judges by the first status found: "statusCode:
// 404" is dropped, "statusCode: 503" is reported, and text without a status is reported.
bool ErrorTrackingManagerBase::shouldReport(const LogMessage& message)
{
    const QString text = message.error.value_or(QString()) + QLatin1Char(' ') + message.message;
    if (text.contains(QLatin1String("Unauthenticated")))
        return false;
    static const QRegularExpression status(QStringLiteral(R"(statusCode: (\d{3}))"));
    const auto m = status.match(text);
    if (!m.hasMatch())
        return true;
    return m.captured(1).toInt() > 499;
}

SentryTrackingManager::SentryTrackingManager(Logger& logger, QString dsn, QString environment,
                                             std::shared_ptr<SentryRateLimiter> rateLimiter, SentryClient& client,
                                             const Clock& clock)
    : ErrorTrackingManagerBase(logger), m_dsn(std::move(dsn)), m_environment(std::move(environment)),
      m_rateLimiter(std::move(rateLimiter)), m_client(client), m_clock(clock)
{
}

QCoro::Task<> SentryTrackingManager::enableReporting()
{
    SentryOptions options;
    options.dsn = m_dsn;
    options.environment = m_environment;
    options.tracesSampleRate = kTracesSampleRate;
    options.beforeSend = [this](SentryEvent e) { return beforeSend(std::move(e)); };
    // The client is set up before the subscription, so the first record already finds it
    // configured. If init throws, nothing is subscribed.
    m_client.init(std::move(options));
    co_await ErrorTrackingManagerBase::enableReporting();
}

void SentryTrackingManager::onRecord(const LogMessage& record)
{
    // Info lines give the context of the next event.
    if (record.level == LoggerLevel::info)
        m_client.addBreadcrumb(
            {m_clock.now(), QStringLiteral("log"), QStringLiteral("info"), redactSecrets(record.message)});
}

QCoro::Task<> SentryTrackingManager::report(LogMessage message)
{
    // Nothing that looks like a credential leaves the machine, whoever wrote the line.
    message.message = redactSecrets(message.message);
    if (message.error)
        message.error = redactSecrets(*message.error);
    // A record with neither error nor stack trace has nothing to show as an exception and goes out
    // as a plain message.
    if (!message.error && !message.stackTrace) {
        co_await m_client.captureMessage(message.message,
                                         message.level == LoggerLevel::error ? QStringLiteral("error")
                                                                             : QStringLiteral("warning"));
        co_return;
    }
    SentryException e;
    e.type = QStringLiteral("Error");
    e.value = message.error.value_or(message.message);
    e.stackTrace = message.stackTrace;
    co_await m_client.captureException(std::move(e));
}

std::optional<SentryEvent> SentryTrackingManager::beforeSend(SentryEvent event)
{
    if (event.responseStatus && *event.responseStatus < 500)
        return std::nullopt;
    // Asked after the status check, so events dropped there never reach the limiter.
    if (!m_rateLimiter->allow(signatureOf(event), m_clock.now()))
        return std::nullopt;
    return event;
}

// Events with equal signatures count as the same for the limiter. Just the first 80 characters of
// the value are used, so errors that differ further on share one signature.
QString SentryTrackingManager::signatureOf(const SentryEvent& event)
{
    if (!event.exceptions.isEmpty()) {
        const auto& first = event.exceptions.front();
        return first.type + QLatin1Char(':') + first.value.left(80);
    }
    return event.message.value_or(QStringLiteral("event")).left(80);
}

} // namespace tavrin
