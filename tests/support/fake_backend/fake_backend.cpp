/*
 * Reads HTTP/1.1 requests from local TCP sockets, looks up a handler for each and writes back the
 * scripted answer. Bytes collect per socket in onReadyRead until a whole request is there; it is
 * then recorded, announced by requestReceived and passed to answer, which calls dispatch, applies
 * the filter and sends now or after a delay. The RecordedRequest methods parse the stored raw
 * bytes on demand, so handlers and tests read one record in different ways. Routes must be
 * registered before the request that needs them arrives, since lookup happens at that moment.
 */
#include "support/fake_backend/fake_backend.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QMessageAuthenticationCode>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <stdexcept>

namespace tavrin::testing {

QUrlQuery RecordedRequest::query() const { return QUrlQuery(QString::fromUtf8(rawQuery)); }

// A body that is not JSON, or is a JSON array, gives an empty object, so a caller cannot tell it
// from a sent {}.
QJsonObject RecordedRequest::json() const { return QJsonDocument::fromJson(body).object(); }

QMap<QString, QString> RecordedRequest::form() const
{
    QMap<QString, QString> out;
    QByteArray b = body;
    // Plus signs become spaces before percent-decoding, so an encoded plus survives: "a+b%2Bc"
    // reads as "a b+c". In the other order both would turn into spaces.
    b.replace('+', ' ');
    for (const QByteArray& pair : b.split('&')) {
        const qsizetype eq = pair.indexOf('=');
        if (eq < 0)
            continue;
        // The split is at the first "=", so a value may hold more of them. A repeated key keeps
        // its last value.
        out.insert(QUrl::fromPercentEncoding(pair.left(eq)), QUrl::fromPercentEncoding(pair.mid(eq + 1)));
    }
    return out;
}

namespace {

// The parts of a multipart body, each as its header block and its content.
QList<std::pair<QByteArray, QByteArray>> multipartParts(const RecordedRequest& r)
{
    QList<std::pair<QByteArray, QByteArray>> out;
    const QByteArray ct = r.header("content-type");
    const qsizetype bi = ct.indexOf("boundary=");
    if (bi < 0)
        return out;
    QByteArray boundary = ct.mid(bi + 9);
    // A quoted boundary loses its quotes: for "abc" the closing quote is at index 4, so three
    // characters are taken from index 1. Anything after the closing quote is dropped.
    if (boundary.startsWith('"'))
        boundary = boundary.mid(1, boundary.indexOf('"', 1) - 1);
    const QByteArray delimiter = "--" + boundary;
    qsizetype pos = r.body.indexOf(delimiter);
    while (pos >= 0) {
        qsizetype start = pos + delimiter.size();
        // Two dashes right after the delimiter mark the end of the body, not another part.
        if (r.body.mid(start, 2) == "--")
            break;
        start += 2; // CRLF
        const qsizetype next = r.body.indexOf(delimiter, start);
        // A part with no delimiter after it is incomplete and is left out.
        if (next < 0)
            break;
        // The line break before the next delimiter belongs to that delimiter, so two bytes come
        // off the end. Without this, file contents would come out two bytes too long.
        const QByteArray part = r.body.mid(start, next - start - 2);
        const qsizetype headerEnd = part.indexOf("\r\n\r\n");
        out.append({part.left(headerEnd), part.mid(headerEnd + 4)});
        pos = next;
    }
    return out;
}

QString quotedParameter(const QByteArray& head, const QByteArray& name)
{
    const QByteArray key = name + "=\"";
    // The leading "; " keeps a search for name from matching inside filename. The offset of 2 then
    // steps over it, so that the position is that of the key itself; the other accepted place is
    // the very start of the header block.
    qsizetype at = head.indexOf("; " + key);
    at = at >= 0 ? at + 2 : (head.indexOf(key) == 0 ? 0 : -1);
    if (at < 0)
        return {};
    const qsizetype end = head.indexOf('"', at + key.size());
    return QString::fromUtf8(head.mid(at + key.size(), end - at - key.size()));
}

} // namespace

QList<std::pair<QString, QString>> RecordedRequest::multipartFields() const
{
    QList<std::pair<QString, QString>> out;
    // A part counts as text when its header block has no filename, the reverse of the test in
    // multipartFiles, so a part lands in exactly one of the two lists.
    for (const auto& [head, content] : multipartParts(*this))
        if (!head.contains("filename="))
            out.append({quotedParameter(head, "name"), QString::fromUtf8(content)});
    return out;
}

QList<RecordedRequest::FilePart> RecordedRequest::multipartFiles() const
{
    QList<FilePart> out;
    for (const auto& [head, content] : multipartParts(*this)) {
        if (!head.contains("filename="))
            continue;
        FilePart f;
        f.field = quotedParameter(head, "name");
        f.fileName = quotedParameter(head, "filename");
        // Trimming removes the carriage return left by splitting at the newline. The header name
        // is matched in lower case, but the value is cut from the original line after the 13
        // characters of "content-type:", so its case is kept.
        for (const QByteArray& line : head.split('\n'))
            if (line.trimmed().toLower().startsWith("content-type:"))
                f.contentType = QString::fromUtf8(line.trimmed().mid(13).trimmed());
        f.data = content;
        out.append(f);
    }
    return out;
}

QString RecordedRequest::bearer() const
{
    const QByteArray a = header("authorization");
    // The scheme is matched with exact case and a single space; the token starts after those 7
    // characters.
    return a.startsWith("Bearer ") ? QString::fromUtf8(a.mid(7)) : QString();
}

FakeResponse FakeResponse::json(const QJsonValue& value, int status)
{
    FakeResponse r;
    r.status = status;
    // A value that is neither array nor object goes through toObject() and is sent as {}.
    r.body = value.isArray() ? QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact)
                             : QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
    return r;
}

