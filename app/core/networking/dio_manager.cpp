#include "core/networking/dio_manager.h"

#include "core/networking/network_log.h"
#include "core/networking/transfer_watch.h"
#include "core/time/clock.h"
#include "core/utils/scalar_text.h"

#include <QIODevice>
#include <QUuid>

#include <algorithm>
#include <cstring>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QCoroNetworkReply>

namespace tavrin::net {

namespace {

constexpr int kMaxRedirects = 10;

QString pct(const QString& s) { return QString::fromLatin1(QUrl::toPercentEncoding(s)); }

bool isSecureScheme(const QUrl& u) { return u.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0; }

bool mayConnect(const NetworkConfig& config, const QUrl& u)
{
    if (isSecureScheme(u))
        return true;
    return u.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) == 0 && config.hostMap.goesToLoopback(u);
}

bool sameOrigin(const QUrl& a, const QUrl& b)
{
    return a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && a.port(-1) == b.port(-1)
        && a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0;
}

// A form-data name or file name inside its quotes: the quote and line breaks are
// percent-encoded as browsers do, so a name cannot end the header or add parameters.
QByteArray dispositionValue(const QString& text)
{
    QByteArray out;
    for (const char c : text.toUtf8()) {
        if (c == '"')
            out += "%22";
        else if (c == '\r')
            out += "%0D";
        else if (c == '\n')
            out += "%0A";
        else
            out += c;
    }
    return out;
}

// The multipart form as bytes, so it goes out through the same one-shot body as JSON.
QByteArray encodeMultipart(const MultipartBody& body, const QByteArray& boundary)
{
    QByteArray out;
    for (const MultipartField& f : body.fields) {
        out += "--" + boundary + "\r\n";
        out += "Content-Disposition: form-data; name=\"" + dispositionValue(f.name) + "\"\r\n\r\n";
        out += f.value.toUtf8() + "\r\n";
    }
    for (const MultipartFile& f : body.files) {
        out += "--" + boundary + "\r\n";
        out += "Content-Disposition: form-data; name=\"" + dispositionValue(f.field) + "\"; filename=\""
            + dispositionValue(f.fileName) + "\"\r\n";
        QByteArray type = f.contentType.toUtf8();
        type.replace('\r', ' ').replace('\n', ' ');
        out += "Content-Type: " + type + "\r\n\r\n";
        out += f.data + "\r\n";
    }
    out += "--" + boundary + "--\r\n";
    return out;
}

// A request body that can be read once. Qt's HTTP engine resends a request on its own when
// the connection closes before an answer; it cannot rewind this device, so the request fails
// instead and a body is never delivered twice behind the caller's back.
class OneShotBody : public QIODevice {
public:
    OneShotBody(QByteArray data, QObject* parent) : QIODevice(parent), m_data(std::move(data))
    {
        open(QIODevice::ReadOnly);
    }
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return m_data.size() - m_pos + QIODevice::bytesAvailable(); }
    bool atEnd() const override { return m_pos >= m_data.size() && QIODevice::bytesAvailable() == 0; }
    bool reset() override { return false; }
    bool seek(qint64) override { return false; }

protected:
    qint64 readData(char* out, qint64 max) override
    {
        const qint64 n = std::min<qint64>(max, m_data.size() - m_pos);
        if (n <= 0)
            return m_pos >= m_data.size() ? -1 : 0;
        std::memcpy(out, m_data.constData() + m_pos, static_cast<size_t>(n));
        m_pos += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_data;
    qint64 m_pos = 0;
};

bool isReadOnlyMethod(const QString& method)
{
    return method == QLatin1String("GET") || method == QLatin1String("HEAD");
}

QJsonValue decodeBody(const QByteArray& raw, const QByteArray& contentType)
{
    if (raw.isEmpty())
        return QJsonValue();
    if (contentType.toLower().contains("json")) {
        QJsonParseError err{};
        const QJsonDocument doc = QJsonDocument::fromJson(raw, &err);
        if (err.error == QJsonParseError::NoError) {
            if (doc.isObject())
                return doc.object();
            if (doc.isArray())
                return doc.array();
        }
    }
    return QString::fromUtf8(raw);
}

// The bilingual form of a backend "message" value.
std::optional<L10nText> bilingual(const QJsonValue& v)
{
    if (v.isObject()) {
        const QJsonObject o = v.toObject();
        const QJsonValue en = o.value(QLatin1String("en"));
        const QJsonValue ar = o.value(QLatin1String("ar"));
        const bool hasEn = !en.isUndefined() && !en.isNull();
        const bool hasAr = !ar.isUndefined() && !ar.isNull();
        if (!hasEn && !hasAr)
            return std::nullopt;
        const QString e = hasEn ? scalarText(en, NonScalarText::json) : scalarText(ar, NonScalarText::json);
        const QString a = hasAr ? scalarText(ar, NonScalarText::json) : scalarText(en, NonScalarText::json);
        return L10nText{e, a};
    }
    if (v.isString() && !v.toString().isEmpty())
        return L10nText{v.toString(), v.toString()};
    return std::nullopt;
}

RestClientException unauthorizedFrom(const QJsonValue& body)
{
    const QJsonObject map = body.isObject() ? body.toObject() : QJsonObject();
    const auto msg = bilingual(map.value(QLatin1String("message")));
    return RestClientException(RestClientException::Kind::Unauthorized,
                               msg.value_or(L10nText{QStringLiteral("Session expired"),
                                                     QStringLiteral("انتهت صلاحية الجلسة")}),
                               401, map);
}

} // namespace

