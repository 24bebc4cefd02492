/*
 * Sends the two close-session calls through the sync gateway and unpacks one named object from
 * each answer. The real method and path travel inside an envelope, so both calls are POST
 * requests: closing uses the push route, the summary the pull route. Both end in takePart, which
 * gives that object or a failure, with a refused request's failure rebuilt from the backend's own
 * message.
 */
#include "features/point_of_sale/data/datasources/pos_session_remote_data_source.h"

#include "core/networking/dio_delegate.h"
#include "core/networking/gateway_envelope.h"
#include "core/utils/scalar_text.h"

namespace tavrin::pos {

namespace {

net::RequestOptions optionsFor(QJsonObject body, const std::optional<QString>& accessToken)
{
    net::RequestOptions options;
    options.body = std::move(body);
    // Never the location token: without the session's own token the client picks its default.
    return options.withPat(accessToken);
}

// The failure of a request the backend refused, by the answer check's rule; a transport
// failure stays as it is.
Failure checked(const Failure& f)
{
    // Only a backend or unauthorized error that carries a body is rebuilt. For a status in
    // 200..299 answerCheck returns nothing, and the original failure is kept.
    const auto& e = f.exception;
    if (e.error() && (e.kind() == RestClientException::Kind::CustomBackend || e.kind() == RestClientException::Kind::Unauthorized))
        if (auto refused = PosSessionRemoteDataSource::answerCheck(e.statusCode(), *e.error()))
            return *refused;
    return f;
}

// An empty object under the key is accepted: for "session", {"session": {}} gives an empty object,
// while {"session": null} and {} are both undecodable.
Result<QJsonObject> takePart(const Result<QJsonValue>& answer, const char* key)
{
    if (!answer)
        return fail(checked(answer.error()));
    if (!answer->isObject())
        return fail(Failure::undecodable(QStringLiteral("the answer is not a JSON object")));
    const QJsonValue part = answer->toObject().value(QLatin1String(key));
    if (!part.isObject())
        return fail(Failure::undecodable(QStringLiteral("the answer has no \"%1\" object").arg(QLatin1String(key))));
    return part.toObject();
}

} // namespace

QJsonObject PosSessionRemoteDataSource::closeRequestData(qint64 userId, const QString& pin, qint64 sessionId,
                                                         const std::optional<QString>& reason, double closingCashAmount)
{
    QJsonObject data;
    data.insert(QStringLiteral("pin"), pin);
    data.insert(QStringLiteral("closing_cash_amount"), closingCashAmount);
    data.insert(QStringLiteral("pos_session_id"), sessionId);
    data.insert(QStringLiteral("user_id"), userId);
    // A default QJsonValue is null, so a missing reason is sent as an explicit null; inserting an
    // undefined value would drop the key instead.
    data.insert(QStringLiteral("reason_of_cash_difference"), reason ? QJsonValue(*reason) : QJsonValue());
    return data;
}

std::optional<Failure> PosSessionRemoteDataSource::answerCheck(std::optional<int> status, const QJsonObject& body)
{
    // A missing status does not pass this test either, and is reported below as status 0.
    if (status && *status >= 200 && *status <= 299)
        return std::nullopt;
    const QJsonValue m = body.value(QLatin1String("message"));
    L10nText message;
    if (m.isObject()) {
        message = {scalarText(m.toObject().value(QLatin1String("en"))), scalarText(m.toObject().value(QLatin1String("ar")))};
    } else if (m.isUndefined() || m.isNull()) {
        message = {QStringLiteral("Unknown error"), QString()};
    } else {
        // For example, status 409 with {"message": "Closed"} gives a failure that reads "Closed"
        // in both languages and keeps the whole body.
        message = {scalarText(m), scalarText(m)};
    }
    return Failure::fromException(RestClientException::customBackend(message, status.value_or(0), body), body);
}

// The arguments are taken by value so that they live in the coroutine's frame; a reference could
// dangle once co_await suspends.
QCoro::Task<Result<QJsonObject>> PosSessionRemoteDataSource::closeSession(std::optional<QString> accessToken, qint64 userId,
                                                                          QString pin, qint64 sessionId,
                                                                          std::optional<QString> reason, double closingCashAmount)
{
    auto body = net::gatewayEnvelope(net::GatewayMethod::post, QStringLiteral("/closeSession"),
                                     closeRequestData(userId, pin, sessionId, reason, closingCashAmount));
    auto task = m_api->postRequest<QJsonValue>(net::ApiRoute::posSyncPush, optionsFor(std::move(body), accessToken));
    const Result<QJsonValue> answer = co_await std::move(task);
    co_return takePart(answer, "session");
}

QCoro::Task<Result<QJsonObject>> PosSessionRemoteDataSource::fetchSessionSummary(std::optional<QString> accessToken)
{
    auto body = net::gatewayEnvelope(net::GatewayMethod::get, QStringLiteral("/sessionSummary"));
    auto task = m_api->postRequest<QJsonValue>(net::ApiRoute::posSyncPull, optionsFor(std::move(body), accessToken));
    const Result<QJsonValue> answer = co_await std::move(task);
    co_return takePart(answer, "data");
}

} // namespace tavrin::pos