FakeResponse FakeResponse::text(const QByteArray& body, int status, QByteArray contentType)
{
    FakeResponse r;
    r.status = status;
    r.body = body;
    r.contentType = std::move(contentType);
    return r;
}

FakeResponse FakeResponse::redirect(const QString& location, int status)
{
    FakeResponse r;
    r.status = status;
    r.contentType = "text/plain";
    r.headers.append({"Location", location.toUtf8()});
    return r;
}

QString pusherChannelAuth(const QString& key, const QString& secret, const QString& socketId, const QString& channel,
                          const QString& channelData)
{
    // For socket 1001.424243 and channel private-a the signed text is "1001.424243:private-a".
    // Channel data is added exactly as given, so both sides must use the same bytes: reordering
    // its JSON keys would change the signature.
    QString toSign = socketId + QLatin1Char(':') + channel;
    if (!channelData.isEmpty())
        toSign += QLatin1Char(':') + channelData;
    const QByteArray sig =
        QMessageAuthenticationCode::hash(toSign.toUtf8(), secret.toUtf8(), QCryptographicHash::Sha256).toHex();
    return key + QLatin1Char(':') + QString::fromLatin1(sig);
}

FakeBackend::FakeBackend(QObject* parent) : QObject(parent), m_server(new QTcpServer(this))
{
    connect(m_server, &QTcpServer::newConnection, this, &FakeBackend::onNewConnection);
}

FakeBackend::~FakeBackend() = default;

bool FakeBackend::listen(quint16 port) { return m_server->listen(QHostAddress::LocalHost, port); }

quint16 FakeBackend::port() const { return m_server->serverPort(); }

QString FakeBackend::baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(port()); }

void FakeBackend::close() { m_server->close(); }

void FakeBackend::route(const QByteArray& method, const QString& path, FakeHandler handler)
{
    // The method is put in upper case here and in dispatch, so "get" and "GET" name the same
    // route.
    const QString key = QString::fromLatin1(method.toUpper()) + QLatin1Char(' ') + path;
    // Two areas serving one path would leave one of them answering in the other's shape.
    if (m_routes.contains(key))
        throw std::logic_error("fake backend: a second handler for " + key.toStdString());
    m_routes.insert(key, std::move(handler));
}

