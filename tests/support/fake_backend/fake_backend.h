#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QUrlQuery>

#include <functional>
#include <optional>

class QTcpServer;
class QTcpSocket;

namespace tavrin::testing {

// One request as the fake backend received it.
struct RecordedRequest {
    QByteArray method;
    QString path;
    QByteArray rawQuery;                      // as sent, still percent-encoded
    QHash<QByteArray, QByteArray> headers;    // names in lower case
    QByteArray body;

    [[nodiscard]] QByteArray header(const QByteArray& name) const { return headers.value(name.toLower()); }
    [[nodiscard]] bool hasHeader(const QByteArray& name) const { return headers.contains(name.toLower()); }
    [[nodiscard]] QUrlQuery query() const;
    [[nodiscard]] QJsonObject json() const;               // the body as a JSON object (empty if not one)
    [[nodiscard]] QMap<QString, QString> form() const;    // an urlencoded form body
    [[nodiscard]] QList<std::pair<QString, QString>> multipartFields() const; // text parts in order
    // A file part of a multipart body: its field, file name, content type and bytes.
    struct FilePart {
        QString field;
        QString fileName;
        QString contentType;
        QByteArray data;
    };
    [[nodiscard]] QList<FilePart> multipartFiles() const; // file parts in order
    [[nodiscard]] QString bearer() const;                 // the token after "Bearer ", or empty
};

// A scripted answer. `delayMs` holds the answer back; `closeAfterBodyBytes` announces the full
// length and then closes the connection after that many body bytes.
struct FakeResponse {
    int status = 200;
    QByteArray contentType = "application/json";
    QByteArray body;
    QList<std::pair<QByteArray, QByteArray>> headers;
    int delayMs = 0;
    int closeAfterBodyBytes = -1;

    static FakeResponse json(const QJsonValue& value, int status = 200);
    static FakeResponse text(const QByteArray& body, int status = 200, QByteArray contentType = "text/html");
    static FakeResponse redirect(const QString& location, int status = 302);
};

using FakeHandler = std::function<FakeResponse(const RecordedRequest&)>;

// Signs a channel subscription the way a Pusher server checks it:
// "<key>:" + hex(HMAC-SHA256(secret, socket_id + ":" + channel [+ ":" + channel_data])).
QString pusherChannelAuth(const QString& key, const QString& secret, const QString& socketId, const QString& channel,
                          const QString& channelData = {});

// An HTTP/1.1 backend on 127.0.0.1. Routes are a handler table keyed by method and path that
// every test and area may extend; unrouted requests get 404. Every request is recorded.
class FakeBackend : public QObject {
    Q_OBJECT
public:
    explicit FakeBackend(QObject* parent = nullptr);
    ~FakeBackend() override;

    bool listen(quint16 port = 0);
    [[nodiscard]] quint16 port() const;
    [[nodiscard]] QString baseUrl() const; // http://127.0.0.1:<port>
    void close();

    // One handler per method and path: a second one throws std::logic_error naming the route.
    void route(const QByteArray& method, const QString& path, FakeHandler handler);
    // Puts another handler in place of the one a route has (a test scripting a change of answer);
    // throws std::logic_error when the route has none.
    void replaceRoute(const QByteArray& method, const QString& path, FakeHandler handler);
    // Matches every path that starts with `prefix` (exact routes win); one handler per method and
    // prefix, as for route().
    void routePrefix(const QByteArray& method, const QString& prefix, FakeHandler handler);

    // The channel-authorisation endpoint. A request is answered 401 unless its bearer token is
    // in `acceptedTokens` (any bearer when empty); presence channels get channel_data with the
    // user id of the token (or "1").
    struct ChannelAuthConfig {
        QString key;
        QString secret;
        QString path = QStringLiteral("/api/broadcasting/auth");
        QHash<QString, QString> acceptedTokens; // token -> user id
    };
    void enableChannelAuth(ChannelAuthConfig config);

    // Every answer passes through `filter` before it is sent: a backend whose answers a test
    // turns hostile, say. Empty: answers go as the routes give them.
    using AnswerFilter = std::function<void(const RecordedRequest&, FakeResponse&)>;
    void setAnswerFilter(AnswerFilter filter) { m_answerFilter = std::move(filter); }

    [[nodiscard]] const QList<RecordedRequest>& requests() const { return m_requests; }
    [[nodiscard]] QList<RecordedRequest> requestsTo(const QString& path) const;
    void clearRequests() { m_requests.clear(); }

Q_SIGNALS:
    void requestReceived(const tavrin::testing::RecordedRequest& request);

private:
    struct Conn;
    void onNewConnection();
    void onReadyRead(QTcpSocket* socket);
    void answer(QTcpSocket* socket, const RecordedRequest& request);
    [[nodiscard]] FakeResponse dispatch(const RecordedRequest& request) const;

    QTcpServer* m_server = nullptr;
    QHash<QString, FakeHandler> m_routes;
    QList<std::pair<QString, FakeHandler>> m_prefixRoutes;
    QHash<QTcpSocket*, QByteArray> m_buffers;
    QList<RecordedRequest> m_requests;
    AnswerFilter m_answerFilter;
};

} // namespace tavrin::testing
