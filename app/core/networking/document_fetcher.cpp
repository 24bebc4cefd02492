/*
 * Downloads one linked document and turns the outcome into its bytes or a Failure. fetch puts the
 * link through mayFetch, maps it to its transport URL, sends a GET and suspends until the reply
 * finishes. A restartable timer and watchTransfer work beside the reply and report through two
 * flags in the coroutine frame. After the await those flags are read before the status and the
 * reply's error, since an aborted reply also carries an error of its own.
 */
#include "core/networking/document_fetcher.h"

#include "core/networking/network_log.h"
#include "core/networking/transfer_watch.h"
#include "core/time/clock.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QCoroNetworkReply>

namespace tavrin::net {

namespace {

Failure serverFailure(std::optional<int> status, const QString& cause)
{
    return Failure::ofRemoteCall(RestClientException::connection(getFailure(FailureStrings::SERVER_ERROR), status, cause));
}

// Carries no status even when one arrived: a 200 that broke off midway is reported as a connection
// failure without its 200.
Failure connectionFailure(const QString& cause)
{
    return Failure::ofRemoteCall(
        RestClientException::connection(getFailure(FailureStrings::INTERNET_CONNECTION_FAILUE), std::nullopt, cause));
}

} // namespace

DocumentFetcher::DocumentFetcher(NetworkConfig config, std::shared_ptr<QNetworkAccessManager> engine,
                                 std::shared_ptr<TimerFactory> timers)
    : m_config(std::move(config)), m_engine(std::move(engine)),
      m_timers(timers ? std::move(timers) : std::make_shared<QtTimerFactory>())
{
    // fetch dereferences the engine unchecked, so a null one is replaced here, as a null timer
    // factory is in the initializer list.
    if (!m_engine)
        m_engine = std::make_shared<QNetworkAccessManager>();
}

bool DocumentFetcher::mayFetch(const QUrl& link) const
{
    // Judges the link as handed out, before host mapping: a host mapped to plain http on loopback
    // still needs an https link here.
    if (!link.isValid() || link.scheme().toLower() != QLatin1String("https") || !link.userInfo().isEmpty())
        return false;
    return isBackendHost(m_config, link) || isFileStorageHost(m_config, link);
}

QCoro::Task<Result<FetchedDocument>> DocumentFetcher::fetch(QUrl link)
{
    if (!mayFetch(link)) {
        // The host only: a document link's query may carry a signature.
        qCWarning(lcNetwork).noquote() << "Refused document link outside the backend and file-storage hosts:"
                                       << (link.host().isEmpty() ? QStringLiteral("(none)") : link.host());
        co_return fail(serverFailure(std::nullopt, QStringLiteral("refused document link outside the allowed hosts")));
    }
    // Held by the frame: the answer may come after the caller let go of the fetcher.
    const std::shared_ptr<QNetworkAccessManager> engine = m_engine;
    const std::shared_ptr<TimerFactory> timers = m_timers;
    // Copied for the same reason as the two pointers: past the await, code must use these locals
    // and the by-value link, not members.
    const int timeoutMs = m_config.transferTimeoutMs;
    const qint64 cap = m_config.maxResponseBytes;

    const QUrl transport = m_config.hostMap.transportUrl(link);
    QNetworkRequest request(transport);
    // With manual redirects a 302 comes back as the answer itself and ends in the status check
    // below as a server failure.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::AuthenticationReuseAttribute, QNetworkRequest::Manual);
    // A mapped URL names the loopback target, so the Host header restores the logical host. A link
    // on port 8443 sends "host:8443"; one without a port sends the host alone.
    if (transport != link) {
        const QString host = link.port(-1) > 0 ? link.host() + QLatin1Char(':') + QString::number(link.port()) : link.host();
        request.setRawHeader("Host", host.toUtf8());
    }
    networkDev([&] { return QStringLiteral("DOC GET %1%2").arg(link.host(), link.path()); });

    std::unique_ptr<Timer> timer = timers->create();
    timer->setSingleShot(true);
    // Declared before guard, so guard is destroyed first and cuts the reply's signals while both
    // flags still exist.
    bool timedOut = false;
    bool tooLarge = false;
    QNetworkReply* reply = engine->get(request);
    // Nothing of this frame is reached once it ends, even while the reply waits for deletion.
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> guard(reply, [](QNetworkReply* r) {
        QObject::disconnect(r, nullptr, nullptr, nullptr);
        r->deleteLater();
    });
    QPointer<QNetworkReply> active(reply);
    Timer* t = timer.get();
    // No progress for the whole budget ends the transfer; every byte starts it again.
    QObject::connect(t, &Timer::timeout, reply, [&timedOut, active] {
        // Set before the abort, because abort makes the reply emit finished, and the flag must
        // already tell a time-out from other errors.
        timedOut = true;
        if (active)
            active->abort();
    });
    watchTransfer(reply, t, timeoutMs, cap, tooLarge);
    timer->start(timeoutMs);
    // A reply that has already finished will not emit finished again, so it is not awaited.
    if (!reply->isFinished())
        co_await reply;
    timer->stop();

    const QVariant statusAttr = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const int status = statusAttr.isValid() ? statusAttr.toInt() : 0;
    if (timedOut) {
        networkDev([&] { return QStringLiteral("DOC time-out %1%2").arg(link.host(), link.path()); });
        co_return fail(connectionFailure(QStringLiteral("document: no progress for %1 ms").arg(timeoutMs)));
    }
    if (tooLarge)
        co_return fail(serverFailure(std::nullopt, QStringLiteral("document larger than %1 bytes").arg(cap)));
    networkDev([&] { return QStringLiteral("DOC %1 %2%3").arg(status).arg(link.host(), link.path()); });
    // No status attribute means no HTTP answer came, as with a refused connection; the 0 in status
    // serves the log line only.
    if (!statusAttr.isValid())
        co_return fail(connectionFailure(QStringLiteral("document: ") + reply->errorString()));
    if (status != 200)
        co_return fail(serverFailure(status, QStringLiteral("document: status %1").arg(status)));
    // A 200 whose transfer broke off is not the whole document.
    if (reply->error() != QNetworkReply::NoError)
        co_return fail(connectionFailure(QStringLiteral("document: ") + reply->errorString()));
    co_return FetchedDocument{reply->readAll()};
}

} // namespace tavrin::net
