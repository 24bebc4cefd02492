/*
 * Answers requests on loopback with whatever a test has stored for the path, and counts them. The
 * handler looks its answer up when a request arrives, so serve() can swap the answer at any time.
 * Requests are handled in the event loop, so events must run before a hit shows.
 */
#pragma once

#include <QHash>
#include <QHostAddress>
#include <QHttpServer>
#include <QHttpServerResponse>
#include <QTcpServer>

#include <memory>

namespace tavrin::testing {

// An HTTP server on 127.0.0.1 whose answers a test sets per path and whose hits it counts.
class LoopbackHttp {
public:
    struct Answer {
        int status = 200;
        QByteArray body;
    };

    // Port 0 lets the system pick a free port.
    LoopbackHttp() { m_port = m_server.listen(QHostAddress::LocalHost, 0); }

    void serve(const QString& path, Answer answer)
    {
        // One handler per path is enough; later calls just replace the stored answer.
        if (!m_answers.contains(path)) {
            m_server.route(path, [this, path](const QHttpServerRequest&) {
                ++m_hits[path];
                const Answer a = m_answers.value(path);
                return QHttpServerResponse(QByteArrayLiteral("application/octet-stream"), a.body,
                                           static_cast<QHttpServerResponse::StatusCode>(a.status));
            });
        }
        m_answers.insert(path, std::move(answer));
    }

    [[nodiscard]] quint16 port() const { return m_port; }
    [[nodiscard]] QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port); }
    [[nodiscard]] QString url(const QString& path) const { return base() + path; }
    // A path that was never requested gives 0.
    [[nodiscard]] int hits(const QString& path) const { return m_hits.value(path); }

    // An address on loopback where nothing listens.
    static QString closedPortUrl(const QString& path)
    {
        // Listens briefly to learn a free port, then closes it again.
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        const quint16 port = probe.serverPort();
        probe.close();
        return QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(path);
    }

private:
    QHttpServer m_server;
    quint16 m_port = 0;
    QHash<QString, Answer> m_answers;
    QHash<QString, int> m_hits;
};

} // namespace tavrin::testing
