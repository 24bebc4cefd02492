#include "core/failures/api_response.h"
#include "core/failures/failure.h"
#include "core/failures/failure_masking.h"
#include "core/failures/local_failure.h"
#include "core/failures/rest_client_exception.h"
#include "core/utils/scalar_text.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace tavrin {

namespace {
QString optInt(std::optional<int> v) { return v ? QString::number(*v) : QStringLiteral("null"); }
QString optMap(const std::optional<QJsonObject>& m)
{
    if (!m)
        return QStringLiteral("null");
    return QString::fromUtf8(QJsonDocument(*m).toJson(QJsonDocument::Compact));
}
// Secrets shorter than this are not looked for: they would mask ordinary figures.
constexpr qsizetype kShortestSecret = 3;

QString maskedText(QString text, const QStringList& secrets)
{
    for (const QString& s : secrets)
        if (s.size() >= kShortestSecret)
            text.replace(s, QStringLiteral("****"));
    return text;
}

QJsonValue maskedJson(const QJsonValue& v, const QStringList& secrets)
{
    if (v.isString())
        return maskedText(v.toString(), secrets);
    if (v.isDouble()) {
        const QString number = QString::number(v.toDouble(), 'g', 17);
        const QString masked = maskedText(number, secrets);
        return masked == number ? v : QJsonValue(masked);
    }
    if (v.isArray()) {
        QJsonArray out;
        for (const QJsonValue& item : v.toArray())
            out.append(maskedJson(item, secrets));
        return out;
    }
    if (v.isObject()) {
        QJsonObject out;
        const QJsonObject o = v.toObject();
        for (auto it = o.begin(); it != o.end(); ++it)
            out.insert(maskedText(it.key(), secrets), maskedJson(it.value(), secrets));
        return out;
    }
    return v;
}

std::optional<QJsonObject> maskedBody(const std::optional<QJsonObject>& body, const QStringList& secrets)
{
    if (!body)
        return std::nullopt;
    return maskedJson(*body, secrets).toObject();
}
} // namespace

Failure maskingSecrets(const Failure& failure, const QStringList& secrets)
{
    const RestClientException& e = failure.exception;
    Failure f = failure;
    f.exception = RestClientException(e.kind(), {maskedText(e.message().en, secrets), maskedText(e.message().ar, secrets)},
                                      e.statusCode(), maskedBody(e.error(), secrets), maskedText(e.cause(), secrets));
    if (f.message)
        f.message = maskedText(*f.message, secrets);
    f.errorBody = maskedBody(failure.errorBody, secrets);
    return f;
}

RestClientException::RestClientException(Kind kind, L10nText message, std::optional<int> statusCode,
                                         std::optional<QJsonObject> error, QString cause)
    : m_kind(kind), m_message(std::move(message)), m_statusCode(statusCode), m_error(std::move(error)),
      m_cause(std::move(cause))
{
}

RestClientException RestClientException::connection(L10nText message, std::optional<int> statusCode, QString cause)
{
    return {Kind::Connection, std::move(message), statusCode, std::nullopt, std::move(cause)};
}

RestClientException RestClientException::client(L10nText message, QString cause, std::optional<QJsonObject> error)
{
    return {Kind::Client, std::move(message), std::nullopt, std::move(error), std::move(cause)};
}

RestClientException RestClientException::customBackend(L10nText message, int statusCode, QJsonObject error)
{
    return {Kind::CustomBackend, std::move(message), statusCode, std::move(error), {}};
}

RestClientException RestClientException::wrongResponseType(const QString& errorText, std::optional<int> statusCode)
{
    return {Kind::WrongResponseType, L10nText{errorText, errorText}, statusCode, std::nullopt, {}};
}

RestClientException RestClientException::unauthorized(QJsonObject body)
{
    L10nText msg{QStringLiteral("Session expired"), QStringLiteral("انتهت صلاحية الجلسة")};
    const QJsonValue m = body.value(QLatin1String("message"));
    if (m.isObject()) {
        msg = {m.toObject().value(QLatin1String("en")).toString(), m.toObject().value(QLatin1String("ar")).toString()};
    } else if (m.isString()) {
        msg = {m.toString(), m.toString()};
    }
    return {Kind::Unauthorized, msg, 401, std::move(body), {}};
}

