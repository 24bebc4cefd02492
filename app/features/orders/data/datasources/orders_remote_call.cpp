#include "features/orders/data/datasources/orders_remote_call.h"

#include "core/logging/dev_log.h"
#include "features/orders/domain/entities/order_entities.h"
#include "features/orders/domain/repositories/orders_repository.h"

namespace tavrin::orders {

namespace {

// The data source's lines go to the development console without a channel of their own.
const DevChannelLog& devLog()
{
    static const DevChannelLog log = DevLog::channel(QString());
    return log;
}

QString masked(QString text, const QString& secret)
{
    if (!secret.isEmpty())
        text.replace(secret, QString(secret.size(), QLatin1Char('*')));
    return text;
}

// The slice's decoders as the delegate's: a body that is not an object, or does not decode,
// throws, and the delegate turns that into the undecodable-answer failure.
template <class T>
net::Decoder<T> decoderOf(WireDecoder<T> decode)
{
    return [decode](const QJsonValue& body) -> T {
        if (!body.isObject())
            throw DecodeError(QStringLiteral("expected a JSON object"));
        Result<T> value = decode(body);
        if (!value)
            throw DecodeError(value.error().exception.cause());
        return std::move(*value);
    };
}

template <class T>
QCoro::Task<Result<T>> send(net::DioDelegate& api, net::HttpMethod method, net::ApiRoute route,
                            net::RequestOptions options, WireDecoder<T> decode)
{
    if (method == net::HttpMethod::post)
        return api.postRequest<T>(route, std::move(options), decoderOf(decode));
    return api.send<T>(method, route, std::move(options), decoderOf(decode));
}

} // namespace

// A backend may quote what it was sent, hence the masking.
template <class T>
QCoro::Task<Result<T>> sendTraced(std::shared_ptr<net::DioDelegate> api, net::HttpMethod method, net::ApiRoute route,
                                  net::RequestOptions options, WireDecoder<T> decode, std::function<QString()> label,
                                  QString secret)
{
    const QString text = DevLog::enabled ? label() : QString();
    devLog()([&] { return QStringLiteral("→ ") + text; });
    Result<T> answer = co_await send(*api, method, route, std::move(options), decode);
    if (answer)
        devLog()([&] { return QStringLiteral("← OK ") + text; });
    else
        devLog()([&] { return QStringLiteral("✗ ") + text + QStringLiteral(" failed"); },
                 masked(answer.error().exception.message().en, secret));
    co_return answer;
}

#define TAVRIN_ORDERS_SEND_TRACED(T)                                                                              \
    template QCoro::Task<Result<T>> sendTraced(std::shared_ptr<net::DioDelegate>, net::HttpMethod, net::ApiRoute, \
                                               net::RequestOptions, WireDecoder<T>, std::function<QString()>, QString);
TAVRIN_ORDERS_SEND_TRACED(OrderResponseEntity)
TAVRIN_ORDERS_SEND_TRACED(FetchedOrder)
TAVRIN_ORDERS_SEND_TRACED(Paginated<DriverEntity>)
TAVRIN_ORDERS_SEND_TRACED(OrderUpdateResponseEntity)
#undef TAVRIN_ORDERS_SEND_TRACED

} // namespace tavrin::orders
