/*
 * Builds error events, wraps them in Sentry's envelope format and posts them. init must come
 * first: it stores the options and the parsed DSN, and without a DSN send ends before any request.
 * Both capture paths start from newEvent, which stamps the id, time, environment and collected
 * breadcrumbs, and both end in send, where the beforeSend hook may change or drop the event.
 * Delivery problems are logged at debug level and not thrown.
 */
#include "core/error_tracking/sentry_client.h"
#include "core/logging/zone.h"
#include "core/time/clock.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUuid>
#include <qcoro/qcoronetworkreply.h>

#include <stdexcept>

// Debug level on purpose: the client's own trouble must never become a tracked error.
Q_LOGGING_CATEGORY(lcSentry, "tavrin.sentry")

namespace tavrin {

namespace {
// Converted to UTC first, so the text ends in "Z" and does not depend on the local zone:
// 12:00:00.250 at UTC+3 is written as 09:00:00.250Z.
QString iso(const QDateTime& t) { return t.toUTC().toString(Qt::ISODateWithMs); }
} // namespace

// Optional parts are left out when empty, so the service does not receive blank fields.
QJsonObject SentryEvent::toJson() const
{
    QJsonObject o{{QStringLiteral("event_id"), eventId},
                  {QStringLiteral("timestamp"), iso(timestamp)},
                  {QStringLiteral("platform"), QStringLiteral("native")},
                  {QStringLiteral("level"), level},
                  {QStringLiteral("logger"), QStringLiteral("KavLogger")}};
    if (!environment.isEmpty())
        o.insert(QStringLiteral("environment"), environment);
    if (message)
        o.insert(QStringLiteral("message"), QJsonObject{{QStringLiteral("formatted"), *message}});
    if (!exceptions.isEmpty()) {
        QJsonArray values;
        for (const auto& e : exceptions) {
            QJsonObject v{{QStringLiteral("type"), e.type}, {QStringLiteral("value"), e.value}};
            if (e.stackTrace && !e.stackTrace->isEmpty()) {
                QJsonArray frames;
                // Sentry expects the oldest call first, while the trace text is taken to start
                // with the newest. Prepending reverses it: lines a, b, c become frames c, b, a.
                for (const auto& line : e.stackTrace->split(QLatin1Char('\n'), Qt::SkipEmptyParts))
                    frames.prepend(QJsonObject{{QStringLiteral("function"), line.trimmed()}});
                v.insert(QStringLiteral("stacktrace"), QJsonObject{{QStringLiteral("frames"), frames}});
            }
            values.append(v);
        }
        o.insert(QStringLiteral("exception"), QJsonObject{{QStringLiteral("values"), values}});
    }
    // The status is added to a copy, since toJson leaves the event itself unchanged.
    QJsonObject ctx = contexts;
    if (responseStatus)
        ctx.insert(QStringLiteral("response"), QJsonObject{{QStringLiteral("status_code"), *responseStatus}});
    if (!ctx.isEmpty())
        o.insert(QStringLiteral("contexts"), ctx);
    if (!breadcrumbs.isEmpty()) {
        QJsonArray values;
        for (const auto& b : breadcrumbs)
            values.append(QJsonObject{{QStringLiteral("timestamp"), iso(b.timestamp)},
                                      {QStringLiteral("category"), b.category},
                                      {QStringLiteral("level"), b.level},
                                      {QStringLiteral("message"), b.message}});
        o.insert(QStringLiteral("breadcrumbs"), QJsonObject{{QStringLiteral("values"), values}});
    }
    return o;
}

SentryClient::SentryClient(const Clock& clock, QObject* parent) : QObject(parent), m_clock(clock) {}
SentryClient::~SentryClient() = default;

// A blank DSN is accepted and leaves the client without a target; a malformed one throws. Parsing
// comes before the assignments, so a failed call keeps the earlier options and DSN.
void SentryClient::init(SentryOptions options)
{
    std::optional<SentryDsn> dsn;
    if (!options.dsn.trimmed().isEmpty()) {
        QString why;
        dsn = SentryDsn::parse(options.dsn, &why);
        if (!dsn)
            throw std::runtime_error(why.toStdString());
    }
    m_options = std::move(options);
    m_dsn = std::move(dsn);
}

// Keeps the newest kMaxBreadcrumbs entries and drops the oldest.
void SentryClient::addBreadcrumb(Breadcrumb crumb)
{
    m_breadcrumbs.append(std::move(crumb));
    while (m_breadcrumbs.size() > kMaxBreadcrumbs)
        m_breadcrumbs.removeFirst();
}

SentryEvent SentryClient::newEvent() const
{
    SentryEvent e;
    // The Id128 form is 32 hex digits without braces or dashes, as the service expects.
    e.eventId = QUuid::createUuid().toString(QUuid::Id128);
    e.timestamp = m_clock.now();
    e.environment = m_options.environment;
    // A copy: the list is not emptied, so consecutive events can carry the same breadcrumbs.
    e.breadcrumbs = m_breadcrumbs;
    return e;
}

QCoro::Task<> SentryClient::captureMessage(QString message, QString level)
{
    if (!isEnabled())
        co_return;
    SentryEvent e = newEvent();
    e.level = std::move(level);
    e.message = std::move(message);
    co_await send(std::move(e));
}

// The level is not set here, so the event keeps its default. The response status travels along so
// that the beforeSend hook can judge by it.
QCoro::Task<> SentryClient::captureException(SentryException exception, QJsonObject contexts,
                                            std::optional<int> responseStatus)
{
    if (!isEnabled())
        co_return;
    SentryEvent e = newEvent();
    e.exceptions = {std::move(exception)};
    e.contexts = std::move(contexts);
    e.responseStatus = responseStatus;
    co_await send(std::move(e));
}

void SentryClient::captureException(const ExceptionReport& report)
{
    // Fire and forget: a reporter never waits for the service.
    runDetached(captureException(SentryException{report.type, report.value, report.stackTrace}, report.contexts));
}

// The result is three lines: envelope header, item header, payload. Compact JSON escapes line
// breaks inside strings, so each part stays on one line.
QByteArray SentryClient::envelopeFor(const SentryEvent& event, const SentryDsn& dsn, const QDateTime& sentAt)
{
    const QByteArray payload = QJsonDocument(event.toJson()).toJson(QJsonDocument::Compact);
    const QJsonObject header{{QStringLiteral("event_id"), event.eventId},
                             {QStringLiteral("dsn"), dsn.text},
                             {QStringLiteral("sent_at"), iso(sentAt)}};
    // Length counts the payload's bytes without the closing line break: a 512-byte payload is
    // announced as 512, though 513 bytes follow.
    const QJsonObject item{{QStringLiteral("type"), QStringLiteral("event")},
                           {QStringLiteral("length"), payload.size()},
                           {QStringLiteral("content_type"), QStringLiteral("application/json")}};
    return QJsonDocument(header).toJson(QJsonDocument::Compact) + '\n'
        + QJsonDocument(item).toJson(QJsonDocument::Compact) + '\n' + payload + '\n';
}

// Created on first use when no manager is set, so a client that never sends does not build one.
QNetworkAccessManager* SentryClient::nam()
{
    if (!m_nam) {
        m_ownNam = std::make_unique<QNetworkAccessManager>();
        m_nam = m_ownNam.get();
    }
    return m_nam;
}

// Ends silently when there is no DSN or the hook refuses the event; eventSent is not emitted then.
// After a request it is emitted in any case, also on failure.
QCoro::Task<> SentryClient::send(SentryEvent event)
{
    if (!m_dsn)
        co_return;
    if (m_options.beforeSend) {
        // The hook takes the event by move, so the local one must be filled again from its result
        // before use.
        auto kept = m_options.beforeSend(std::move(event));
        if (!kept)
            co_return;
        event = std::move(*kept);
    }
    // Copied because init may replace m_dsn while the request is running.
    const SentryDsn dsn = *m_dsn;
    QNetworkRequest request(dsn.envelopeUrl);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-sentry-envelope"));
    request.setRawHeader("X-Sentry-Auth", dsn.authHeader(QString::fromLatin1(kClientName)));
    // Aborts a transfer that stalls for 30 seconds, which also lets the wait below end.
    request.setTransferTimeout(30000);
    // Redirects are followed, but not from https to plain http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reply = nam()->post(request, envelopeFor(event, dsn, m_clock.now()));
    co_await qCoro(reply).waitForFinished();
    // Without an HTTP response, such as after a failed connection, the attribute is empty and the
    // status becomes 0.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError)
        qCDebug(lcSentry) << "event" << event.eventId << "not delivered:" << reply->errorString();
    // The reply belongs to the caller of post and has to be released here.
    reply->deleteLater();
    Q_EMIT eventSent(event.eventId, status);
}

// One client for the whole process, built on the first call. It is never deleted, so its
// destructor does not run during shutdown.
SentryClient& sentryClient()
{
    static SystemClock clock;
    static SentryClient* client = new SentryClient(clock);
    return *client;
}

} // namespace tavrin
