#include "core/networking/dio_manager.h"

#include "core/networking/network_log.h"
#include "core/time/clock.h"

#include <QHttpMultiPart>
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

QString scalarText(const QJsonValue& v)
{
    if (v.isString())
        return v.toString();
    if (v.isBool())
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    if (v.isDouble()) {
        const double d = v.toDouble();
        if (d == static_cast<double>(static_cast<qint64>(d)))
            return QString::number(static_cast<qint64>(d));
        return QString::number(d, 'g', 17);
    }
    if (v.isObject())
        return QString::fromUtf8(QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact));
    return {};
}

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

QHttpMultiPart* buildMultipart(const MultipartBody& body)
{
    auto* mp = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    for (const MultipartField& f : body.fields) {
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QStringLiteral("form-data; name=\"%1\"").arg(f.name));
        part.setBody(f.value.toUtf8());
        mp->append(part);
    }
    for (const MultipartFile& f : body.files) {
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QStringLiteral("form-data; name=\"%1\"; filename=\"%2\"").arg(f.field, f.fileName));
        part.setHeader(QNetworkRequest::ContentTypeHeader, f.contentType);
        part.setBody(f.data);
        mp->append(part);
    }
    return mp;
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
        const QString e = hasEn ? scalarText(en) : scalarText(ar);
        const QString a = hasAr ? scalarText(ar) : scalarText(en);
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
        q += pct(key) + QLatin1Char('=') + pct(scalarText(v));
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
    request.startedAt = QDateTime::currentDateTime();

    QUrl current = withQuery(request.url, request.queryParams);
    // The token goes only to our own hosts over a safe connection; a withheld token is
    // recorded as none so that a foreign 401 cannot act on the session.
    bool sendAuth = token.has_value();
    if (sendAuth && !(isTrustedBackendUrl(m_config, current))) {
        sendAuth = false;
        request.usedToken = TokenSource::none;
    }
    qCDebug(lcNetwork).noquote() << "REQ" << request.method << current.path();

    QString method = request.method;
    RequestBody body = request.body;
    auto failWith = [&](EngineFailureKind kind, QString message, std::optional<RestResponse> response = std::nullopt,
                        std::optional<RestClientException> attached = std::nullopt) {
        qCDebug(lcNetwork).noquote() << engineFailureKindName(kind) << method << current.toString() << message;
        EngineFailure f{kind, request, std::move(response), std::move(message), std::move(attached)};
        f.request.url = current;
        return DioException(std::move(f));
    };

    if (!mayConnect(m_config, current))
        throw failWith(EngineFailureKind::cancel, QStringLiteral("refused plain http to a non-loopback host"));

    for (int hop = 0;; ++hop) {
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

        QNetworkReply* reply = nullptr;
        if (const auto* mp = std::get_if<MultipartBody>(&body)) {
            QHttpMultiPart* multi = buildMultipart(*mp);
            reply = m_engine->sendCustomRequest(qr, method.toLatin1(), multi);
            multi->setParent(reply);
        } else if (const auto* json = std::get_if<QJsonObject>(&body)) {
            qr.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
            reply = m_engine->sendCustomRequest(qr, method.toLatin1(),
                                                QJsonDocument(*json).toJson(QJsonDocument::Compact));
        } else {
            if (!qr.hasRawHeader("Content-Type"))
                qr.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
            reply = m_engine->sendCustomRequest(qr, method.toLatin1());
        }
        std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> guard(reply, [](QNetworkReply* r) { r->deleteLater(); });

        auto timer = m_timers->create();
        bool timedOut = false;
        timer->setSingleShot(true);
        QPointer<QNetworkReply> weak(reply);
        QObject::connect(timer.get(), &Timer::timeout, reply, [&timedOut, weak] {
            timedOut = true;
            if (weak)
                weak->abort();
        });
        timer->start(m_config.transferTimeoutMs);
        if (!reply->isFinished())
            co_await reply;
        timer->stop();

        const QVariant statusAttr = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        const auto err = reply->error();
        if (timedOut)
            throw failWith(statusAttr.isValid() ? EngineFailureKind::receiveTimeout : EngineFailureKind::connectionTimeout,
                           QStringLiteral("timed out after %1 ms").arg(m_config.transferTimeoutMs));
        if (err == QNetworkReply::SslHandshakeFailedError)
            throw failWith(EngineFailureKind::badCertificate, reply->errorString());
        if (err == QNetworkReply::OperationCanceledError)
            throw failWith(EngineFailureKind::cancel, reply->errorString());
        if (err != QNetworkReply::NoError && (err < QNetworkReply::ContentAccessDenied || !statusAttr.isValid()))
            throw failWith(err < QNetworkReply::ContentAccessDenied ? EngineFailureKind::connectionError
                                                                     : EngineFailureKind::unknown,
                           reply->errorString());

        RestResponse response;
        response.statusCode = statusAttr.isValid() ? statusAttr.toInt() : 0;
        response.rawBody = reply->readAll();
        response.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
        response.body = decodeBody(response.rawBody, response.contentType);
        response.method = method;
        response.url = current;

        const int status = response.statusCode;
        const QByteArray location = reply->rawHeader("Location");
        if (status >= 300 && status < 400 && status != 304 && !location.isEmpty() && hop < kMaxRedirects) {
            const QUrl next = current.resolved(QUrl::fromEncoded(location));
            if (!mayConnect(m_config, next))
                throw failWith(EngineFailureKind::cancel, QStringLiteral("refused redirect to ") + next.toString());
            // Another host never sees the bearer token.
            if (!sameOrigin(next, current) && sendAuth) {
                sendAuth = false;
                request.usedToken = TokenSource::none;
            }
            if (status == 303
                || ((status == 301 || status == 302) && method != QLatin1String("GET") && method != QLatin1String("HEAD"))) {
                method = QStringLiteral("GET");
                body = std::monostate{};
            }
            current = next;
            continue;
        }

        qCDebug(lcNetwork).noquote() << "RES" << status << method << current.path();
        if (status >= 200 && status <= 399)
            co_return response;
        if (status == 401) {
            m_authFailures.emitFailure(UnauthorizedFailure{current.toString(), request.usedToken});
            auto attached = unauthorizedFrom(response.body);
            throw failWith(EngineFailureKind::badResponse, QStringLiteral("status 401"), std::move(response),
                           std::move(attached));
        }
        throw failWith(EngineFailureKind::badResponse, QStringLiteral("status %1").arg(status), std::move(response));
    }
}

} // namespace tavrin::net