bool MultipartBody::hasField(const QString& name) const { return field(name).has_value(); }

std::optional<QString> MultipartBody::field(const QString& name) const
{
    for (const MultipartField& f : fields) {
        if (f.name == name)
            return f.value;
    }
    return std::nullopt;
}

QString engineFailureKindName(EngineFailureKind kind)
{
    switch (kind) {
    case EngineFailureKind::connectionTimeout:
        return QStringLiteral("connectionTimeout");
    case EngineFailureKind::sendTimeout:
        return QStringLiteral("sendTimeout");
    case EngineFailureKind::receiveTimeout:
        return QStringLiteral("receiveTimeout");
    case EngineFailureKind::badCertificate:
        return QStringLiteral("badCertificate");
    case EngineFailureKind::badResponse:
        return QStringLiteral("badResponse");
    case EngineFailureKind::cancel:
        return QStringLiteral("cancel");
    case EngineFailureKind::connectionError:
        return QStringLiteral("connectionError");
    case EngineFailureKind::unknown:
        return QStringLiteral("unknown");
    }
    return {};
}

QUrl withQuery(const QUrl& url, const QJsonObject& params)
{
    if (params.isEmpty())
        return url;
    QString q = url.query(QUrl::FullyEncoded);
    auto add = [&](const QString& key, const QJsonValue& v) {
        if (v.isNull() || v.isUndefined())
            return;
        if (!q.isEmpty())
            q += QLatin1Char('&');
        q += pct(key) + QLatin1Char('=') + pct(scalarText(v, NonScalarText::json));
    };
    for (auto it = params.constBegin(); it != params.constEnd(); ++it) {
        if (it.value().isArray()) {
            for (const QJsonValue& e : it.value().toArray())
                add(it.key(), e);
        } else {
            add(it.key(), it.value());
        }
    }
    QUrl u = url;
    u.setQuery(q, QUrl::StrictMode);
    return u;
}

DioManager::DioManager(NetworkConfig config, std::shared_ptr<QNetworkAccessManager> engine,
                       AuthFailureStream& authFailures, std::shared_ptr<TimerFactory> timers)
    : m_config(std::move(config)), m_engine(std::move(engine)), m_authFailures(authFailures),
      m_timers(timers ? std::move(timers) : std::make_shared<QtTimerFactory>())
{
    if (!m_engine)
        m_engine = std::make_shared<QNetworkAccessManager>();
}

DioManager::~DioManager() = default;

void DioManager::setUserToken(const std::optional<QString>& token)
{
    m_userToken = token && !token->isEmpty() ? token : std::nullopt;
}

void DioManager::setLocationToken(const std::optional<QString>& token)
{
    m_locationToken = token && !token->isEmpty() ? token : std::nullopt;
}

bool DioManager::isCurrentToken(TokenSource source, const QString& sent) const
{
    switch (source) {
    case TokenSource::user:
        return m_userToken == sent;
    case TokenSource::location:
        return m_locationToken == sent;
    case TokenSource::pat:
        return true; // the caller's own token, held by the caller
    case TokenSource::none:
        return false;
    }
    return false;
}

bool DioManager::holdsNoTokenFor(const RequestFlags& flags) const
{
    std::optional<QString> token;
    (void)resolveAuth(flags, &token);
    return !token.has_value();
}

TokenSource DioManager::resolveAuth(const RequestFlags& flags, std::optional<QString>* token) const
{
    auto pick = [&](const std::optional<QString>& t, TokenSource s) {
        *token = t;
        return s;
    };
    if (flags.usePAT && flags.accessToken)
        return pick(flags.accessToken, TokenSource::pat);
    if (flags.useLocationToken)
        return pick(m_locationToken, TokenSource::location);
    if (flags.useUserToken)
        return pick(m_userToken, TokenSource::user);
    if (m_deviceMode == DeviceMode::store) {
        if (m_locationToken)
            return pick(m_locationToken, TokenSource::location);
        if (m_userToken)
            return pick(m_userToken, TokenSource::user);
        return pick(std::nullopt, TokenSource::none);
    }
    if (m_userToken)
        return pick(m_userToken, TokenSource::user);
    return pick(std::nullopt, TokenSource::none);
}

