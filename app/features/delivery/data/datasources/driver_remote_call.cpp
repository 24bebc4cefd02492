/*
 * Runs a request as one coroutine: it settles the trace text, starts the call, waits and hands the
 * answer back unchanged, success or failure. The arguments taken by value live in the coroutine
 * through the wait, but the log is held by reference, so the channel passed in must outlive the
 * call.
 */
#include "features/delivery/data/datasources/driver_remote_call.h"

#include "features/delivery/domain/entities/delivery_entities.h"

namespace tavrin::delivery {

template <class T>
QCoro::Task<Result<T>> sendTraced(const DevChannelLog& log, std::shared_ptr<net::DioDelegate> api, net::HttpMethod method,
                                  net::ApiRoute route, net::RequestOptions options, net::Decoder<T> decode,
                                  std::function<QString()> label)
{
    // Worked out once, ahead of the wait, so the opening and closing lines carry the same text.
    const QString text = label && DevLog::enabled ? label() : QString();
    if (label)
        log([&] { return QStringLiteral("→ ") + text; });
    QCoro::Task<Result<T>> call = method == net::HttpMethod::post
                                      ? api->postRequest<T>(route, std::move(options), std::move(decode))
                                      : api->send<T>(method, route, std::move(options), std::move(decode));
    Result<T> answer = co_await std::move(call);
    if (label) {
        if (answer)
            log([&] { return QStringLiteral("← OK ") + text; });
        else
            log([&] { return QStringLiteral("✕ ") + text + QStringLiteral(" failed"); });
    }
    co_return answer;
}

#define TAVRIN_DELIVERY_SEND_TRACED(T)                                                                             \
    template QCoro::Task<Result<T>> sendTraced(const DevChannelLog&, std::shared_ptr<net::DioDelegate>,          \
                                               net::HttpMethod, net::ApiRoute, net::RequestOptions,              \
                                               net::Decoder<T>, std::function<QString()>);
// The template's body is visible only here, so a new answer type needs its own line or its calls
// won't link.
TAVRIN_DELIVERY_SEND_TRACED(OrderResponseEntity)
TAVRIN_DELIVERY_SEND_TRACED(DriverActionResponse)
TAVRIN_DELIVERY_SEND_TRACED(Wallet)
#undef TAVRIN_DELIVERY_SEND_TRACED

} // namespace tavrin::delivery
