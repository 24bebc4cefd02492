/*
 * Builds one engine request from a method, an address and RequestOptions, sends it, and turns what
 * goes wrong into a Failure. sendRequest completes the body with tenant and location first,
 * because the host is resolved from that finished body, and checks the address before DioManager
 * gets the request. Each refusal returns early, before the fetch. An engine failure arrives as a
 * DioException and takes two paths: networkFailureLogLine for the log, and wrapDioException
 * followed by maskingSecrets for the caller.
 */
#include "core/networking/rest_client_dio.h"

#include "core/failures/failure_masking.h"
#include "core/logging/redaction.h"
#include "core/networking/network_log.h"
#include "core/utils/scalar_text.h"

#include <QJsonValue>

namespace tavrin::net {

namespace {

// The backend sends its message either as an object with "en" and "ar" or as a bare value; both
// end as an English and Arabic pair.
L10nText backendMessage(const QJsonObject& body)
{
    const QJsonValue m = body.value(QLatin1String("message"));
    if (m.isObject()) {
        const QJsonObject mo = m.toObject();
        return {scalarText(mo.value(QLatin1String("en"))), scalarText(mo.value(QLatin1String("ar")))};
    }
    // A null message is no message: the screen shows the generic text, never the word "null".
    if (m.isUndefined() || m.isNull())
        return {QStringLiteral("Unknown error"), QString()};
    // A bare message has no translation, so "Closed" becomes the text of both languages.
    return {scalarText(m), scalarText(m)};
}

// Used for the log line alone. The body wins over the query, and a JSON null counts as absent, so
// {"tenant": null} with a query tenant of "t1" gives "t1".
QString requestTenant(const EngineRequest& r)
{
    if (const auto* json = std::get_if<QJsonObject>(&r.body)) {
        const QJsonValue t = json->value(QLatin1String("tenant"));
        if (!t.isUndefined() && !t.isNull())
            return scalarText(t);
    }
    if (const auto* mp = std::get_if<MultipartBody>(&r.body)) {
        if (auto t = mp->field(QStringLiteral("tenant")))
            return *t;
    }
    const QJsonValue q = r.queryParams.value(QLatin1String("tenant"));
    if (!q.isUndefined() && !q.isNull())
        return scalarText(q);
    return QStringLiteral("unknown");
}

// What the request carries under credential names, in its body and its query.
QStringList requestSecrets(const EngineRequest& r)
{
    QStringList secrets = secretValuesOf(r.queryParams);
    if (const auto* json = std::get_if<QJsonObject>(&r.body))
        secrets << secretValuesOf(*json);
    if (const auto* mp = std::get_if<MultipartBody>(&r.body))
        for (const MultipartField& f : mp->fields)
            if (isSecretFieldName(f.name) && !f.value.isEmpty())
                secrets << f.value;
    return secrets;
}

} // namespace

// Only a bad response can carry the backend's own words; every other kind gets a general text,
// with the engine's kind and message kept as the cause.
RestClientException wrapDioException(const EngineFailure& f)
{
    const QString cause = engineFailureKindName(f.kind) + QStringLiteral(": ") + f.message;
    switch (f.kind) {
    case EngineFailureKind::connectionTimeout:
    case EngineFailureKind::sendTimeout:
    case EngineFailureKind::receiveTimeout:
    case EngineFailureKind::connectionError:
    case EngineFailureKind::unknown:
        return RestClientException::connection(getFailure(FailureStrings::INTERNET_CONNECTION_FAILUE), std::nullopt,
                                               cause);
    case EngineFailureKind::badCertificate:
    case EngineFailureKind::cancel:
        return RestClientException::connection(getFailure(FailureStrings::SERVER_ERROR), std::nullopt, cause);
    case EngineFailureKind::badResponse: {
        const std::optional<int> status = f.response ? std::optional<int>(f.response->statusCode) : std::nullopt;
        // Only a JSON object counts as an answer of the backend's own. Status 422 with {"message":
        // "Closed"} keeps that text, the status and the body; status 502 with a list or plain text
        // falls to the general server error below, which still carries 502.
        if (f.response && f.response->body.isObject()) {
            const QJsonObject body = f.response->body.toObject();
            return RestClientException::customBackend(backendMessage(body), f.response->statusCode, body);
        }
        return RestClientException::connection(getFailure(FailureStrings::SERVER_ERROR), status, cause);
    }
    }
    // The switch has no default, so a kind it does not list ends here as a server error without a
    // status.
    return RestClientException::connection(getFailure(FailureStrings::SERVER_ERROR), std::nullopt, cause);
}

// Logs the same five kinds that wrapDioException reports as a lost internet connection; keep the
// two lists in step.
std::optional<QString> networkFailureLogLine(const EngineFailure& f)
{
    switch (f.kind) {
    case EngineFailureKind::connectionTimeout:
    case EngineFailureKind::sendTimeout:
    case EngineFailureKind::receiveTimeout:
    case EngineFailureKind::connectionError:
    case EngineFailureKind::unknown:
        break;
    default:
        return std::nullopt;
    }
    const QString cause = f.message.isEmpty() ? QStringLiteral("—") : f.message;
    // Only the path of the URL is written, so query values stay out of this part of the line. All
    // five texts go into one arg() call, which replaces in a single pass: a "%1" inside a path or
    // cause is not taken for a placeholder.
    return QStringLiteral("Network failure · %1 · %2 %3 · tenant=%4 · cause=%5")
        .arg(engineFailureKindName(f.kind), f.request.method, f.request.url.path(), requestTenant(f.request), cause);
}

RestClientDio::RestClientDio(std::shared_ptr<DioManager> dio, std::shared_ptr<BaseUrlResolver> resolver,
                             SessionProvider session)
    : m_dio(std::move(dio)), m_resolver(std::move(resolver)), m_session(std::move(session))
{
}

// Works on a copy. Without a token it also clears a personal access token set earlier; an empty
// string still counts as given.
RequestOptions RequestOptions::withPat(const std::optional<QString>& token) const
{
    RequestOptions o = *this;
    o.usePAT = token.has_value();
    o.accessToken = token;
    return o;
}

namespace {

// A request the client refuses before sending (no tenant known, for one) is a failure the
// screens can show, not a crash.
Failure refusedBeforeSending(const StateError& e)
{
    return Failure::ofRemoteCall(
        RestClientException::client(getFailure(FailureStrings::SERVER_ERROR), QString::fromUtf8(e.what())));
}

// A server-supplied URL the client does not follow fails unsent, as a server error.
Failure refusedUrl()
{
    return Failure::ofRemoteCall(RestClientException::connection(
        getFailure(FailureStrings::SERVER_ERROR), std::nullopt, QStringLiteral("refused URL outside the backend hosts")));
}

} // namespace

// The arguments are taken by value because they must live in the coroutine's frame: a reference
// could dangle once the call is suspended in the fetch.
QCoro::Task<Result<RestResponse>> RestClientDio::sendRequest(QString method, QString url, RequestOptions o)
{
    EngineRequest req;
    req.method = method;
    req.queryParams = o.queryParams;
    req.headers = o.headers;
    req.flags = RequestFlags{o.useLocationToken, o.useUserToken, o.usePAT, o.accessToken};

    // The session is read once, so a request keeps the tenant and location it started with.
    std::optional<SessionView> snap;
    // Both an empty provider and a null session are allowed; the request then goes on without a
    // session tenant or location.
    if (m_session) {
        if (NetworkSession* s = m_session())
            snap = s->snapshot();
    }
    const std::optional<QString> sessionTenant = snap ? snap->activeTenantId : std::nullopt;
    const std::optional<qint64> sessionLocation = snap ? snap->boundLocationId : std::nullopt;
    // An empty override counts as none, so the session's tenant applies.
    const std::optional<QString> override =
        o.tenantOverride && !o.tenantOverride->isEmpty() ? o.tenantOverride : std::nullopt;
    const std::optional<QString> tenant = override ? override : sessionTenant;

    RequestBody body = o.body;
    // A value the caller put in the body is kept. The two body kinds differ when no tenant is
    // known: a form gets no "tenant" field, while a JSON body gets the key with null.
    if (!o.isCentral) {
        if (auto* mp = std::get_if<MultipartBody>(&body)) {
            if (!mp->hasField(QStringLiteral("tenant")) && tenant)
                mp->fields.append({QStringLiteral("tenant"), *tenant});
            if (o.injectLocationId && !mp->hasField(QStringLiteral("location_id")))
                mp->fields.append({QStringLiteral("location_id"),
                                   sessionLocation ? QString::number(*sessionLocation) : QString()});
        } else {
            // A body that is neither a form nor a JSON object is replaced by a new object, so even
            // a request given no body leaves with one. With tenant "t1" and location 7 it becomes
            // {"tenant": "t1", "location_id": 7}; without a bound location, "location_id" is an
            // empty string.
            QJsonObject map = std::holds_alternative<QJsonObject>(body) ? std::get<QJsonObject>(body) : QJsonObject();
            const QJsonValue ownTenant = map.value(QLatin1String("tenant"));
            if (ownTenant.isUndefined() || ownTenant.isNull())
                map.insert(QStringLiteral("tenant"), tenant ? QJsonValue(*tenant) : QJsonValue());
            if (o.injectLocationId) {
                const QJsonValue ownLocation = map.value(QLatin1String("location_id"));
                if (ownLocation.isUndefined() || ownLocation.isNull())
                    map.insert(QStringLiteral("location_id"),
                               sessionLocation ? QJsonValue(*sessionLocation) : QJsonValue(QString()));
            }
            body = map;
        }
    }
    req.body = body;

    QString full = url;
    // QUrl lowers the scheme, so "HTTPS://" is an absolute URL held to the host rule like any other.
    const QUrl given(url);
    const bool absolute = given.isValid() && !given.isRelative() && !given.host().isEmpty()
        && (given.scheme() == QLatin1String("http") || given.scheme() == QLatin1String("https"));
    // Only a plain path is joined onto the backend's host: anything with a scheme or an authority
    // ("wss:", "file:", "https:host", "//host") names a place of its own and is never sent.
    const QString trimmed = url.trimmed();
    // QUrl calls an empty string invalid, so it is let through by its own test. The checks on the
    // trimmed text also refuse "//host" behind leading blanks.
    const bool plainPath = (given.isValid() || trimmed.isEmpty()) && given.scheme().isEmpty() && given.authority().isEmpty()
        && !trimmed.startsWith(QLatin1String("//")) && !trimmed.startsWith(QLatin1Char('\\'));
    if (!absolute && !plainPath) {
        qCWarning(lcNetwork).noquote() << "Refused a URL that is neither a path nor an http address";
        co_return fail(refusedUrl());
    }
    if (!absolute) {
        // The resolver gets the JSON body as completed above, with the tenant just added; for a
        // form it gets none.
        std::optional<QJsonObject> jsonBody;
        if (const auto* json = std::get_if<QJsonObject>(&body))
            jsonBody = *json;
        try {
            full = m_resolver->resolve(jsonBody, o.isCentral, url, o.tenantOverride);
        } catch (const StateError& e) {
            // A StateError is wrapped as a client failure, while a RestClientException already has
            // its final form and is passed on as it is.
            co_return fail(refusedBeforeSending(e));
        } catch (const RestClientException& e) {
            co_return fail(Failure::ofRemoteCall(e));
        }
    } else if (!isTrustedBackendUrl(m_dio->config(), given)) {
        // Absolute URLs come from the server (next pages, files); only our own hosts are followed.
        qCWarning(lcNetwork).noquote() << "Refused URL outside the backend hosts:" << given.host();
        co_return fail(refusedUrl());
    }
    req.url = QUrl(full);

    // A backend may quote what it was sent (a wrong code, a password): the failure never shows it.
    const QStringList secrets = requestSecrets(req);
    std::optional<EngineFailure> failure;
    try {
        // `req` is moved away here, which is why its secrets were gathered first; code below must
        // read the request from the failure instead.
        co_return co_await m_dio->fetch(std::move(req));
    } catch (const DioException& e) {
        failure = e.failure();
    }
    if (const auto line = networkFailureLogLine(*failure))
        qCWarning(lcNetwork).noquote() << *line;
    // Masking comes last, on the finished Failure, when any text quoted by the backend is already
    // in it.
    co_return fail(maskingSecrets(Failure::ofRemoteCall(wrapDioException(*failure)), secrets));
}

} // namespace tavrin::net