QCoro::Task<RestResponse> DioManager::fetch(EngineRequest request)
{
    std::optional<QString> token;
    request.usedToken = resolveAuth(request.flags, &token);

    QUrl current = withQuery(request.url, request.queryParams);
    // The token goes only to our own hosts over a safe connection; a withheld token is
    // recorded as none so that a foreign 401 cannot act on the session.
    const bool startsAtBackend = isTrustedBackendUrl(m_config, current);
    // Nothing to send because nothing of the kind is held: the backend's refusal of such a
    // request still speaks about the session.
    const bool tokenless = !token.has_value() && startsAtBackend;
    bool sendAuth = token.has_value() && startsAtBackend;
    if (!sendAuth)
        request.usedToken = TokenSource::none;
    networkDev([&] { return QStringLiteral("REQ %1 %2").arg(request.method, current.path()); });

    QString method = request.method;
    RequestBody body = request.body;
    auto failWith = [&](EngineFailureKind kind, QString message, std::optional<RestResponse> response = std::nullopt,
                        std::optional<RestClientException> attached = std::nullopt) {
        networkDev([&] {
            return QStringLiteral("%1 %2 %3 %4").arg(engineFailureKindName(kind), method, current.path(), message);
        });
        EngineFailure f{kind, request, std::move(response), std::move(message), std::move(attached)};
        f.request.url = current;
        return DioException(std::move(f));
    };

    if (!mayConnect(m_config, current))
        throw failWith(EngineFailureKind::cancel, QStringLiteral("refused plain http to a non-loopback host"));

    // One budget for the request and its redirects: the timer runs while nothing moves and
    // every byte sent or received starts it again.
    auto timer = m_timers->create();
    timer->setSingleShot(true);
    bool timedOut = false;
    bool tooLarge = false;
    QPointer<QNetworkReply> active;
    QObject::connect(timer.get(), &Timer::timeout, timer.get(), [&timedOut, &active] {
        timedOut = true;
        if (active)
            active->abort();
    });

    for (int hop = 0;; ++hop) {
        // Each hop of a redirect chain has the whole budget again.
        timer->start(m_config.transferTimeoutMs);
        const QUrl transport = m_config.hostMap.transportUrl(current);
        QNetworkRequest qr(transport);
        qr.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        qr.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
        for (auto it = request.headers.constBegin(); it != request.headers.constEnd(); ++it)
            qr.setRawHeader(it.key(), it.value());
        if (transport != current) {
            const QString host = current.port(-1) > 0 ? current.host() + QLatin1Char(':') + QString::number(current.port())
                                                       : current.host();
            qr.setRawHeader("Host", host.toUtf8());
        }
        qr.setRawHeader("Accept", "application/json");
        qr.setRawHeader("X-Requested-With", "XMLHttpRequest");
        if (sendAuth)
            qr.setRawHeader("Authorization", "Bearer " + token->toUtf8());

        QByteArray payload;
        bool hasPayload = false;
        if (const auto* mp = std::get_if<MultipartBody>(&body)) {
            const QByteArray boundary = "tavrin-" + QUuid::createUuid().toByteArray(QUuid::Id128);
            payload = encodeMultipart(*mp, boundary);
            qr.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("multipart/form-data; boundary=") + boundary);
            hasPayload = true;
        } else if (const auto* json = std::get_if<QJsonObject>(&body)) {
            qr.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
            payload = QJsonDocument(*json).toJson(QJsonDocument::Compact);
            hasPayload = true;
        } else {
            if (!qr.hasRawHeader("Content-Type"))
                qr.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
            // A write without a body must not be repeated by the engine either.
            hasPayload = !isReadOnlyMethod(method);
        }

        QNetworkReply* reply = nullptr;
        if (hasPayload) {
            qr.setHeader(QNetworkRequest::ContentLengthHeader, payload.size());
            qr.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
            auto* device = new OneShotBody(std::move(payload), nullptr);
            reply = m_engine->sendCustomRequest(qr, method.toLatin1(), device);
            device->setParent(reply);
        } else {
            reply = m_engine->sendCustomRequest(qr, method.toLatin1());
        }
        std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> guard(reply, [](QNetworkReply* r) { r->deleteLater(); });
        active = reply;

        Timer* t = timer.get();
        const int timeoutMs = m_config.transferTimeoutMs;
        const qint64 cap = m_config.maxResponseBytes;
        watchTransfer(reply, t, timeoutMs, cap, tooLarge);
        if (!reply->isFinished())
            co_await reply;
        active = nullptr;

        const QVariant statusAttr = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        auto err = reply->error();
        // On a 307/308 the engine tries to rewind the body for its own follow-up and gives up;
        // the answer itself arrived and the redirect is ours to judge below.
        if (err == QNetworkReply::ContentReSendError && statusAttr.isValid()
            && (statusAttr.toInt() == 307 || statusAttr.toInt() == 308))
            err = QNetworkReply::NoError;
        if (tooLarge)
            throw failWith(EngineFailureKind::badResponse, QStringLiteral("answer larger than %1 bytes").arg(cap));
        if (timedOut)
            throw failWith(statusAttr.isValid() ? EngineFailureKind::receiveTimeout : EngineFailureKind::connectionTimeout,
                           QStringLiteral("no progress for %1 ms").arg(timeoutMs));
        if (err == QNetworkReply::SslHandshakeFailedError)
            throw failWith(EngineFailureKind::badCertificate, reply->errorString());
        if (err == QNetworkReply::OperationCanceledError)
            throw failWith(EngineFailureKind::cancel, reply->errorString());
        // The engine wanted to send the body again after the connection closed: the answer
        // was lost, which the caller sees as a connection failure.
        if (err == QNetworkReply::ContentReSendError)
            throw failWith(EngineFailureKind::connectionError, reply->errorString());
        if (err != QNetworkReply::NoError && (err < QNetworkReply::ContentAccessDenied || !statusAttr.isValid()))
            throw failWith(err < QNetworkReply::ContentAccessDenied ? EngineFailureKind::connectionError
                                                                     : EngineFailureKind::unknown,
                           reply->errorString());
        // Past a success or redirect status, an error is the engine's own (a body it could not
        // decode, a transfer cut short): whatever the status line said, the answer is not whole.
        if (err != QNetworkReply::NoError && statusAttr.toInt() >= 200 && statusAttr.toInt() < 400)
            throw failWith(EngineFailureKind::badResponse, reply->errorString());

        RestResponse response;
        response.statusCode = statusAttr.isValid() ? statusAttr.toInt() : 0;
        response.rawBody = reply->readAll();
        response.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
        response.body = decodeBody(response.rawBody, response.contentType);
        response.method = method;
        response.url = current;

        const int status = response.statusCode;
        if (status >= 300 && status < 400 && status != 304) {
            const QByteArray location = reply->rawHeader("Location");
            if (location.isEmpty())
                throw failWith(EngineFailureKind::badResponse, QStringLiteral("status %1 without a Location").arg(status));
            if (hop + 1 >= kMaxRedirects)
                throw failWith(EngineFailureKind::badResponse, QStringLiteral("more than %1 redirects").arg(kMaxRedirects));
            // A Location is the server's word: a backend request may move only among the
            // backend's own hosts, any other request only within its origin.
            const QUrl next = current.resolved(QUrl::fromEncoded(location));
            const bool allowed = startsAtBackend ? isTrustedBackendUrl(m_config, next) : sameOrigin(next, current);
            if (!allowed || !mayConnect(m_config, next))
                throw failWith(EngineFailureKind::cancel, QStringLiteral("refused redirect to ") + next.host());
            // Another host never sees the bearer token.
            if (!sameOrigin(next, current) && sendAuth) {
                sendAuth = false;
                request.usedToken = TokenSource::none;
            }
            if (status == 303 || ((status == 301 || status == 302) && !isReadOnlyMethod(method))) {
                method = QStringLiteral("GET");
                body = std::monostate{};
            }
            current = next;
            continue;
        }

        networkDev([&] { return QStringLiteral("RES %1 %2 %3").arg(status).arg(method, current.path()); });
        if (status >= 200 && status <= 399)
            co_return response;
        if (status == 401) {
            // A 401 speaks about the session when the request carried the token still held (a
            // refusal of the token a rebind or a new sign-in replaced is of a session that is
            // over), or went to the backend without one because none of its kind is held: a
            // session whose token could not be read is refused for good and must end.
            if (sendAuth && isCurrentToken(request.usedToken, *token))
                m_authFailures.emitFailure(UnauthorizedFailure{current.toString(), request.usedToken});
            else if (tokenless && holdsNoTokenFor(request.flags))
                m_authFailures.emitFailure(UnauthorizedFailure{current.toString(), TokenSource::none});
            auto attached = unauthorizedFrom(response.body);
            throw failWith(EngineFailureKind::badResponse, QStringLiteral("status 401"), std::move(response),
                           std::move(attached));
        }
        throw failWith(EngineFailureKind::badResponse, QStringLiteral("status %1").arg(status), std::move(response));
    }
}

} // namespace tavrin::net