QString RestClientException::toString() const
{
    const QString msg = m_message.toString();
    switch (m_kind) {
    case Kind::Connection:
        return QStringLiteral("ConnectionException(message: %1,statusCode: %2,cause: %3)")
            .arg(msg, optInt(m_statusCode), m_cause);
    case Kind::Client:
        return QStringLiteral("ClientException(message: %1,statusCode: %2,cause: %3)")
            .arg(msg, optInt(m_statusCode), m_cause);
    case Kind::CustomBackend:
        return QStringLiteral("CustomBackendException(message: %1,error: %2,statusCode: %3,)")
            .arg(msg, optMap(m_error), optInt(m_statusCode));
    case Kind::WrongResponseType:
        return QStringLiteral("WrongResponseTypeException(message: %1,statusCode: %2,)").arg(msg, optInt(m_statusCode));
    case Kind::Unauthorized:
        return QStringLiteral("UnauthorizedException(message: %1,statusCode: %2,)").arg(msg, optInt(m_statusCode));
    }
    return {};
}

const char* RestClientException::what() const noexcept
{
    m_what = toString().toUtf8();
    return m_what.constData();
}

L10nText getFailure(FailureStrings key)
{
    switch (key) {
    case FailureStrings::INTERNET_CONNECTION_FAILUE:
        return {QStringLiteral("Check your Internet Connection"), QStringLiteral("تحقق من اتصال الإنترنت الخاص بك")};
    case FailureStrings::SERVER_ERROR:
        return {QStringLiteral("Something Went Wrong!"), QStringLiteral("حدث خطأ ما !!")};
    }
    return {};
}

Failure Failure::fromException(RestClientException e, std::optional<QJsonObject> errorBody)
{
    const FailureIcon icon = e.kind() == RestClientException::Kind::Connection ? FailureIcon::NetworkCheck
                                                                               : FailureIcon::Error;
    return Failure{std::move(e), std::nullopt, icon, std::move(errorBody)};
}

Failure Failure::serverError()
{
    return fromException(RestClientException::connection(getFailure(FailureStrings::SERVER_ERROR), std::nullopt,
                                                         QStringLiteral("server error")));
}

Failure Failure::ofRemoteCall(RestClientException e)
{
    const FailureIcon icon = e.kind() == RestClientException::Kind::Connection ? FailureIcon::NetworkCheck
                                                                               : FailureIcon::ErrorOutline;
    std::optional<QJsonObject> body = e.error();
    return Failure{std::move(e), std::nullopt, icon, std::move(body)};
}

Failure Failure::undecodable(const QString& detail)
{
    RestClientException e(RestClientException::Kind::WrongResponseType, getFailure(FailureStrings::SERVER_ERROR),
                          std::nullopt, std::nullopt, detail);
    return Failure{std::move(e), std::nullopt, FailureIcon::ErrorOutline, std::nullopt};
}

Failure Failure::local(const QString& cause)
{
    const LocalFailureKind kind = localFailureKind(cause);
    L10nText words = kind == LocalFailureKind::other ? getFailure(FailureStrings::SERVER_ERROR) : localFailureWords(kind);
    return Failure{RestClientException::client(std::move(words), cause), std::nullopt, FailureIcon::ErrorOutline,
                   std::nullopt};
}

QString Failure::toString() const
{
    return QStringLiteral("Failure(exception: %1,message: %2)")
        .arg(exception.toString(), message.value_or(QStringLiteral("null")));
}

std::optional<ApiResponse> ApiResponse::fromMap(const QJsonValue& input, QString* error)
{
    if (!input.isObject()) {
        if (error)
            *error = QStringLiteral("ApiResponse: expected an object");
        return std::nullopt;
    }
    const QJsonObject obj = input.toObject();
    const QJsonValue m = obj.value(QLatin1String("message"));
    ApiResponse r;
    if (m.isObject()) {
        const QJsonObject mo = m.toObject();
        r.message = L10nText{mo.value(QLatin1String("en")).toString(), mo.value(QLatin1String("ar")).toString()};
    } else if (m.isString()) {
        r.message = L10nText{m.toString(), m.toString()};
    } else if (!m.isUndefined() && !m.isNull()) {
        const QString t = scalarText(m);
        r.message = L10nText{t, t};
    }
    return r;
}

QJsonObject ApiResponse::toJson() const
{
    QJsonObject o;
    o.insert(QLatin1String("message"), message ? QJsonValue(message->toJson()) : QJsonValue());
    return o;
}

QString ApiResponse::toString() const
{
    return QStringLiteral("ApiResponse(message: %1)").arg(message ? message->toString() : QStringLiteral("null"));
}

} // namespace tavrin
