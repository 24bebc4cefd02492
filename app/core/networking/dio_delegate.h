#pragma once

#include "core/failures/decode_error.h"
#include "core/networking/api_routes.h"
#include "core/networking/paging/page_request.h"
#include "core/networking/rest_client_dio.h"

#include <QJsonObject>
#include <QJsonValue>

#include <concepts>
#include <functional>
#include <memory>

namespace tavrin::net {

enum class HttpMethod { get, post, put };

[[nodiscard]] QString methodName(HttpMethod method);

// How a model is made of an answer body: a decoder that throws DecodeError when it cannot.
template <class T>
using Decoder = std::function<T(const QJsonValue&)>;

namespace detail {

template <class T>
concept ThrowingFromMap = requires(const QJsonValue& v) {
    { T::fromMap(v) } -> std::same_as<T>;
};
template <class T>
concept OptionalFromMap = requires(const QJsonValue& v, QString* e) {
    { T::fromMap(v, e) } -> std::same_as<std::optional<T>>;
};
template <class T>
concept OptionalFromJson = requires(const QJsonValue& v, QString* e) {
    { T::fromJson(v, e) } -> std::same_as<std::optional<T>>;
};

template <class T>
concept ModelDecodable = ThrowingFromMap<T> || OptionalFromMap<T> || OptionalFromJson<T>;

template <class T>
T fromOptional(std::optional<T> value, const QString& error)
{
    if (!value)
        throw DecodeError(error.isEmpty() ? QStringLiteral("undecodable response") : error);
    return std::move(*value);
}

// The model's own decoder; the body must be a JSON object.
template <ModelDecodable T>
T decodeModel(const QJsonValue& body)
{
    if (!body.isObject())
        throw DecodeError(QStringLiteral("expected a JSON object"));
    QString error;
    if constexpr (ThrowingFromMap<T>) {
        return T::fromMap(body);
    } else if constexpr (OptionalFromMap<T>) {
        return fromOptional(T::fromMap(body, &error), error);
    } else {
        return fromOptional(T::fromJson(body, &error), error);
    }
}

} // namespace detail

// The one way to the backend. Every remote data source sends through it:
//     Result<T> answer = co_await api.postRequest<T>(ApiRoute::set_location, options);
// The route's path comes from the route table (or options.url for a server-given address).
// Transport and backend failures keep their Failure; an answer that does not decode becomes
// the undecodable-answer failure (kind WrongResponseType). Nothing is thrown to the caller.
class DioDelegate {
public:
    virtual ~DioDelegate() = default;

    template <class T>
    QCoro::Task<Result<T>> send(HttpMethod method, ApiRoute route, RequestOptions options, Decoder<T> decode = {})
    {
        const Result<QJsonValue> body = co_await exchange(method, route, std::move(options));
        if (!body)
            co_return fail(body.error());
        const QJsonValue value = *body;
        co_return decoding([&]() -> T {
            if (decode)
                return decode(value);
            if constexpr (std::same_as<T, QJsonValue>) {
                return value; // the raw body, for callers that read any shape themselves
            } else if constexpr (detail::ModelDecodable<T>) {
                return detail::decodeModel<T>(value);
            } else {
                throw DecodeError(QStringLiteral("no decoder for the answer"));
            }
        });
    }

    template <class T>
    QCoro::Task<Result<T>> getRequest(ApiRoute route, RequestOptions options = {}, Decoder<T> decode = {})
    {
        return send<T>(HttpMethod::get, route, std::move(options), std::move(decode));
    }
    // An absent body is sent as an empty JSON object.
    template <class T>
    QCoro::Task<Result<T>> postRequest(ApiRoute route, RequestOptions options = {}, Decoder<T> decode = {})
    {
        if (std::holds_alternative<std::monostate>(options.body))
            options.body = QJsonObject();
        return send<T>(HttpMethod::post, route, std::move(options), std::move(decode));
    }
    template <class T>
    QCoro::Task<Result<T>> putRequest(ApiRoute route, RequestOptions options = {}, Decoder<T> decode = {})
    {
        return send<T>(HttpMethod::put, route, std::move(options), std::move(decode));
    }

    // One page of a list: the next-page address when the request has one (with the common
    // parameters only), otherwise the route with the page's query parameters.
    template <class T>
    QCoro::Task<Result<T>> getPaged(ApiRoute route, const PageRequest& page, RequestOptions options = {},
                                    Decoder<T> decode = {})
    {
        return getRequest<T>(route, pagedGet(page, std::move(options)), std::move(decode));
    }

    [[nodiscard]] static RequestOptions pagedGet(const PageRequest& page, RequestOptions options);
    // A paged POST sends the page in the body, with the location token.
    [[nodiscard]] static RequestOptions pagedPost(const PageRequest& page, RequestOptions options);

protected:
    // Sends one request and gives the answer's JSON body. Test doubles answer here.
    virtual QCoro::Task<Result<QJsonValue>> exchange(HttpMethod method, ApiRoute route, RequestOptions options) = 0;
};

// The delegate over the application's REST client.
class DioDelegateImpl final : public DioDelegate {
public:
    explicit DioDelegateImpl(std::shared_ptr<RestClientDio> client) : m_client(std::move(client)) {}

protected:
    QCoro::Task<Result<QJsonValue>> exchange(HttpMethod method, ApiRoute route, RequestOptions options) override;

private:
    std::shared_ptr<RestClientDio> m_client;
};

} // namespace tavrin::net