void FakeBackend::replaceRoute(const QByteArray& method, const QString& path, FakeHandler handler)
{
    const QString key = QString::fromLatin1(method.toUpper()) + QLatin1Char(' ') + path;
    if (!m_routes.contains(key))
        throw std::logic_error("fake backend: no handler to replace for " + key.toStdString());
    m_routes.insert(key, std::move(handler));
}

void FakeBackend::routePrefix(const QByteArray& method, const QString& prefix, FakeHandler handler)
{
    const QString key = QString::fromLatin1(method.toUpper()) + QLatin1Char(' ') + prefix;
    // Prefixes are kept in a list, not a hash, because dispatch tries them in the order they were
    // registered. With overlapping prefixes the one registered first answers, so register the
    // narrower one first.
    for (const auto& [known, unused] : m_prefixRoutes)
        if (known == key)
            throw std::logic_error("fake backend: a second handler for the prefix " + key.toStdString());
    m_prefixRoutes.append({key, std::move(handler)});
}

void FakeBackend::enableChannelAuth(ChannelAuthConfig cfg)
{
    // The configuration is captured by copy, so the handler does not depend on the caller's
    // object. This goes through route(), so enabling it twice on one path throws.
    route("POST", cfg.path, [cfg](const RecordedRequest& r) {
        const QString token = r.bearer();
        // With accepted tokens configured, the token must be one of them; with none, it only has
        // to be non-empty.
        if (token.isEmpty() || (!cfg.acceptedTokens.isEmpty() && !cfg.acceptedTokens.contains(token)))
            return FakeResponse::json(QJsonObject{{QStringLiteral("message"), QStringLiteral("Unauthenticated.")}}, 401);
        const auto form = r.form();
        const QString socketId = form.value(QStringLiteral("socket_id"));
        const QString channel = form.value(QStringLiteral("channel_name"));
        if (socketId.isEmpty() || channel.isEmpty())
            return FakeResponse::json(QJsonObject{{QStringLiteral("message"), QStringLiteral("bad request")}}, 422);
        QJsonObject answer;
        if (channel.startsWith(QLatin1String("presence-"))) {
            const QString userId = cfg.acceptedTokens.value(token, QStringLiteral("1"));
            const QString channelData = QString::fromUtf8(
                QJsonDocument(QJsonObject{{QStringLiteral("user_id"), userId},
                                          {QStringLiteral("user_info"), QJsonObject{}}})
                    .toJson(QJsonDocument::Compact));
            // The very string that was signed is also returned as channel_data. The client has to
            // pass it on unchanged, or the signature check on subscribing fails.
            answer.insert(QStringLiteral("auth"), pusherChannelAuth(cfg.key, cfg.secret, socketId, channel, channelData));
            answer.insert(QStringLiteral("channel_data"), channelData);
        } else {
            answer.insert(QStringLiteral("auth"), pusherChannelAuth(cfg.key, cfg.secret, socketId, channel));
        }
        return FakeResponse::json(answer);
    });
}

QList<RecordedRequest> FakeBackend::requestsTo(const QString& path) const
{
    QList<RecordedRequest> out;
    for (const RecordedRequest& r : m_requests) {
        // Paths are compared decoded and without the query, whatever the method.
        if (r.path == path)
            out.append(r);
    }
    return out;
}

void FakeBackend::onNewConnection()
{
    // One newConnection signal may stand for several waiting sockets, so the queue is drained.
    while (QTcpSocket* s = m_server->nextPendingConnection()) {
        connect(s, &QTcpSocket::readyRead, this, [this, s] { onReadyRead(s); });
        connect(s, &QTcpSocket::disconnected, this, [this, s] {
            // The buffer goes with its socket, so leftover bytes cannot be joined to those of a
            // later socket at the same address. Deletion is deferred because this runs inside the
            // socket's own signal.
            m_buffers.remove(s);
            s->deleteLater();
        });
    }
}

