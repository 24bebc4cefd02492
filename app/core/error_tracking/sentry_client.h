#pragma once

#include "core/error_tracking/sentry_dsn.h"
#include "core/error_tracking/sentry_event.h"

#include <QObject>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

class QNetworkAccessManager;

namespace tavrin {

class Clock;

struct SentryOptions {
    QString dsn;
    QString environment;
    double tracesSampleRate = 0.0;
    // The last filter before an event leaves; none drops it.
    std::function<std::optional<SentryEvent>(SentryEvent)> beforeSend;
};

// Our error-tracking client: keeps breadcrumbs, builds events and posts them as envelopes to
// the address's ingestion endpoint. Initialising again replaces the options. Without a valid
// address every capture is a no-op.
class SentryClient final : public QObject, public ErrorReporter {
    Q_OBJECT
public:
    static constexpr int kMaxBreadcrumbs = 100;
    static constexpr const char* kClientName = "tavrin.native/1.0.0";

    explicit SentryClient(const Clock& clock, QObject* parent = nullptr);
    ~SentryClient() override;

    // Fails (throws std::runtime_error) on an address that is set but unusable.
    void init(SentryOptions options);
    [[nodiscard]] bool isEnabled() const { return m_dsn.has_value(); }
    [[nodiscard]] const SentryOptions& options() const { return m_options; }

    void addBreadcrumb(Breadcrumb crumb);
    [[nodiscard]] const QList<Breadcrumb>& breadcrumbs() const { return m_breadcrumbs; }

    QCoro::Task<> captureMessage(QString message, QString level = QStringLiteral("warning"));
    QCoro::Task<> captureException(SentryException exception, QJsonObject contexts = {},
                                   std::optional<int> responseStatus = std::nullopt);
    void captureException(const ExceptionReport& report) override;

    // Runs the filter and posts; completes when the server answered or the post failed.
    QCoro::Task<> send(SentryEvent event);

    [[nodiscard]] static QByteArray envelopeFor(const SentryEvent& event, const SentryDsn& dsn, const QDateTime& sentAt);

    void setNetworkAccessManager(QNetworkAccessManager* nam) { m_nam = nam; }

Q_SIGNALS:
    void eventSent(const QString& eventId, int httpStatus);

private:
    SentryEvent newEvent() const;
    QNetworkAccessManager* nam();

    const Clock& m_clock;
    SentryOptions m_options;
    std::optional<SentryDsn> m_dsn;
    QList<Breadcrumb> m_breadcrumbs;
    QNetworkAccessManager* m_nam = nullptr;
    std::unique_ptr<QNetworkAccessManager> m_ownNam;
};

// The process-wide client.
SentryClient& sentryClient();

} // namespace tavrin
