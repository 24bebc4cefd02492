#pragma once

#include "core/failures/failure.h"
#include "core/networking/network_config.h"

#include <QByteArray>
#include <QUrl>
#include <qcoro/qcorotask.h>

#include <memory>

class QNetworkAccessManager;

namespace tavrin {
class TimerFactory;
}

namespace tavrin::net {

// The bytes of a fetched document. A type of its own: with this compiler a coroutine cannot
// co_await a task of std::expected<QByteArray, …> (its comparison templates recurse).
struct FetchedDocument {
    QByteArray bytes;
};

// Fetches the document and attachment links the server hands out (waybills, files). A link is
// followed only over https to one of the backend's hosts or a configured file-storage host; it
// goes without the app's headers, cookies or token, and under the transfer time-out. Redirects
// are not followed. Nothing is thrown: every refusal or failure is a Failure.
class DocumentFetcher {
public:
    DocumentFetcher(NetworkConfig config, std::shared_ptr<QNetworkAccessManager> engine, std::shared_ptr<TimerFactory> timers);

    // Whether `link` may be fetched at all.
    [[nodiscard]] bool mayFetch(const QUrl& link) const;

    // The bytes of a 200 answer; any other status, a refused link, a time-out or a transport
    // error is a Failure.
    QCoro::Task<Result<FetchedDocument>> fetch(QUrl link);

private:
    NetworkConfig m_config;
    std::shared_ptr<QNetworkAccessManager> m_engine;
    std::shared_ptr<TimerFactory> m_timers;
};

} // namespace tavrin::net