void FakeBackend::onReadyRead(QTcpSocket* socket)
{
    QByteArray& buf = m_buffers[socket];
    buf += socket->readAll();
    // TCP keeps no message borders: a request may come in pieces, and one read may hold more than
    // one. The loop takes out whole requests and leaves an unfinished one in the buffer for the
    // next readyRead.
    for (;;) {
        const qsizetype headerEnd = buf.indexOf("\r\n\r\n");
        if (headerEnd < 0)
            return;
        const QList<QByteArray> lines = buf.left(headerEnd).split('\n');
        RecordedRequest req;
        const QList<QByteArray> start = lines.value(0).trimmed().split(' ');
        req.method = start.value(0);
        const QByteArray target = start.value(1);
        const qsizetype qm = target.indexOf('?');
        // The query is cut off before decoding, so an encoded question mark (%3F) stays part of
        // the path. Routes are therefore matched against decoded paths.
        req.path = QUrl::fromPercentEncoding(qm < 0 ? target : target.left(qm));
        req.rawQuery = qm < 0 ? QByteArray() : target.mid(qm + 1);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines[i].trimmed();
            const qsizetype colon = line.indexOf(':');
            // Lines without a colon, or with nothing before it, are skipped. A repeated header
            // keeps its last value.
            if (colon > 0)
                req.headers.insert(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
        }
        const qsizetype length = req.headers.value("content-length", "0").toLongLong();
        // The 4 is the blank line that ends the headers. Until the announced body length has
        // arrived nothing is consumed, and the headers are parsed again on the next read.
        if (buf.size() < headerEnd + 4 + length)
            return;
        req.body = buf.mid(headerEnd + 4, length);
        buf.remove(0, headerEnd + 4 + length);
        // Recording comes before the signal and the handler, so both already find this request in
        // requests().
        m_requests.append(req);
        Q_EMIT requestReceived(req);
        answer(socket, req);
    }
}

FakeResponse FakeBackend::dispatch(const RecordedRequest& request) const
{
    const QString key = QString::fromLatin1(request.method.toUpper()) + QLatin1Char(' ') + request.path;
    // An exact route is tried first, so it can carve one path out of a prefix. Keys and prefixes
    // both begin with the method, so a GET prefix does not catch a POST.
    if (auto it = m_routes.constFind(key); it != m_routes.constEnd())
        return (*it)(request);
    for (const auto& [prefix, handler] : m_prefixRoutes) {
        if (key.startsWith(prefix))
            return handler(request);
    }
    return FakeResponse::json(QJsonObject{{QStringLiteral("message"), QStringLiteral("Not Found")}}, 404);
}

void FakeBackend::answer(QTcpSocket* socket, const RecordedRequest& request)
{
    FakeResponse r = dispatch(request);
    // The filter sees the 404 for an unrouted path too, and runs before the head is built, so its
    // changes to status, headers, body or delay take effect.
    if (m_answerFilter)
        m_answerFilter(request, r);
    QByteArray head = "HTTP/1.1 " + QByteArray::number(r.status) + " Status\r\n";
    head += "Content-Type: " + r.contentType + "\r\n";
    // The full body size is announced even if the answer is to be cut short; that mismatch is how
    // a client sees a broken transfer.
    head += "Content-Length: " + QByteArray::number(r.body.size()) + "\r\n";
    head += "Connection: close\r\n";
    for (const auto& [name, value] : r.headers)
        head += name + ": " + value + "\r\n";
    head += "\r\n";
    // A delayed answer may come due after the client has gone and the socket was deleted; the
    // guarded pointer is then null and nothing is sent.
    QPointer<QTcpSocket> s(socket);
    auto send = [s, head, r] {
        if (!s)
            return;
        // Zero counts as a cut and sends the head alone; only a negative value turns this off. The
        // flush is needed because abort() discards bytes still waiting to be written.
        if (r.closeAfterBodyBytes >= 0) {
            s->write(head + r.body.left(r.closeAfterBodyBytes));
            s->flush();
            s->abort();
            return;
        }
        s->write(head + r.body);
        // Unlike abort(), this lets pending bytes go out before the connection closes.
        s->disconnectFromHost();
    };
    // The backend is the timer's context object, so an answer still held back is dropped if the
    // backend is destroyed.
    if (r.delayMs > 0)
        QTimer::singleShot(r.delayMs, this, send);
    else
        send();
}

} // namespace tavrin::testing
